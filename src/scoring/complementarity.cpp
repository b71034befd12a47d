/*
 * Builds a suite of species one member at a time, so that each new member covers habitat types,
 * zones or threats the suite does not cover yet. Each step appends a block of the still available
 * species to the selection table, ranks it by aggregate score and picks one row, by itself or
 * through a choice among species within the error margin. SelectionLoop carries the covered units,
 * the running totals and the count of unavailable species from step to step. It stops when
 * everything is covered or no species can be chosen, and then reports what is left uncovered.
 */
#include "scoring/complementarity.h"

#include <cstdint>
#include <memory>
#include <string>

#include "common/error_report.h"
#include "form/main_window_form.h"
#include "platform/grid.h"
#include "platform/numbers.h"
#include "scoring/complementarity_coverage.h"
#include "scoring/complementarity_evaluation.h"
#include "scoring/complementarity_margin.h"

namespace quarnel {

namespace {

// Starts a new line inside a message box text.
constexpr char kCR = '\r';

void message(MainWindowForm& f, const std::string& text, const std::string& title) {
    f.sys.dialogs().msgBox(text, plat::MsgButtons::Ok, plat::MsgIcon::Exclamation, title);
}

// The colour goes to the selected cells, so the selection must be made first, and it stays on this
// row afterwards.
void colourRowValues(plat::Grid& table, int r, plat::Bgr colour) {
    table.select(r, OverallComplementarityCol::Rank, r, OverallComplementarityCol::Species);
    table.setCellBackColor(colour);
}

// One row per unit, named from column 1 of rows 1 to n of `names`.
void setUpCoverageTable(plat::Grid& coverage, const plat::Grid& names, int n) {
    // Row 0 is the header, so unit u sits in row u, and n = 0 leaves the header alone.
    coverage.setRows(n + 1);
    for (int u = 1; u <= n; ++u)
        coverage.setText(u, CoverageCol::UnitName, names.text(u, EntryListCol::Name));
    coverage.autoSize(CoverageCol::UnitName, CoverageCol::FirstCoveredBy);
}

// The numbers of the last run while its tables are unchanged, else a fresh set.
SelectionInputs& keptInputs(MainWindowForm& f) {
    std::shared_ptr<SelectionInputs>& kept = f.mKept.get<SelectionMemo>().inputs;
    if (!kept || !kept->current()) {
        kept.reset();  // before the new set is read: never two sets at once
        kept = std::make_shared<SelectionInputs>(f.HabitatHeterogeneityDetailedSummary,
                                                 f.ManagZonesHeterogeneityDetailedSummary,
                                                 f.VulnerabilitySummary, f.VulnerabilityBySpeciesSummary);
    }
    // The memo keeps ownership; the reference holds only until the memo is rebuilt for changed
    // tables.
    return *kept;
}

// Units a species would newly cover, per category. A default-made value means that it adds
// nothing.
struct Additions {
    std::int32_t habitats = 0, zones = 0, threats = 0;
};

// The selection loop of one run.
class SelectionLoop {
public:
    // The counts of species and units are copied once here and size everything in the run, so the
    // project's lists must not change before run() returns. The inputs are read or reused here
    // too, before any table is touched.
    SelectionLoop(MainWindowForm& f, double errorMargin, double threatRep, std::vector<bool>& unavailable,
                  const std::vector<int>& habitatLevels, const std::vector<int>& zoneLevels)
        : f_(f),
          table_(f.OverallComplementarity),
          errorMargin_(errorMargin),
          threatRep_(threatRep),
          nS_(f.g.gNumSpecies),
          nH_(f.g.gNumHabitatTypes),
          nZ_(f.g.gNumJurisUnits),
          nT_(f.g.gNumLandUses),
          inputs_(keptInputs(f)),
          state_{unavailable, habitatLevels, zoneLevels, {}, {}, {}, {}, 0, 0} {}

