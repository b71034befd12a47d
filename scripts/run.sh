#!/usr/bin/env bash
# Installs what is missing, builds Quarnel and starts it.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
"$here/scripts/setup.sh"
# Warnings-as-errors off, also in a build folder that an earlier version configured with it on.
"$here/scripts/build.sh" "$here/build" -DCMAKE_BUILD_TYPE=Release -DQUARNEL_BUILD_TESTS=OFF -DQUARNEL_WERROR=OFF
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "No display found: start Quarnel under a virtual display with: xvfb-run -a $here/build/quarnel" >&2
  exit 1
fi
exec "$here/build/quarnel"
