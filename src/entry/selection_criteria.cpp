/*
 * Moves data one way, from the per-species summary tables into the controls of the page, for the
 * species chosen in the picker. Refilling the picker ends in a selection; the refresh turns that
 * position into mCurrentSpeciesIndex, then either empties the controls or loads them row by row.
 * Two pieces of shared state, mCurrentSpeciesIndex and mLoadingSpecies, decide through
 * speciesStoreAllowed whether a control's change may be written back. The index must therefore be
 * set before any control is touched.
 */
#include "entry/selection_criteria.h"

#include <cmath>

#include "common/error_report.h"
#include "common/general_utilities.h"
#include "form/main_window_form.h"
#include "platform/numbers.h"
#include "scoring/use_totals.h"
#include "tables/project_facts.h"
#include "tables/species_loaders.h"
#include "tables/table_schemas.h"

namespace quarnel {

namespace {

// Sets a flag for the lifetime of the guard and puts the old value back, also on an error.
class FlagScope {
public:
    // Saving the old value makes guards nest: showDataQuality raises mLoadingSpecies again inside
    // a load, and its guard puts back true, so the rest of the load stays covered.
    explicit FlagScope(bool& flag) : flag_(flag), saved_(flag) { flag_ = true; }
    ~FlagScope() { flag_ = saved_; }
    FlagScope(const FlagScope&) = delete;
    FlagScope& operator=(const FlagScope&) = delete;

private:
    // Held by reference, so the flag has to outlive the guard.
    bool& flag_;
    bool saved_;
};

// Runs with mCurrentSpeciesIndex at 0, so speciesStoreAllowed is false for the blanks and defaults
// written here even though mLoadingSpecies is not raised.
void clearPage(MainWindowForm& f) {
    for (int k = 1; k <= f.g.gNumHabitatTypes; ++k)
        f.flxHabitatHetero.setText(k, HabitatHeteroCol::LevelOfUse, "");
    for (int k = 1; k <= f.g.gNumJurisUnits; ++k)
        f.flxJurisUnitHetero.setText(k, JurisUnitHeteroCol::LevelOfUse, "");

    f.cbxDispersalYN.setListIndex(0);
    f.cbxConnectivity.setListIndex(0);
    f.cbxDefaultBinsHR.setListIndex(-1);
    f.cbxUserDefBinsHR.setListIndex(-1);

    f.txtContinuousHR.setText("0");
    f.txtPropOccupied.setText("0");
    f.lblPropOccupHint.setCaption("HINT:");
    f.txtCCS.setText("1");

    for (int k = 1; k <= f.g.gNumLandUses; ++k) {
        for (int c = LandUsesVulnerabilityCol::Severity; c <= LandUsesVulnerabilityCol::ProportionAffected;
             ++c)
            f.flxLandUsesVulnerability.setText(k, c, "");
    }
    for (int k = 1; k <= f.g.gNumFunctions; ++k)
        f.flxFunctionality.setText(k, FunctionalityCol::HasAnEffectOn, "");
    for (int k = 1; k <= 5; ++k) f.flxSocioEcon.setText(k, SocioEconCol::Significance, "");

    f.cbxDataQuality.setListIndex(-1);
}

// The caller has set mCurrentSpeciesIndex to cur and raised mLoadingSpecies; cur is the 1-based
// row in the summary tables.
void loadSpecies(MainWindowForm& f, int cur) {
    ProjectState& g = f.g;
    GetHeteroVals(cur, g.gNumHabitatTypes, f.HabitatHeterogeneityDetailedSummary, f.flxHabitatHetero);
    GetHeteroVals(cur, g.gNumJurisUnits, f.ManagZonesHeterogeneityDetailedSummary, f.flxJurisUnitHetero);
    const std::string hint = CalculatePropOccup(f, cur);
    GetAreaVals(g, cur, f.AreaSummary, f.cbxDispersalYN, f.cbxConnectivity, f.mHomeRangeType,
                f.cbxDefaultBinsHR, f.cbxUserDefBinsHR, f.txtContinuousHR, f.txtPropOccupied,
                f.lblPropOccupHint, hint);
    GetVulnVals(cur, g.gNumLandUses, f.VulnerabilityBySpeciesSummary, f.flxLandUsesVulnerability);

    // A species without a status (blanks alone are none) shows the default 1 and keeps its cell.
    const std::string status = f.VulnerabilitySummary.text(cur, VulnerabilitySummaryCol::CCS);
    if (!plat::isBlank(status)) {
        f.txtCCS.setText(status);
    } else {
        // Ends with this block, so only the default is written under the suppression and a stored
        // status is not.
        FlagScope suppress(f.mSuppressCCSChange);
        f.txtCCS.setText("1");
    }

    GetFuncSEVals(cur, g.gNumFunctions, f.FunctionalitySummary, f.flxFunctionality);
    GetFuncSEVals(cur, 5, f.SocioEconSummary, f.flxSocioEcon);

    // Takes its row from mCurrentSpeciesIndex, not from cur, so the two must agree.
    showDataQuality(f);
}

}  // namespace

void UpdateSpeciesList(MainWindowForm& f) {
    reportErrors("Quarnel.UpdateSpeciesList", [&] {
        plat::ComboBox& picker = f.cbxSpeciesName;
        // Position and wasLast are read before the clear, which discards the selection. A picker
        // that was empty keeps position 0 and so selects the first name.
        int position = 0;
        bool wasLast = false;
        if (picker.listCount() >= 1) {
            position = picker.listIndex();
            wasLast = position == picker.listCount() - 1;
        }

        picker.clear();
        for (int s = 1; s <= f.g.gNumSpecies; ++s)
            picker.addItem(f.flxCandidateSpecies.text(s, CandidateSpeciesCol::CommonName));

        const int count = picker.listCount();
        if (count == 0) return;
        // Tested before wasLast: with 5 names and the last selected (position 4), growing to 6
        // selects position 5, while shrinking to 4 puts position 4 past the end and selects 0.
        if (position == -1 || position >= count) {
            picker.setListIndex(0);
        } else if (wasLast) {
            picker.setListIndex(count - 1);
        } else {
            picker.setListIndex(position);
        }
    });
}

void RefreshSpeciesCriteriaVals(MainWindowForm& f) {
    reportErrors("Quarnel.RefreshSpeciesCriteriaVals", [&] {
        // Set first: the events raised while loading belong to the species being loaded.
        f.mCurrentSpeciesIndex = GetComboIndex(f.cbxSpeciesName) + 1;
        // No selection is position -1, which becomes 0, a number no species has because row 0
        // holds the headings.
        if (f.mCurrentSpeciesIndex == 0) {
            clearPage(f);
            return;
        }
        // The range checks of the boxes may correct a loaded text on the screen; the stored value
        // stays as it is until the user changes it.
        FlagScope loading(f.mLoadingSpecies);
        loadSpecies(f, f.mCurrentSpeciesIndex);
    });
}

void showPropOccupHint(MainWindowForm& f) {
    if (speciesShown(f)) f.lblPropOccupHint.setCaption(CalculatePropOccup(f, f.mCurrentSpeciesIndex));
}

bool speciesShown(const MainWindowForm& f) {
    // The upper bound matters when the species count has dropped below an index set earlier.
    return f.mCurrentSpeciesIndex >= 1 && f.mCurrentSpeciesIndex <= f.g.gNumSpecies;
}

bool speciesStoreAllowed(const MainWindowForm& f) {
    return speciesShown(f) && !f.mLoadingSpecies;
}

void showDataQuality(MainWindowForm& f) {
    const int criterion = f.mCurrentCriteriaTab;
    if (criterion < CriteriaPage::Heterogeneity || criterion > CriteriaPage::Last) return;
    // The criterion number doubles as the column of the grade, hence the range test above.
    const int position =
        speciesShown(f) ? dataQualityPosition(f.DataQualitySummary.text(f.mCurrentSpeciesIndex, criterion))
                        : -1;
    FlagScope loading(f.mLoadingSpecies);
    f.cbxDataQuality.setListIndex(position);
}

int dataQualityPosition(const std::string& grade) {
    if (grade.empty() || !plat::isNumeric(grade)) return -1;
    const double value = plat::toDouble(grade);
    // "4" gives 4 - 1 = 3; "2.5" fails the whole-number test and "7" the scale, so both give -1.
    if (value != std::floor(value) || !scales::kDataQuality.holds(value)) return -1;
    return static_cast<int>(value - scales::kDataQuality.min);
}

}  // namespace quarnel
