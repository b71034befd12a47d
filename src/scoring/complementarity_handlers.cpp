// Handlers of the Complementarity page: "Select Tarvel", the threshold boxes, the result options
// and the column tooltips of the result and suite tables.
#include <string>
#include <vector>

#include "app/main_window.h"
#include "common/error_report.h"
#include "common/general_utilities.h"
#include "common/validation_utilities.h"
#include "entry/validation_gates.h"
#include "files/results_report.h"
#include "platform/numbers.h"
#include "scoring/complementarity.h"
#include "tables/project_facts.h"
#include "tables/table_schemas.h"
#include "tables/tooltip_memory.h"

namespace quarnel {

namespace {

// The tooltip memory of the result tables' and the suite table's mouse handlers (in the window's
// mKept).
struct ComplementarityTips {
    // One memory serves the whole set of result tables, which are told apart by the index passed
    // with each mouse move. The suite table has its own, so moving over it leaves the cell
    // remembered for the result tables as it was.
    ToolTipMemory results, suite;
};

// A blank conservation status counts as 1, the value shown for a species without one.
double conservationStatus(const plat::Grid& VulnerabilitySummary, int species) {
    // The species number is used directly as the row, so row s of the summary must hold species s.
    const std::string& text = VulnerabilitySummary.text(species, VulnerabilitySummaryCol::CCS);
    // The blank test comes first because an empty text is not a number that could be parsed.
    return plat::isBlank(text) ? 1.0 : plat::toDouble(text);
}

// Reads the LevelOfUse column of rows 1 to n into a vector counted from 0, so the level of unit 3
// is at index 2. With n = 0 the result is empty.
std::vector<int> requiredLevels(const plat::Grid& units, int n) {
    std::vector<int> levels(static_cast<std::size_t>(n));
    for (int u = 1; u <= n; ++u)
        levels[static_cast<std::size_t>(u - 1)] = plat::toLong(units.text(u, UnitListCol::LevelOfUse));
    return levels;
}

// Columns without a case get an empty text.
const char* overallTip(int col) {
    switch (col) {
        case OverallComplementarityCol::Rank:
            return "Rank of the species based on the recalculated aggregate score";
        case OverallComplementarityCol::Aggregate:
            return "Recalculated aggregate score";
        case OverallComplementarityCol::Hetero:
            return "Recalculated heterogeneity score";
        case OverallComplementarityCol::Area:
            return "Original area score";
        case OverallComplementarityCol::Vuln:
            return "Recalculated vulnerability score";
        case OverallComplementarityCol::Function:
            return "Original functionality score";
        case OverallComplementarityCol::SocioEcon:
            return "Original socio-economic score";
        case OverallComplementarityCol::AddedHabitats:
            return "Additional habitats represented by the species";
        case OverallComplementarityCol::AddedZones:
            return "Additional management zones represented by the species";
        case OverallComplementarityCol::AddedThreats:
            return "Additional threats represented by the species";
        default:
            return "";
    }
}

// The overall table has a tip for each of several columns, so it is handled first by column. The
// coverage tables share one sentence that differs only in its last words, and only their
// FirstCoveredBy column has a tip.
std::string compResultsTip(int index, int col) {
    if (index == CompResults::Overall) return overallTip(col);
    if (col != CoverageCol::FirstCoveredBy) return "";
    const std::string start = "The number of the candidate species covering the";
    switch (index) {
        case CompResults::HabitatsCovered:
            return start + " habitat type";
        case CompResults::JurisUnitsCovered:
            return start + " management zone";
        case CompResults::ThreatsCovered:
            return start + " threat";
        default:
            return "";
    }
}

const char* suiteTip(int col) {
    switch (col) {
        case KTSuiteCol::CommonName:
            return "Tarvel name";
        case KTSuiteCol::HabitatTypes:
            return "Additional habitat types covered by the tarvel";
        case KTSuiteCol::ManagZones:
            return "Additional management zones covered by the tarvel";
        case KTSuiteCol::Threats:
            return "Additional potential threats covered by the tarvel";
        default:
            return "";
    }
}

}  // namespace

// Runs a selection from the page: checks the input, copies the thresholds into g, marks the
// species to leave out, puts the scores in species order, resets the page, and only then starts
// the run. The result options are enabled last, once the run has returned and there are tables to
// show.
void frmQuarnel::cmdComplement_Click() {
    reportErrors("Quarnel.cmdComplement_Click", [&] {
        if (!g.gScoresCalculated) return;
        // The scores do not read the required levels; the selection does, so it needs them first.
        if (!ValidateRequiredLevels(*this)) return;
        // The three thresholds are read from their boxes once, here, so the run works with the
        // values held in g.
        g.gErrorMargin = plat::toDouble(txtErrorMargin.text());
        g.gThreatRep = plat::toDouble(txtThreatRep.text());
        g.gCCSRep = plat::toDouble(txtCCSRep.text());
        // Cut back to their first row before anything else is computed, so rows of an earlier run
        // do not stay on view.
        for (plat::Grid& results : flxCompResults) results.setRows(1);

        // A status equal to the threshold keeps the species in the selection.
        std::vector<bool> unavailable(static_cast<std::size_t>(g.gNumSpecies));
        // With a threshold of 0.8, a species at 0.8 stays (0.8 > 0.8 is false) and one at 0.9 is
        // marked unavailable. A blank status counts as 1, so it is left out under any threshold
        // below 1.
        for (int s = 1; s <= g.gNumSpecies; ++s) {
            unavailable[static_cast<std::size_t>(s - 1)] =
                conservationStatus(VulnerabilitySummary, s) > g.gCCSRep;
        }
        // The levels are copied out of the unit lists before the run, so every step of the
        // selection compares against the same values.
        const std::vector<int> habitatLevels = requiredLevels(flxHabitatTypes, g.gNumHabitatTypes);
        const std::vector<int> zoneLevels = requiredLevels(flxJurisUnits, g.gNumJurisUnits);

        // Back into species order, so that row s holds species s.
        SortedNormalizedScores.select(0, SortedNormalizedScoresCol::SpeciesRow);
        // The sort call names no column: it works on the one selected just before, so the two
        // calls must stay together and in this order.
        SortedNormalizedScores.sort(plat::SortMode::GenericAscending);

        InitComplementarity();
        // The list and the count of excluded species are emptied together, so that the run starts
        // without entries from a previous one.
        g.gReportExcludedSpecies = true;
        g.gExcludedSpeciesList.clear();
        g.gNumExcludedSpecies = 0;

        // The qualified name is needed: inside this member function the plain name would find the
        // member itself, which takes no arguments. The vector passed as unavailable already has
        // the species over the status threshold marked.
        quarnel::cmdComplement_Click(*this, g.gErrorMargin, g.gThreatRep, unavailable, habitatLevels,
                                     zoneLevels);

        for (plat::OptionButton& option : optCompResults) option.setEnabled(true);
        optCompResults[CompResults::Overall].setValue(true);
        cmdExportResults.setEnabled(true);
    });
}

// Puts the page in its state before a selection: one numbered but otherwise empty suite row,
// result tables cut to one row, and the Overall option chosen while the options are disabled.
void MainWindowForm::InitComplementarity() {
    reportErrors("Quarnel.InitComplementarity", [&] {
        flxKTSuite.setRows(2);
        flxKTSuite.setText(1, KTSuiteCol::No, "1");
        // Row 1 may still hold the first species of an earlier run, so its cells are blanked one
        // by one. The loop relies on the columns from CommonName to Threats being numbered without
        // gaps.
        for (int c = KTSuiteCol::CommonName; c <= KTSuiteCol::Threats; ++c) flxKTSuite.setText(1, c, "");
        optCompResults[CompResults::Overall].setValue(true);
        // One index serves both arrays, so option k must belong to result table k.
        for (std::size_t k = 0; k < flxCompResults.size(); ++k) {
            optCompResults[k].setEnabled(false);
            flxCompResults[k].setVisible(false);
            flxCompResults[k].setRows(1);
        }
        // Comes after the loop that hides the result tables, so that the visible table agrees with
        // the Overall option.
        OverallComplementarity.setVisible(true);
    });
}

// The results report is written elsewhere.
void frmQuarnel::cmdExportResults_Click() {
    exportResults(*this);
}

void frmQuarnel::optCompResults_Click(int Index) {
    reportErrors("Quarnel.optCompResults_Click", [&] {
        // Checked before the cast below, where a negative index would turn into a very large
        // unsigned one.
        if (Index < CompResults::Overall || Index > CompResults::Last) return;
        // The other tables are hidden first and the chosen one is skipped, so choosing the table
        // already on view does not hide it in between.
        for (std::size_t i = 0; i < flxCompResults.size(); ++i) {
            if (static_cast<int>(i) != Index) flxCompResults[i].setVisible(false);
        }
        flxCompResults[static_cast<std::size_t>(Index)].setVisible(true);
    });
}

void frmQuarnel::txtErrorMargin_Change() {
    reportErrors("Quarnel.txtErrorMargin_Change", [&] {
        CheckTotal(sys, txtErrorMargin, "margin of error", scales::kErrorMargin.minText(),
                   scales::kErrorMargin.maxText(), "0");
    });
}

void frmQuarnel::txtErrorMargin_GotFocus() {
    reportErrors("Quarnel.txtErrorMargin_GotFocus", [&] { SelectAllText(txtErrorMargin); });
}

// KeyAscii is a reference: the value assigned here replaces the typed key for the caller.
void frmQuarnel::txtErrorMargin_KeyPress(int& KeyAscii) {
    reportErrors("Quarnel.txtErrorMargin_KeyPress",
                 [&] { KeyAscii = ValidatePositiveNumber(sys, KeyAscii); });
}

void frmQuarnel::txtThreatRep_Change() {
    reportErrors("Quarnel.txtThreatRep_Change", [&] {
        CheckTotal(sys, txtThreatRep, "score level for threat representation",
                   scales::kThreatRepresentation.minText(), scales::kThreatRepresentation.maxText(), "0");
    });
}

void frmQuarnel::txtThreatRep_GotFocus() {
    reportErrors("Quarnel.txtThreatRep_GotFocus", [&] { SelectAllText(txtThreatRep); });
}

void frmQuarnel::txtThreatRep_KeyPress(int& KeyAscii) {
    reportErrors("Quarnel.txtThreatRep_KeyPress", [&] { KeyAscii = ValidatePositiveNumber(sys, KeyAscii); });
}

// With this threshold at 1, a species with a blank status is kept, since it counts as 1 and 1 > 1
// is false.
void frmQuarnel::txtCCSRep_Change() {
    reportErrors("Quarnel.txtCCSRep_Change", [&] {
        CheckTotal(sys, txtCCSRep, "conservation status", scales::kConservationStatus.minText(),
                   scales::kConservationStatus.maxText(), "1");
    });
}

void frmQuarnel::txtCCSRep_GotFocus() {
    reportErrors("Quarnel.txtCCSRep_GotFocus", [&] { SelectAllText(txtCCSRep); });
}

void frmQuarnel::txtCCSRep_KeyPress(int& KeyAscii) {
    reportErrors("Quarnel.txtCCSRep_KeyPress", [&] { KeyAscii = ValidatePositiveNumber(sys, KeyAscii); });
}

void frmQuarnel::flxCompResults_MouseMove(int Index, int, int, plat::Twips, plat::Twips) {
    reportErrors("Quarnel.flxCompResults_MouseMove", [&] {
        // Another table forgets the cell, so its own tooltip is set even over the same column.
        showColumnTip(mKept.get<ComplementarityTips>().results,
                      flxCompResults.at(static_cast<std::size_t>(Index)), Index,
                      [&](int c) { return compResultsTip(Index, c); });
    });
}

void frmQuarnel::flxKTSuite_MouseMove(int, int, plat::Twips, plat::Twips) {
    // There is only one suite table, so the table index given to the tooltip memory is a constant
    // 0.
    reportErrors("Quarnel.flxKTSuite_MouseMove",
                 [&] { showColumnTip(mKept.get<ComplementarityTips>().suite, flxKTSuite, 0, suiteTip); });
}

}  // namespace quarnel
