// Event handlers of the main window's controls, page by page.
#include "app/main_window.h"
#include "app/navigation.h"
#include "app/window_layout.h"
#include "common/error_report.h"
#include "common/general_utilities.h"
#include "common/validation_utilities.h"
#include "entry/selection_criteria.h"
#include "platform/numbers.h"
#include "presentation/summary_tables.h"
#include "tables/project_facts.h"
#include "tables/table_schemas.h"

namespace quarnel {

namespace {

// Yes/no answers are stored as the item's text; "N/A" and no choice as the empty text.
std::string yesNoText(const plat::ComboBox& box) {
    return box.listIndex() >= 1 ? box.text() : std::string();
}

// While a species is being loaded a box shows its stored value as it stands: the range check would
// put another value in the box, with a message, for one the user did not type. The doubtful value
// is named when the project is opened and before scoring. An empty value shows the box's minimum,
// as the check gives it.
bool showingLoadedValue(const frmQuarnel& f, plat::TextBox& box, const std::string& minimum) {
    if (!f.mLoadingSpecies) return false;
    if (plat::isBlank(box.text())) box.setText(minimum);
    return true;
}

}  // namespace

// Page navigation.
void frmQuarnel::tabQuarnel_Click() {
    reportErrors("Quarnel.tabQuarnel_Click", [&] {
        if (tabQuarnel.selectedIndex() == mCurrentMainTab) return;
        if (!mainPageGate(*this, mCurrentMainTab)) {
            // The click this raises finds the page unchanged and stops at once.
            tabQuarnel.select(mCurrentMainTab);
            return;
        }
        if (mCurrentMainTab > 0)
            fraTabContents[static_cast<std::size_t>(mCurrentMainTab - 1)].setVisible(false);
        leaveMainPage(*this, mCurrentMainTab);

        const int old = mCurrentMainTab;
        mCurrentMainTab = tabQuarnel.selectedIndex();
        enterMainPage(*this, mCurrentMainTab, old);
        // Its tables may have grown since the last resize (the totals band, names typed since).
        layOutShownPage(*this, mCurrentMainTab);

        VulnerabilitySummary.setText(0, VulnerabilitySummaryCol::CCS, "CCS");
        fraTabContents[static_cast<std::size_t>(mCurrentMainTab - 1)].setVisible(true);
    });
}

// Selection Criteria page.
void frmQuarnel::cbxSpeciesName_Click() {
    reportErrors("Quarnel.cbxSpeciesName_Click", [&] { RefreshSpeciesCriteriaVals(*this); });
}

void frmQuarnel::cbxDataQuality_Click() {
    reportErrors("Quarnel.cbxDataQuality_Click", [&] {
        const int position = cbxDataQuality.listIndex();
        // No choice stores nothing, so a species without a grade keeps its empty cell.
        if (!speciesStoreAllowed(*this) || position < 0) return;
        if (mCurrentCriteriaTab < CriteriaPage::Heterogeneity || mCurrentCriteriaTab > CriteriaPage::Last)
            return;
        DataQualitySummary.setText(mCurrentSpeciesIndex, mCurrentCriteriaTab, plat::formatLong(position + 1));
    });
}

void frmQuarnel::cbxDispersalYN_Click() {
    reportErrors("Quarnel.cbxDispersalYN_Click", [&] {
        if (speciesStoreAllowed(*this))
            AreaSummary.setText(mCurrentSpeciesIndex, AreaSummaryCol::Dispersal, yesNoText(cbxDispersalYN));
    });
}

void frmQuarnel::cbxConnectivity_Click() {
    reportErrors("Quarnel.cbxConnectivity_Click", [&] {
        if (speciesStoreAllowed(*this))
            AreaSummary.setText(mCurrentSpeciesIndex, AreaSummaryCol::Connectivity,
                                yesNoText(cbxConnectivity));
    });
}

// The bins boxes store only a chosen interval: a stored home range that matches none of the
// current intervals stays until the user picks one.
void frmQuarnel::cbxDefaultBinsHR_Click() {
    reportErrors("Quarnel.cbxDefaultBinsHR_Click", [&] {
        if (speciesStoreAllowed(*this) && cbxDefaultBinsHR.listIndex() >= 0) {
            AreaSummary.setText(mCurrentSpeciesIndex, AreaSummaryCol::HomeRange, cbxDefaultBinsHR.text());
        }
    });
}

void frmQuarnel::cbxUserDefBinsHR_Click() {
    reportErrors("Quarnel.cbxUserDefBinsHR_Click", [&] {
        if (speciesStoreAllowed(*this) && cbxUserDefBinsHR.listIndex() >= 0) {
            AreaSummary.setText(mCurrentSpeciesIndex, AreaSummaryCol::HomeRange, cbxUserDefBinsHR.text());
        }
    });
}

void frmQuarnel::txtCCS_Change() {
    reportErrors("Quarnel.txtCCS_Change", [&] {
        if (showingLoadedValue(*this, txtCCS, "0")) return;
        CheckTotal(sys, txtCCS, "current conservation status", scales::kConservationStatus.minText(),
                   scales::kConservationStatus.maxText(), "1");
        // The default shown for a species without a status is not stored.
        if (mSuppressCCSChange || !speciesStoreAllowed(*this)) return;
        VulnerabilitySummary.setText(mCurrentSpeciesIndex, VulnerabilitySummaryCol::CCS, txtCCS.text());
    });
}

void frmQuarnel::txtCCS_GotFocus() {
    reportErrors("Quarnel.txtCCS_GotFocus", [&] { SelectAllText(txtCCS); });
}

void frmQuarnel::txtCCS_KeyPress(int& KeyAscii) {
    reportErrors("Quarnel.txtCCS_KeyPress", [&] { KeyAscii = ValidatePositiveNumber(sys, KeyAscii); });
}

void frmQuarnel::txtContinuousHR_Change() {
    reportErrors("Quarnel.txtContinuousHR_Change", [&] {
        if (showingLoadedValue(*this, txtContinuousHR, "0")) return;
        CheckTotal(sys, txtContinuousHR, "continuous home range", scales::kHomeRange.minText(),
                   scales::kHomeRange.maxText(), "0");
        if (!speciesStoreAllowed(*this)) return;
        // A home range of 0 or below is no home range.
        const std::string text = txtContinuousHR.text();
        const bool positive = plat::isNumeric(text) && plat::toDouble(text) > 0;
        AreaSummary.setText(mCurrentSpeciesIndex, AreaSummaryCol::HomeRange, positive ? text : std::string());
    });
}

void frmQuarnel::txtContinuousHR_GotFocus() {
    reportErrors("Quarnel.txtContinuousHR_GotFocus", [&] { SelectAllText(txtContinuousHR); });
}

void frmQuarnel::txtContinuousHR_KeyPress(int& KeyAscii) {
    reportErrors("Quarnel.txtContinuousHR_KeyPress", [&] { KeyAscii = ValidateNumber(sys, KeyAscii); });
}

void frmQuarnel::txtPropOccupied_Change() {
    reportErrors("Quarnel.txtPropOccupied_Change", [&] {
        if (showingLoadedValue(*this, txtPropOccupied, "0")) return;
        CheckTotal(sys, txtPropOccupied, "proportion occupied", scales::kLandscapeOccupied.minText(),
                   scales::kLandscapeOccupied.maxText(), "0");
        if (speciesStoreAllowed(*this))
            AreaSummary.setText(mCurrentSpeciesIndex, AreaSummaryCol::LandscapeOccupied,
                                txtPropOccupied.text());
    });
}

void frmQuarnel::txtPropOccupied_GotFocus() {
    reportErrors("Quarnel.txtPropOccupied_GotFocus", [&] { SelectAllText(txtPropOccupied); });
}

void frmQuarnel::txtPropOccupied_KeyPress(int& KeyAscii) {
    reportErrors("Quarnel.txtPropOccupied_KeyPress",
                 [&] { KeyAscii = ValidatePositiveNumber(sys, KeyAscii); });
}

}  // namespace quarnel
