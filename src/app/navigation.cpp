#include "app/navigation.h"

#include <string>
#include <vector>

#include "app/main_window_form.h"
#include "app/selection_criteria.h"
#include "common/general_utilities.h"
#include "entry/validation_gates.h"
#include "platform/numbers.h"
#include "presentation/summary_graphs.h"
#include "scoring/criterion_scores.h"
#include "scoring/threat_scores.h"
#include "scoring/use_totals.h"
#include "tables/flex_grid_utilities.h"
#include "tables/project_facts.h"
#include "tables/table_schemas.h"

namespace quarnel {

namespace {

void calculateTotalsAndThreats(MainWindowForm& f) {
    CalculateHabitatUse(f);
    CalculateJurisUnitUse(f);
    CalculateVunerabilityScores(f);
    f.mScoredData.totalsGeneration = projectDataGeneration(f);
}

// Every attempt is noted, a failed one too, so that data completed after a failed check are
// scored again. It is noted only when the threat scores it read were current: edits made on the
// Summary Tables page since it was entered may have left them behind (the use totals follow there).
void Score(MainWindowForm& f) {
    CalculateScores(f);
    if (f.mScoredData.totalsGeneration == projectDataGeneration(f)) {
        recordScoredData(f);
    } else {
        f.mScoredData.recorded = false;
    }
}

// Every area is a number or exactly empty.
bool areasReadable(const plat::Grid& list, int count) {
    for (int r = 1; r <= count; ++r) {
        const std::string& text = list.text(r, UnitListCol::Area);
        if (!text.empty() && !plat::isNumeric(text)) return false;
    }
    return true;
}

// The area list of one unit list: the total, and whether areas were given at all (the total
// then differs from the count, which GetAreaTotal returns when an area is blank).
void updateAreaTotals(const plat::Grid& list, int count, std::vector<double>& areas, double& total,
                      bool& given) {
    if (count > 0) {
        areas.assign(static_cast<std::size_t>(count), 0.0);
        // An area that cannot be read (an imported header line, a hand-edited file) counts like a
        // blank one rather than failing the page change.
        total = areasReadable(list, count) ? GetAreaTotal(list, count, areas) : count;
        given = total != count;
    } else {
        given = false;
    }
}

// A selection run has left a suite or result rows on the Complementarity page.
bool holdsSelectionResults(const MainWindowForm& f) {
    if (f.flxKTSuite.rows() > 1) return true;
    for (const plat::Grid& results : f.flxCompResults) {
        if (results.rows() > 1) return true;
    }
    return false;
}

// Puts a sorted score table back in species order by its hidden species column.
void sortBySpecies(plat::Grid& table, int speciesCol) {
    table.select(0, speciesCol);
    table.sort(plat::SortMode::GenericAscending);
}

}  // namespace

void updateAreasAndIntervals(MainWindowForm& f) {
    ProjectState& g = f.g;
    if (f.mHomeRangeType == HomeRangeType::UserDefinedBins) {
        // Without breakpoints the labels and the box keep what they had.
        if (GetColContents(f.flxBins, BinsCol::Breakpoint, f.mBreakpoints) >= 1) {
            ConstructIntervals(f.mBreakpoints, g.gUserDefBinLabels);
            f.cbxUserDefBinsHR.clear();
            UpdateComboBox(f.cbxUserDefBinsHR, g.gUserDefBinLabels);
        }
    }
    updateAreaTotals(f.flxHabitatTypes, g.gNumHabitatTypes, g.gHabitatAreas, g.gHabitatAreaTotal,
                     g.gHabitatAreasGiven);
    updateAreaTotals(f.flxJurisUnits, g.gNumJurisUnits, g.gJurisUnitAreas, g.gJurisUnitAreaTotal,
                     g.gJurisUnitAreasGiven);
}

bool mainPageGate(MainWindowForm& f, int page) {
    return ValidateMainTab(f, page);
}

void storeShownStatus(MainWindowForm& f) {
    if (speciesShown(f))
        f.VulnerabilitySummary.setText(f.mCurrentSpeciesIndex, VulnerabilitySummaryCol::CCS, f.txtCCS.text());
}

void leaveMainPage(MainWindowForm& f, int page) {
    switch (page) {
        case MainPage::CandidateSpecies:
            UpdateSpeciesList(f);
            break;
        case MainPage::ParameterSpecifications:
            updateAreasAndIntervals(f);
            break;
        case MainPage::SelectionCriteria:
            if (f.mCurrentCriteriaTab == CriteriaPage::Vulnerability) storeShownStatus(f);
            break;
        case MainPage::AggregateScores:
            sortBySpecies(f.SortedNormalizedScores, SortedNormalizedScoresCol::SpeciesRow);
            sortBySpecies(f.SortedOriginalScores, SortedOriginalScoresCol::SpeciesRow);
            break;
        default:
            break;
    }
}

void enterMainPage(MainWindowForm& f, int page, int old) {
    switch (page) {
        case MainPage::SelectionCriteria:
            RefreshSpeciesCriteriaVals(f);
            break;
        case MainPage::SummaryTables:
            calculateTotalsAndThreats(f);
            break;
        case MainPage::SummaryGraphs:
            // The Summary Tables page keeps its totals current while it is edited.
            if (old != MainPage::SummaryTables) calculateTotalsAndThreats(f);
            UpdateSummaryGraphs(f);
            break;
        case MainPage::AggregateScores:
            if (old != MainPage::SummaryTables) calculateTotalsAndThreats(f);
            Score(f);
            break;
        case MainPage::Complementarity: {
            // Scores computed before the latest edits must not reach a selection run, and data
            // completed after a failed attempt are scored again.
            const bool fromEntryPages = old == MainPage::CandidateSpecies ||
                                        old == MainPage::ParameterSpecifications ||
                                        old == MainPage::SelectionCriteria;
            if (fromEntryPages || scoredDataChanged(f)) {
                calculateTotalsAndThreats(f);
                Score(f);
            }
            // Without current scores the results of an earlier run stand for nothing.
            if (!f.g.gScoresCalculated && holdsSelectionResults(f)) f.InitComplementarity();
            f.cmdExportResults.setEnabled(false);
            f.cmdComplement.setEnabled(f.g.gScoresCalculated);
            break;
        }
        default:
            break;
    }
}

unsigned long projectDataGeneration(const MainWindowForm& f) {
    unsigned long sum = 0;
    for (const plat::Grid* list : {&f.flxCandidateSpecies, &f.flxHabitatTypes, &f.flxJurisUnits,
                                   &f.flxLandUses, &f.flxBins, &f.flxFunctions}) {
        sum += list->contentGeneration();
    }
    for (const plat::Grid& table : f.flxSummary) sum += table.contentGeneration();
    return sum;
}

void recordScoredData(MainWindowForm& f) {
    f.mScoredData.recorded = true;
    f.mScoredData.generation = projectDataGeneration(f);
    f.mScoredData.homeRangeType = f.mHomeRangeType;
}

bool scoredDataChanged(const MainWindowForm& f) {
    return !f.mScoredData.recorded || f.mScoredData.generation != projectDataGeneration(f) ||
           f.mScoredData.homeRangeType != f.mHomeRangeType;
}

}  // namespace quarnel