    void run() {
        setUp();
        if (firstStep()) {
            // Every successful laterStep makes at least its chosen species unavailable, so the
            // loop ends after at most nS_ steps. It also ends when a block has no species left to
            // choose.
            while (!allCovered_ && unavailableCount_ < nS_) {
                if (!laterStep()) break;
            }
        }
        // Reached however the selection ended, so a run that chose nothing still lists what is
        // uncovered.
        selectionReport();
        table_.autoSize(kLabelCol, table_.cols() - 1);
        table_.setRedraw(true);
    }

private:
    // Must run before the first step: it sizes the lists that the steps index by unit, and clears
    // the coverage.
    void setUp() {
        state_.habitatsCovered.assign(static_cast<std::size_t>(nH_), 0);
        state_.zonesCovered.assign(static_cast<std::size_t>(nZ_), 0);
        state_.threatsCovered.assign(static_cast<std::size_t>(nT_), 0);
        state_.largestThreatScores.assign(static_cast<std::size_t>(nT_), 0.0);
        // The largest score of each threat is taken over all species, the unavailable ones
        // included. Threat t is in column t + 2, so threat 1 is in column 3. Scores of 2, 6 and 4
        // give 6; since the search starts from 0, a threat without a positive score keeps 0.
        for (int t = 1; t <= nT_; ++t) {
            double& largest = state_.largestThreatScores[static_cast<std::size_t>(t - 1)];
            for (int s = 1; s <= nS_; ++s) {
                const double score = inputs_.vulnerability.number(s, t + 2);
                if (score > largest) largest = score;
            }
        }
        table_.setRedraw(false);
        setUpCoverageTable(f_.HabitatsCovered, f_.flxHabitatTypes, nH_);
        setUpCoverageTable(f_.JurisUnitsCovered, f_.flxJurisUnits, nZ_);
        // The by-species list is ordered by species and then threat, so its first nT_ rows are
        // those of species 1 and name every threat once.
        setUpCoverageTable(f_.ThreatsCovered, f_.VulnerabilityBySpeciesSummary, nT_);
    }

    // The first block keeps the scores of the last scoring run. False when it chose nothing.
    bool firstStep() {
        // Taken before the block is appended, this is the row where its first species will stand.
        const int r0 = table_.rows();
        const int k = SetupSelectionSpecies(f_, table_, f_.SortedNormalizedScores, state_.unavailable, true);
        // The species not listed are the ones that were unavailable from the start.
        unavailableCount_ = nS_ - k;
        for (int r = r0; r < r0 + k; ++r) {
            const int s = species(r);
            writeAdditions(r, s);
        }
        // Sorting moves the rows, so from here on a row's species is known only from its Species
        // column, not from its position.
        table_.select(0, OverallComplementarityCol::Aggregate);
        table_.sort(plat::SortMode::GenericDescending);
        for (int j = 1; j <= k; ++j)
            table_.setText(r0 + j - 1, OverallComplementarityCol::Rank, plat::formatLong(j));

        const int chosen = chooseCandidate(r0, k);
        if (chosen < 0) return false;
        suiteNumber_ = 1;
        const Additions added = addChosen(chosen, true);
        // These totals are set rather than added to, as the suite was empty. They are all 0 when
        // addChosen removed the species, and the loop then goes on with the others.
        habitatsCovered_ = added.habitats;
        zonesCovered_ = added.zones;
        threatsCovered_ = added.threats;
        updateAllCovered();
        return true;
    }

