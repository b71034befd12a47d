// The margin-of-error choice of a selection step: the best available candidate of a block, the
// candidates whose aggregate lies within the margin of it, and the dialogue that picks one of them.
#pragma once

#include <cstdint>
#include <vector>

namespace plat {
class Grid;
class System;
}  // namespace plat

namespace quarnel {

// Position (from 0) of the first row of the block whose species is still available; -1 when none is.
int firstAvailableOffset(const plat::Grid& OverallComplementarity, int blockStart, int blockSize,
                         const std::vector<bool>& unavailable);

// Finds the best available row of the sorted block (bestOffset, -1 when none is available) and
// counts the rows after it whose aggregate lies within `errorMargin` percent of the best score,
// unavailable rows included; colours the names of the best row and of the available rows in range.
std::int32_t Check4ErrorMargin(double errorMargin, plat::Grid& OverallComplementarity, int blockStart,
                               int blockSize, const std::vector<bool>& unavailable, std::int32_t& bestOffset);

// Lets the user choose between the best row and the available rows of the margin range; returns
// the chosen row. Invalid or cancelled answers choose the best row after a message.
std::int32_t SelectErrorMarginSpecies(plat::System& system, const plat::Grid& OverallComplementarity,
                                      int blockStart, std::int32_t bestOffset, std::int32_t marginCount,
                                      const std::vector<bool>& unavailable);

}  // namespace quarnel
