#!/usr/bin/env bash
# Installs what is missing, checks that the sources are laid out as .clang-format says, builds
# Quarnel and runs every test: the unit tests, the offscreen GUI tests and the layering check, a
# short smoke run of the benchmarks, then the two fuzz targets for half a minute each (with clang),
# then every test again under AddressSanitizer and UndefinedBehaviorSanitizer, leaks included.
# These builds treat warnings as errors; the user's build (scripts/run.sh) does not.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
"$here/scripts/setup.sh"
export QT_QPA_PLATFORM=offscreen
"$here/scripts/check-format.sh"

# Every test registers its own time limit; this one stands for any test that comes without, so
# that a hang fails the run instead of stalling it.
timeout=300

"$here/scripts/build.sh" "$here/build-test" -DQUARNEL_WERROR=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DQUARNEL_BUILD_BENCH=ON
(cd "$here/build-test" && ctest --output-on-failure --timeout "$timeout" -j"$(nproc)")

# The benchmarks, briefly and at the smaller sizes: that they still run and find what they expect
# (a failed check marks a benchmark as an error), not how fast. Their figures are read by hand.
smoke() {
  local log="$here/build-test/$(basename "$1").smoke.log"
  if ! "$@" --benchmark_min_time=0.01 >"$log" 2>&1 || grep -q "ERROR OCCURRED" "$log"; then
    cat "$log"
    echo "benchmark smoke run of $1 failed" >&2
    exit 1
  fi
  echo "benchmark smoke run: $(grep -c '^BM_' "$log") benchmarks of $(basename "$1")"
}
smoke "$here/build-test/bench/quarnel_bench" --benchmark_filter='-/8000'
smoke "$here/build-test/bench/quarnel_gui_bench" --benchmark_filter='/(2000|10000|40000)/|OverSizeLimit/0'

# The project reader's and the import's fuzz targets, from the golden files, 30 s each. A crash or a
# broken invariant fails the script; libFuzzer leaves the input in build-fuzz/artifacts.
if command -v clang++ >/dev/null 2>&1; then
  fuzz="$here/build-fuzz"
  CC=clang CXX=clang++ cmake -S "$here" -B "$fuzz" -G Ninja -DQUARNEL_WERROR=ON -DQUARNEL_BUILD_FUZZ=ON \
    -DQUARNEL_BUILD_GUI=OFF -DQUARNEL_BUILD_TESTS=OFF >/dev/null
  cmake --build "$fuzz" -j"$(nproc)" --target quarnel_project_reader_fuzz quarnel_import_fuzz
  mkdir -p "$fuzz/artifacts"
  for target in project_reader:projects import:exchange; do
    name="${target%%:*}"
    corpus="$fuzz/corpus-$name"
    rm -rf "$corpus" && mkdir -p "$corpus" && cp "$here/tests/data/${target#*:}"/* "$corpus"/
    if ! UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
        "$fuzz/fuzz/quarnel_${name}_fuzz" -max_total_time=30 -artifact_prefix="$fuzz/artifacts/" \
        "$corpus" >"$fuzz/$name.log" 2>&1; then
      tail -n 60 "$fuzz/$name.log"
      echo "fuzz target $name failed; see $fuzz/$name.log and $fuzz/artifacts" >&2
      exit 1
    fi
    echo "fuzz target $name: $(grep -a '^Done' "$fuzz/$name.log")"
  done
else
  echo "clang++ not found: the fuzz targets were not run"
fi

# Last, so that the run closes on the test runner's summary. The offscreen GUI tests run here too,
# with the Qt binding and the real widgets under the sanitizers, and a leak fails its test.
"$here/scripts/build.sh" "$here/build-asan" -DQUARNEL_WERROR=ON -DCMAKE_BUILD_TYPE=Debug -DQUARNEL_SANITIZE=ON \
  -DQUARNEL_BUILD_GUI=ON
(cd "$here/build-asan" && ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  ctest --output-on-failure --timeout "$timeout" -j"$(nproc)")