    // A block recalculated over the units not yet covered. False when it chose nothing.
    bool laterStep() {
        const int r0 = table_.rows();
        const int k = SetupSelectionSpecies(f_, table_, f_.SortedNormalizedScores, state_.unavailable, false);
        // Fills the cells SetupSelectionSpecies left empty in a later block. It has to come before
        // the sort, which needs the new aggregates, and before the check below, which reads the
        // added units.
        scoreSelectionBlock(table_, r0, k, inputs_, state_, threatRep_);
        // Only this block and its separator row; earlier blocks keep their rows.
        table_.select(r0, OverallComplementarityCol::Aggregate, r0 + k, OverallComplementarityCol::Aggregate);
        table_.sort(plat::SortMode::GenericDescending);

        for (int j = 1; j <= k; ++j) {
            const int r = r0 + j - 1;
            table_.setText(r, OverallComplementarityCol::Rank, plat::formatLong(j));
            // All three counts must be 0: a candidate that adds only one threat stays. A removed
            // one keeps its coloured row in this block, but is marked unavailable before the
            // choice below and is not listed in later blocks. With 10 species and 3 unavailable
            // the block has 7 rows; if 2 are removed and 1 is chosen, the next block has 4.
            if (wholeCellNumber(table_.text(r, OverallComplementarityCol::AddedHabitats)) == 0 &&
                wholeCellNumber(table_.text(r, OverallComplementarityCol::AddedZones)) == 0 &&
                wholeCellNumber(table_.text(r, OverallComplementarityCol::AddedThreats)) == 0) {
                // One box per removed candidate, in rank order.
                message(
                    f_,
                    table_.text(r, OverallComplementarityCol::Name) +
                        " has been removed as it covers no additional habitats, management zones or threats.",
                    "Species Omitted");
                colourRowValues(table_, r, kRemovedSpeciesColor);
                state_.unavailable.at(static_cast<std::size_t>(species(r) - 1)) = true;
                ++unavailableCount_;
            }
        }

        const int chosen = chooseCandidate(r0, k);
        if (chosen < 0) return false;
        ++suiteNumber_;
        const Additions added = addChosen(chosen, false);
        habitatsCovered_ += added.habitats;
        zonesCovered_ += added.zones;
        threatsCovered_ += added.threats;
        updateAllCovered();
        return true;
    }

    // Valid for the species rows of a block only; the separator row has no number.
    int species(int r) const { return wholeCellNumber(table_.text(r, OverallComplementarityCol::Species)); }

    // Called only in the first step, when nothing is covered yet; later blocks get these columns
    // from scoreSelectionBlock.
    void writeAdditions(int r, int s) {
        table_.setText(
            r, OverallComplementarityCol::AddedHabitats,
            plat::formatLong(GetUnitsUsed(inputs_.habitatUse, nH_, state_.habitatLevels, s,
                                          DetailedSummaryCol::LevelOfUse, state_.habitatsCovered)));
        table_.setText(r, OverallComplementarityCol::AddedZones,
                       plat::formatLong(GetUnitsUsed(inputs_.zoneUse, nZ_, state_.zoneLevels, s,
                                                     DetailedSummaryCol::LevelOfUse, state_.zonesCovered)));
        table_.setText(
            r, OverallComplementarityCol::AddedThreats,
            plat::formatLong(GetThreatImpact(inputs_.vulnerability, threatRep_, state_.largestThreatScores, s,
                                             state_.threatsCovered)));
    }

    // The row chosen in the block, or -1 when no row of it holds an available species.
    int chooseCandidate(int r0, int k) {
        std::int32_t bestOffset = -1;
        std::int32_t marginCount = 0;
        // The margin comparison needs at least two available species. With 10 species it runs
        // while 8 or fewer are unavailable; at 9 the one left is taken directly.
        if (unavailableCount_ < nS_ - 1) {
            marginCount = Check4ErrorMargin(errorMargin_, table_, r0, k, state_.unavailable, bestOffset);
        } else {
            bestOffset = firstAvailableOffset(table_, r0, k, state_.unavailable);
        }
        if (bestOffset < 0) return -1;
        // Offsets count from the block's first row: r0 = 12 and offset 2 mean row 14.
        int chosen = r0 + bestOffset;
        table_.select(chosen, OverallComplementarityCol::Name);
        table_.setCellBackColor(kMarginSpeciesColor);
        // Other species lie within the margin, so the final row comes from
        // SelectErrorMarginSpecies and may differ from the best one.
        if (marginCount > 0) {
            chosen =
                SelectErrorMarginSpecies(f_.sys, table_, r0, bestOffset, marginCount, state_.unavailable);
        }
        return chosen;
    }

