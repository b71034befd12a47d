// The complementarity selection run behind "Select Tarvel": step by step the best candidate by its
// recalculated aggregate joins the suite, until every habitat type, management zone and threat is
// covered or no candidate is left.
#pragma once

#include <memory>
#include <vector>

namespace plat {
class Grid;
}

namespace quarnel {

class MainWindowForm;
struct SelectionInputs;

// What a selection run keeps (in the window's mKept): the numbers it read from the summary tables.
// The next run uses them while the tables stay unchanged (a run repeated with another margin of
// error).
struct SelectionMemo {
    std::shared_ptr<SelectionInputs> inputs;
};

// The selection loop, from the set-up of the coverage tables to the closing "Selection Report".
// `unavailable` (index s - 1) comes in with the species excluded by conservation status and leaves
// with every chosen and removed species marked as well; the required levels are those of the
// habitat types and management zones (index u - 1).
void cmdComplement_Click(MainWindowForm& f, double errorMargin, double threatRep,
                         std::vector<bool>& unavailable, const std::vector<int>& habitatLevels,
                         const std::vector<int>& zoneLevels);

// Appends one block of the still available species, in species order, and its empty separator row
// to OverallComplementarity; returns the number of rows listed. While f.g.gReportExcludedSpecies is
// set, gathers the unavailable species as excluded and names them in one message, then clears it.
int SetupSelectionSpecies(MainWindowForm& f, plat::Grid& OverallComplementarity,
                          const plat::Grid& SortedNormalizedScores, const std::vector<bool>& unavailable,
                          bool firstBlock);

}  // namespace quarnel
