// Coverage bookkeeping of a selection run: the colours of the suite members and of the selection
// table's rows, and the marking of the units a new member covers.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/types.h"
#include "scoring/complementarity_evaluation.h"

namespace plat {
class Grid;
}

namespace quarnel {

// Row colours of OverallComplementarity. The results report tells chosen, removed and
// margin-of-error rows apart by exactly these values.
constexpr plat::Bgr kMarginSpeciesColor = 0xC0FFC0;   // light green: name of the best and margin rows
constexpr plat::Bgr kChosenSpeciesColor = 0xC0FFFF;   // light yellow: columns 1 to 11 of a chosen row
constexpr plat::Bgr kRemovedSpeciesColor = 0x8080FF;  // light red: columns 1 to 11 of a removed row

// Colour of suite member m: nine distinct colours, then one pale yellow for every later member.
plat::Bgr GetCellColor(std::int32_t member);

// Marks the units of a detailed use table that `species` reaches at their required level as
// covered, and writes `member` on its colour into column 1 of the coverage table where no earlier
// member did.
void HighlightCoverUnitsUsed(CellNumbers& detailedSummary, plat::Grid& coverageTable, int numUnits,
                             int species, const std::vector<int>& requiredLevels, std::vector<int>& covered,
                             int levelCol, std::int32_t member);

// The same for the threats whose score for `species` reaches `threatRep` times their largest score.
void HighlightThreatsEncountered(CellNumbers& VulnerabilitySummary, plat::Grid& ThreatsCovered,
                                 double threatRep, const std::vector<double>& largestThreatScores,
                                 int species, std::vector<int>& covered, std::int32_t member);

}  // namespace quarnel
