// Cell colours shared by the use and threat tables.
#pragma once

#include "platform/types.h"

namespace quarnel {

constexpr plat::Bgr kWhiteCell = 0xFFFFFF;
constexpr plat::Bgr kTotalsBandCell = 0xFFFF80;   // light cyan
constexpr plat::Bgr kThreatScoreCell = 0xC0FFFF;  // light yellow

}  // namespace quarnel
