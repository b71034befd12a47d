#include "app/navigation.h"

#include "entry/derived_values.h"
#include "entry/selection_criteria.h"
#include "entry/validation_gates.h"
#include "form/main_window_form.h"
#include "presentation/summary_graphs.h"
#include "scoring/criterion_scores.h"
#include "scoring/threat_scores.h"
#include "scoring/use_totals.h"
#include "tables/project_facts.h"
#include "tables/table_schemas.h"

namespace quarnel {

namespace {

// What the last scoring attempt read, completed or not, so later edits can be noticed.
struct ScoredData {
    bool recorded = false;
    unsigned long generation = 0;  // sum of the entry lists' and summary tables' generations
    int homeRangeType = 0;
    unsigned long totalsGeneration = 0;  // the sum when use totals and threat scores last ran
};

ScoredData& scoredData(const MainWindowForm& f) {
    return f.mKept.get<ScoredData>();
}

void calculateTotalsAndThreats(MainWindowForm& f) {
    CalculateHabitatUse(f);
    CalculateJurisUnitUse(f);
    CalculateVunerabilityScores(f);
    scoredData(f).totalsGeneration = projectDataGeneration(f);
}

// Every attempt is noted, a failed one too, so that data completed after a failed check are
// scored again. It is noted only when the threat scores it read were current: edits made on the
// Summary Tables page since it was entered may have left them behind (the use totals follow there).
void Score(MainWindowForm& f) {
    CalculateScores(f);
    if (scoredData(f).totalsGeneration == projectDataGeneration(f)) {
        recordScoredData(f);
    } else {
        scoredData(f).recorded = false;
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
    ScoredData& scored = scoredData(f);
    scored.recorded = true;
    scored.generation = projectDataGeneration(f);
    scored.homeRangeType = f.mHomeRangeType;
}

bool scoredDataChanged(const MainWindowForm& f) {
    const ScoredData& scored = scoredData(f);
    return !scored.recorded || scored.generation != projectDataGeneration(f) ||
           scored.homeRangeType != f.mHomeRangeType;
}

}  // namespace quarnel