    // Adds the species of the chosen row to the suite as member suiteNumber_, or removes it when it
    // is the first step's choice and covers nothing; returns the units it added.
    Additions addChosen(int chosen, bool firstStep) {
        // Read the species number from the row, since the sort has separated row order from
        // species order. Flags are indexed from 0, so species s has flag s - 1.
        const int s = species(chosen);
        state_.unavailable.at(static_cast<std::size_t>(s - 1)) = true;
        ++unavailableCount_;
        HighlightCoverUnitsUsed(inputs_.habitatUse, f_.HabitatsCovered, nH_, s, state_.habitatLevels,
                                state_.habitatsCovered, DetailedSummaryCol::LevelOfUse, suiteNumber_);
        HighlightCoverUnitsUsed(inputs_.zoneUse, f_.JurisUnitsCovered, nZ_, s, state_.zoneLevels,
                                state_.zonesCovered, DetailedSummaryCol::LevelOfUse, suiteNumber_);
        HighlightThreatsEncountered(inputs_.vulnerability, f_.ThreatsCovered, threatRep_,
                                    state_.largestThreatScores, s, state_.threatsCovered, suiteNumber_);

        Additions added;
        // These counts were written when the block was prepared, against the coverage before this
        // species joined, so the Highlight calls above do not alter them.
        added.habitats = wholeCellNumber(table_.text(chosen, OverallComplementarityCol::AddedHabitats));
        added.zones = wholeCellNumber(table_.text(chosen, OverallComplementarityCol::AddedZones));
        added.threats = wholeCellNumber(table_.text(chosen, OverallComplementarityCol::AddedThreats));

        const std::string& name = table_.text(chosen, OverallComplementarityCol::Name);
        if (firstStep && added.habitats <= 0 && added.zones <= 0 && added.threats <= 0) {
            // Back to 0, so that the next step's increment makes its choice member 1. The species
            // stays unavailable and counted, which keeps it out of later blocks.
            suiteNumber_ = 0;
            message(f_,
                    name +
                        " with the highest aggregate score has been removed as it covers no additional "
                        "habitats, management zones or threats.",
                    "Species Omitted");
            colourRowValues(table_, chosen, kRemovedSpeciesColor);
            return Additions{};
        }

        plat::Grid& suite = f_.flxKTSuite;
        const int m = suiteNumber_;
        // Member m goes into row m below the header, and the table ends with the newest member.
        suite.setRows(m + 1);
        suite.setText(m, KTSuiteCol::No, plat::formatLong(m));
        suite.setText(m, KTSuiteCol::CommonName, name);
        suite.setText(m, KTSuiteCol::HabitatTypes, plat::formatLong(added.habitats));
        suite.setText(m, KTSuiteCol::ManagZones, plat::formatLong(added.zones));
        suite.setText(m, KTSuiteCol::Threats, plat::formatLong(added.threats));
        suite.select(m, KTSuiteCol::HabitatTypes, m, KTSuiteCol::Threats);
        suite.setCellBackColor(GetCellColor(m));
        colourRowValues(table_, chosen, kChosenSpeciesColor);
        return added;
    }

    void updateAllCovered() {
        // Comparing sums is enough because a unit is counted only by the member that first covers
        // it: with 5 habitat types, members adding 3 and then 2 reach 5. Call this after the three
        // totals are updated.
        allCovered_ = habitatsCovered_ == nH_ && zonesCovered_ == nZ_ && threatsCovered_ == nT_;
    }

    // Names the first incomplete category only; the results report lists all three.
    void selectionReport() {
        if (allCovered_) {
            message(
                f_,
                "All habitat types, management zones and threats are covered by the current suite of tarvel.",
                "Selection Report");
            return;
        }
        std::string text = "The following are not covered by the current suite of tarvel:";
        text += kCR;
        auto uncovered = [&](const char* label, const plat::Grid& names, const std::vector<int>& covered) {
            std::string list;
            for (std::size_t u = 0; u < covered.size(); ++u) {
                // The coverage lists count from 0 and the name tables from row 1, so entry u is
                // named in row u + 1. If only entries 0 and 3 are uncovered, the names of rows 1
                // and 4 are listed.
                if (covered[u] != 0) continue;
                if (!list.empty()) list += ", ";
                list += names.text(static_cast<int>(u) + 1, EntryListCol::Name);
            }
            text += label + list + kCR;
        };
        if (habitatsCovered_ < nH_) {
            uncovered("Habitat types: ", f_.flxHabitatTypes, state_.habitatsCovered);
        } else if (zonesCovered_ < nZ_) {
            uncovered("Management Zones: ", f_.flxJurisUnits, state_.zonesCovered);
        } else if (threatsCovered_ < nT_) {
            uncovered("Threats: ", f_.VulnerabilityBySpeciesSummary, state_.threatsCovered);
        }
        message(f_, text, "Selection Report");
    }

    MainWindowForm& f_;
    plat::Grid& table_;
    const double errorMargin_, threatRep_;
    const int nS_, nH_, nZ_, nT_;
    // Owned by the window's memo, which must keep this set for the whole run.
    SelectionInputs& inputs_;
    SelectionState state_;
    int unavailableCount_ = 0;
    // Number of the newest suite member, 0 while the suite is empty; it also selects the member's
    // colour.
    std::int32_t suiteNumber_ = 0;
    int habitatsCovered_ = 0, zonesCovered_ = 0, threatsCovered_ = 0;
    bool allCovered_ = false;
};

std::string exclusionHeader(int count) {
    if (count == 1)
        return "The following species was excluded due to its high Current Conservation Status value:";
    return "The following " + std::to_string(count) +
           " species was excluded due to their high Current Conservation Status value:";
}

}  // namespace

void cmdComplement_Click(MainWindowForm& f, double errorMargin, double threatRep,
                         std::vector<bool>& unavailable, const std::vector<int>& habitatLevels,
                         const std::vector<int>& zoneLevels) {
    reportErrors("QuarnelUtilities.cmdComplement_Click", [&] {
        // The loop object lives for one click only, so its totals and member numbers start afresh
        // each time.
        SelectionLoop(f, errorMargin, threatRep, unavailable, habitatLevels, zoneLevels).run();
    });
}

int SetupSelectionSpecies(MainWindowForm& f, plat::Grid& OverallComplementarity,
                          const plat::Grid& SortedNormalizedScores, const std::vector<bool>& unavailable,
                          bool firstBlock) {
    return reportErrors("QuarnelUtilities.SetupSelectionSpecies", [&] {
        plat::Grid& table = OverallComplementarity;
        const plat::Grid& scores = SortedNormalizedScores;
        ProjectState& g = f.g;
        // New rows are appended after the earlier blocks. With r0 = 1 and 4 species listed, rows 1
        // to 4 hold species, row 5 is the separator and the next block starts at row 6.
        const int r0 = table.rows();
        int listed = 0;
        for (int s = 1; s <= g.gNumSpecies; ++s) {
            // Flag s - 1 and row s of the scores are read together as species s.
            if (!unavailable.at(static_cast<std::size_t>(s - 1))) {
                ++listed;
                table.addItem();
                const int r = r0 + listed - 1;
                // The score columns of SortedNormalizedScores are those of the selection table.
                table.setText(r, OverallComplementarityCol::Name,
                              scores.text(s, SortedNormalizedScoresCol::CommonName));
                // These three scores depend on what is still uncovered, so later blocks leave them
                // empty for scoreSelectionBlock. The three copied below are the same in every
                // block.
                if (firstBlock) {
                    for (int c : {OverallComplementarityCol::Aggregate, OverallComplementarityCol::Hetero,
                                  OverallComplementarityCol::Vuln}) {
                        table.setText(r, c, scores.text(s, c));
                    }
                }
                for (int c : {OverallComplementarityCol::Area, OverallComplementarityCol::Function,
                              OverallComplementarityCol::SocioEcon}) {
                    table.setText(r, c, scores.text(s, c));
                }
                // Keeps the species number with the row through later sorts.
                table.setText(r, OverallComplementarityCol::Species, plat::formatLong(s));
            } else if (g.gReportExcludedSpecies) {
                ++g.gNumExcludedSpecies;
                g.gExcludedSpeciesList +=
                    plat::trimBlanks(scores.text(s, SortedNormalizedScoresCol::CommonName)) + "; ";
            }
        }
        table.addItem();  // the empty separator row

        if (g.gNumExcludedSpecies > 0 && g.gReportExcludedSpecies) {
            std::string& names = g.gExcludedSpeciesList;
            // Drops the last "; ", so "A; B; " becomes "A; B".
            names.erase(names.size() >= 2 ? names.size() - 2 : 0);
            message(f, exclusionHeader(g.gNumExcludedSpecies) + kCR + names, "Excluded species");
        }
        // Cleared after the first block, so species that the selection itself makes unavailable
        // are not reported as excluded later.
        g.gReportExcludedSpecies = false;
        // The separator row is not counted, so callers can use the result as the number of species
        // rows.
        return listed;
    });
}

}  // namespace quarnel
