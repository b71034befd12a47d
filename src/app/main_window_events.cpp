// Where every control event of the main window meets its handler, and the handlers that switch
// the views of the page sets.
#include "app/main_window.h"
#include "app/navigation.h"
#include "common/error_report.h"
#include "entry/edit_rules.h"
#include "entry/function_list.h"
#include "entry/home_range.h"
#include "entry/selection_criteria.h"
#include "entry/validation_gates.h"
#include "entry/write_through.h"
#include "platform/numbers.h"
#include "presentation/summary_tables.h"
#include "scoring/threat_scores.h"
#include "tables/project_facts.h"
#include "tables/table_schemas.h"

namespace quarnel {

namespace {

using Self = frmQuarnel;
using Plain = void (Self::*)();
using Indexed = void (Self::*)(int);
using Key = void (Self::*)(int&);
// The tables' edit handlers live with their rules and take the form.
using Cell = void (*)(MainWindowForm&, int, int);
using CellCancel = void (*)(MainWindowForm&, int, int, bool&);
using CellKey = void (*)(MainWindowForm&, int, int, int&);
using RowColChange = void (*)(MainWindowForm&, int, int, int, int, bool&);
using Mouse = void (Self::*)(int, int, plat::Twips, plat::Twips);
using IndexedCell = void (Self::*)(int, int, int);
using IndexedCellCancel = void (Self::*)(int, int, int, bool&);
using IndexedMouse = void (Self::*)(int, int, int, plat::Twips, plat::Twips);

// Like the helpers below, stores closures in the control's event slots. They copy the form pointer
// and the handler pointer, so they stay usable after the helper returns, but the form itself must
// outlive them. Change and GotFocus handlers have the same type, so passing them in the wrong
// order compiles and silently swaps the two events. The key goes through by reference, which lets
// the handler alter it.
void wireBox(Self* w, plat::TextBox& box, Plain change, Plain gotFocus, Key keyPress) {
    box.onChange = [w, change] { (w->*change)(); };
    box.onGotFocus = [w, gotFocus] { (w->*gotFocus)(); };
    box.onKeyPress = [w, keyPress](int& key) { (w->*keyPress)(key); };
}

void wireClick(Self* w, plat::CommandButton& button, Plain click) {
    button.onClick = [w, click] { (w->*click)(); };
}

// N is deduced from the array, so the loop follows its size when buttons are added or removed. The
// position is copied into each closure: the third button calls click with 2, whatever the loop
// counter did afterwards.
template <std::size_t N>
void wireClicks(Self* w, std::array<plat::CommandButton, N>& buttons, Indexed click) {
    for (std::size_t i = 0; i < N; ++i) {
        buttons[i].onClick = [w, click, i] { (w->*click)(static_cast<int>(i)); };
    }
}

// Does for option buttons what wireClicks does for command buttons. The number sent is again the
// position from 0, which the handlers use directly as an array index or compare with the option
// stored.
template <std::size_t N>
void wireOptions(Self* w, std::array<plat::OptionButton, N>& options, Indexed click) {
    for (std::size_t i = 0; i < N; ++i) {
        options[i].onClick = [w, click, i] { (w->*click)(static_cast<int>(i)); };
    }
}

// The item is dereferenced at once, so the menu items must exist before wireEvents reaches its
// menu section.
void wireMenu(Self* w, plat::MenuItem* item, Plain click) {
    item->onClick = [w, click] { (w->*click)(); };
}

// Cell is a free function and not a member, so the form is passed as an argument. It arrives as
// MainWindowForm&, which means such a handler can use the base form but not the members frmQuarnel
// adds.
void wireCellChanged(Self* w, plat::Grid& grid, Cell handler) {
    grid.onCellChanged = [w, handler](int r, int c) { handler(*w, r, c); };
}

// Takes the same handler type as wireCellChanged and differs only in the slot it fills. The
// compiler cannot tell when the wrong one of the two is used.
void wireAfterEdit(Self* w, plat::Grid& grid, Cell handler) {
    grid.onAfterEdit = [w, handler](int r, int c) { handler(*w, r, c); };
}

// The closure's cancel parameter has to stay a reference. Taken by value, the handler's answer
// would be written to a copy and lost.
void wireBeforeEdit(Self* w, plat::Grid& grid, CellCancel handler) {
    grid.onBeforeEdit = [w, handler](int r, int c, bool& cancel) { handler(*w, r, c, cancel); };
}

// Shares its handler type with wireBeforeEdit, so a BeforeEdit handler passed here by mistake
// would compile and run at the wrong moment.
void wireValidateEdit(Self* w, plat::Grid& grid, CellCancel handler) {
    grid.onValidateEdit = [w, handler](int r, int c, bool& cancel) { handler(*w, r, c, cancel); };
}

void wireKeyPressEdit(Self* w, plat::Grid& grid, CellKey handler) {
    grid.onKeyPressEdit = [w, handler](int r, int c, int& key) { handler(*w, r, c, key); };
}

// The old cell comes first and the new one second, row before column in both. With four ints in a
// row, the order is held by position alone and must match that of the handlers.
void wireBeforeRowColChange(Self* w, plat::Grid& grid, RowColChange handler) {
    grid.onBeforeRowColChange = [w, handler](int oldRow, int oldCol, int newRow, int newCol, bool& cancel) {
        handler(*w, oldRow, oldCol, newRow, newCol, cancel);
    };
}

void wireMouseMove(Self* w, plat::Grid& grid, Mouse handler) {
    grid.onMouseMove = [w, handler](int button, int shift, plat::Twips x, plat::Twips y) {
        (w->*handler)(button, shift, x, y);
    };
}

// Fills one slot per call, chosen by mouseDown. A set of grids that needs both events is passed
// twice, and the second call leaves the first slot as it was.
template <std::size_t N>
void wireIndexedMouse(Self* w, std::array<plat::Grid, N>& grids, IndexedMouse handler, bool mouseDown) {
    for (std::size_t i = 0; i < N; ++i) {
        // i is captured by value, so the closure stored in the second grid reports 1 even after
        // the loop has ended.
        auto call = [w, handler, i](int button, int shift, plat::Twips x, plat::Twips y) {
            (w->*handler)(static_cast<int>(i), button, shift, x, y);
        };
        if (mouseDown) {
            grids[i].onMouseDown = call;
        } else {
            grids[i].onMouseMove = call;
        }
    }
}

}  // namespace

// Only fills event slots and calls no handler itself. Names written as &Self:: are members of this
// class, while bare names such as flxCandidateSpecies_CellChanged are free functions that get the
// form as an argument. A new control needs its entry here, since declaring a handler does not
// connect it.
void frmQuarnel::wireEvents() {
    window.onLoad = [this] { Form_Load(); };
    window.onResize = [this] { Form_Resize(); };
    window.onQueryUnload = [this](int& Cancel) { Form_QueryUnload(Cancel); };

    // Page navigation.
    tabQuarnel.onClick = [this] { tabQuarnel_Click(); };
    tabCriteria.onClick = [this] { tabCriteria_Click(); };
    wireOptions(this, optLandChar, &Self::optLandChar_Click);

    // Candidate Species page.
    wireCellChanged(this, flxCandidateSpecies, flxCandidateSpecies_CellChanged);
    wireKeyPressEdit(this, flxCandidateSpecies, flxCandidateSpecies_KeyPressEdit);
    wireValidateEdit(this, flxCandidateSpecies, flxCandidateSpecies_ValidateEdit);
    wireMouseMove(this, flxCandidateSpecies, &Self::flxCandidateSpecies_MouseMove);
    wireBox(this, txtTotalSpecies, &Self::txtTotalSpecies_Change, &Self::txtTotalSpecies_GotFocus,
            &Self::txtTotalSpecies_KeyPress);
    wireClick(this, cmdUpdateSpecies, &Self::cmdUpdateSpecies_Click);
    wireBox(this, txtRemoveSpeciesIndex, &Self::txtRemoveSpeciesIndex_Change,
            &Self::txtRemoveSpeciesIndex_GotFocus, &Self::txtRemoveSpeciesIndex_KeyPress);
    wireClick(this, cmdRemoveSpecies, &Self::cmdRemoveSpecies_Click);
    wireClicks(this, cmdSpeciesMove, &Self::cmdSpeciesMove_Click);

    // Habitat types.
    wireBeforeEdit(this, flxHabitatTypes, flxHabitatTypes_BeforeEdit);
    wireKeyPressEdit(this, flxHabitatTypes, flxHabitatTypes_KeyPressEdit);
    wireValidateEdit(this, flxHabitatTypes, flxHabitatTypes_ValidateEdit);
    wireCellChanged(this, flxHabitatTypes, flxHabitatTypes_CellChanged);
    wireMouseMove(this, flxHabitatTypes, &Self::flxHabitatTypes_MouseMove);
    wireBox(this, txtTotalHabitatTypes, &Self::txtTotalHabitatTypes_Change,
            &Self::txtTotalHabitatTypes_GotFocus, &Self::txtTotalHabitatTypes_KeyPress);
    wireClick(this, cmdUpdateHabitatTypes, &Self::cmdUpdateHabitatTypes_Click);
    wireBox(this, txtRemoveHabitatIndex, &Self::txtRemoveHabitatIndex_Change,
            &Self::txtRemoveHabitatIndex_GotFocus, &Self::txtRemoveHabitatIndex_KeyPress);
    wireClick(this, cmdRemoveHabitatType, &Self::cmdRemoveHabitatType_Click);
    wireClicks(this, cmdHabitatMove, &Self::cmdHabitatMove_Click);

    // Management zones.
    wireBeforeEdit(this, flxJurisUnits, flxJurisUnits_BeforeEdit);
    wireKeyPressEdit(this, flxJurisUnits, flxJurisUnits_KeyPressEdit);
    wireValidateEdit(this, flxJurisUnits, flxJurisUnits_ValidateEdit);
    wireCellChanged(this, flxJurisUnits, flxJurisUnits_CellChanged);
    wireMouseMove(this, flxJurisUnits, &Self::flxJurisUnits_MouseMove);
    wireBox(this, txtTotalJurisUnits, &Self::txtTotalJurisUnits_Change, &Self::txtTotalJurisUnits_GotFocus,
            &Self::txtTotalJurisUnits_KeyPress);
    wireClick(this, cmdUpdateJurisUnits, &Self::cmdUpdateJurisUnits_Click);
    wireBox(this, txtRemoveJurisUnitIndex, &Self::txtRemoveJurisUnitIndex_Change,
            &Self::txtRemoveJurisUnitIndex_GotFocus, &Self::txtRemoveJurisUnitIndex_KeyPress);
    wireClick(this, cmdRemoveJurisUnit, &Self::cmdRemoveJurisUnit_Click);
    wireClicks(this, cmdJurisUnitMove, &Self::cmdJurisUnitMove_Click);

    // Human activities.
    wireBeforeEdit(this, flxLandUses, flxLandUses_BeforeEdit);
    wireKeyPressEdit(this, flxLandUses, flxLandUses_KeyPressEdit);
    wireValidateEdit(this, flxLandUses, flxLandUses_ValidateEdit);
    wireCellChanged(this, flxLandUses, flxLandUses_CellChanged);
    // Besides the vulnerability grid further down, this is the only table here with a handler for
    // a move to another cell.
    wireBeforeRowColChange(this, flxLandUses, flxLandUses_BeforeRowColChange);
    wireMouseMove(this, flxLandUses, &Self::flxLandUses_MouseMove);
    wireBox(this, txtTotalLandUses, &Self::txtTotalLandUses_Change, &Self::txtTotalLandUses_GotFocus,
            &Self::txtTotalLandUses_KeyPress);
    wireClick(this, cmdUpdateLandUses, &Self::cmdUpdateLandUses_Click);
    wireBox(this, txtRemoveLandUseIndex, &Self::txtRemoveLandUseIndex_Change,
            &Self::txtRemoveLandUseIndex_GotFocus, &Self::txtRemoveLandUseIndex_KeyPress);
    wireClick(this, cmdRemoveLandUse, &Self::cmdRemoveLandUse_Click);
    wireClicks(this, cmdLandUseMove, &Self::cmdLandUseMove_Click);

    // Home range definition and breakpoints.
    wireOptions(this, optHomeRangeType, &Self::optHomeRangeType_Click);
    // Unlike the habitat, zone and activity tables, this one gets no BeforeEdit handler here; its
    // rules come in with the key press, the validation and the changed cell.
    wireKeyPressEdit(this, flxBins, flxBins_KeyPressEdit);
    wireValidateEdit(this, flxBins, flxBins_ValidateEdit);
    wireCellChanged(this, flxBins, flxBins_CellChanged);
    wireMouseMove(this, flxBins, &Self::flxBins_MouseMove);
    wireBox(this, txtTotalBins, &Self::txtTotalBins_Change, &Self::txtTotalBins_GotFocus,
            &Self::txtTotalBins_KeyPress);
    wireClick(this, cmdUpdateBins, &Self::cmdUpdateBins_Click);
    wireBox(this, txtRemoveBinIndex, &Self::txtRemoveBinIndex_Change, &Self::txtRemoveBinIndex_GotFocus,
            &Self::txtRemoveBinIndex_KeyPress);
    wireClick(this, cmdRemoveBin, &Self::cmdRemoveBin_Click);

    // Functions.
    wireCellChanged(this, flxFunctions, flxFunctions_CellChanged);
    wireKeyPressEdit(this, flxFunctions, flxFunctions_KeyPressEdit);
    wireValidateEdit(this, flxFunctions, flxFunctions_ValidateEdit);
    wireMouseMove(this, flxFunctions, &Self::flxFunctions_MouseMove);
    wireBox(this, txtTotalFunctions, &Self::txtTotalFunctions_Change, &Self::txtTotalFunctions_GotFocus,
            &Self::txtTotalFunctions_KeyPress);
    wireClick(this, cmdUpdateFunctions, &Self::cmdUpdateFunctions_Click);
    wireBox(this, txtRemoveFunctionIndex, &Self::txtRemoveFunctionIndex_Change,
            &Self::txtRemoveFunctionIndex_GotFocus, &Self::txtRemoveFunctionIndex_KeyPress);
    wireClick(this, cmdRemoveFunction, &Self::cmdRemoveFunction_Click);
    wireClicks(this, cmdFunctionMove, &Self::cmdFunctionMove_Click);

    // Selection Criteria page.
    cbxSpeciesName.onClick = [this] { cbxSpeciesName_Click(); };
    cbxDataQuality.onClick = [this] { cbxDataQuality_Click(); };
    cbxDispersalYN.onClick = [this] { cbxDispersalYN_Click(); };
    cbxConnectivity.onClick = [this] { cbxConnectivity_Click(); };
    cbxDefaultBinsHR.onClick = [this] { cbxDefaultBinsHR_Click(); };
    cbxUserDefBinsHR.onClick = [this] { cbxUserDefBinsHR_Click(); };
    wireBox(this, txtCCS, &Self::txtCCS_Change, &Self::txtCCS_GotFocus, &Self::txtCCS_KeyPress);
    wireBox(this, txtContinuousHR, &Self::txtContinuousHR_Change, &Self::txtContinuousHR_GotFocus,
            &Self::txtContinuousHR_KeyPress);
    wireBox(this, txtPropOccupied, &Self::txtPropOccupied_Change, &Self::txtPropOccupied_GotFocus,
            &Self::txtPropOccupied_KeyPress);
    wireBeforeEdit(this, flxHabitatHetero, flxHabitatHetero_BeforeEdit);
    // Both heterogeneity grids respond through onAfterEdit, while the vulnerability, functionality
    // and socio-economic grids use onCellChanged. The handler types are equal, so the choice of
    // helper is what keeps the two kinds apart.
    wireAfterEdit(this, flxHabitatHetero, flxHabitatHetero_AfterEdit);
    wireMouseMove(this, flxHabitatHetero, &Self::flxHabitatHetero_MouseMove);
    wireBeforeEdit(this, flxJurisUnitHetero, flxJurisUnitHetero_BeforeEdit);
    wireAfterEdit(this, flxJurisUnitHetero, flxJurisUnitHetero_AfterEdit);
    wireMouseMove(this, flxJurisUnitHetero, &Self::flxJurisUnitHetero_MouseMove);
    wireBeforeEdit(this, flxLandUsesVulnerability, flxLandUsesVulnerability_BeforeEdit);
    wireCellChanged(this, flxLandUsesVulnerability, flxLandUsesVulnerability_CellChanged);
    wireBeforeRowColChange(this, flxLandUsesVulnerability, flxLandUsesVulnerability_BeforeRowColChange);
    wireMouseMove(this, flxLandUsesVulnerability, &Self::flxLandUsesVulnerability_MouseMove);
    wireBeforeEdit(this, flxFunctionality, flxFunctionality_BeforeEdit);
    wireCellChanged(this, flxFunctionality, flxFunctionality_CellChanged);
    wireMouseMove(this, flxFunctionality, &Self::flxFunctionality_MouseMove);
    wireBeforeEdit(this, flxSocioEcon, flxSocioEcon_BeforeEdit);
    wireCellChanged(this, flxSocioEcon, flxSocioEcon_CellChanged);
    wireMouseMove(this, flxSocioEcon, &Self::flxSocioEcon_MouseMove);

    // Summary Tables page.
    tabCriteriaSummary.onClick = [this] { tabCriteriaSummary_Click(); };
    chkAllowSummaryEdit.onClick = [this] { chkAllowSummaryEdit_Click(); };
    // Wired by hand because these handlers are free functions that also take the table's number, a
    // shape none of the helpers covers. The number is the position in flxSummary, counted from 0.
    for (std::size_t i = 0; i < flxSummary.size(); ++i) {
        const int index = static_cast<int>(i);
        plat::Grid& table = flxSummary[i];
        // Captures the copied index and not the local reference table, so the closure depends only
        // on the form and a number.
        table.onBeforeEdit = [this, index](int r, int c, bool& cancel) {
            flxSummary_BeforeEdit(*this, index, r, c, cancel);
        };
        table.onValidateEdit = [this, index](int r, int c, bool& cancel) {
            flxSummary_ValidateEdit(*this, index, r, c, cancel);
        };
        table.onCellChanged = [this, index](int r, int c) { flxSummary_CellChanged(*this, index, r, c); };
        // The button, the shift state and the position are dropped; the handler is told only which
        // table the mouse is over.
        table.onMouseMove = [this, index](int, int, plat::Twips, plat::Twips) {
            flxSummary_MouseMove(*this, index);
        };
    }

    // Summary Graphs page.
    tabGraphSummary.onClick = [this] { tabGraphSummary_Click(); };

    // Aggregate Scores page.
    wireOptions(this, optScoreDisplay, &Self::optScoreDisplay_Click);
    chkShowGraphs.onClick = [this] { chkShowGraphs_Click(); };
    chkShowAggregateScore.onClick = [this] { chkShowAggregateScore_Click(); };
    // The same grids are passed twice, with true for the mouse-down slot and false for the
    // mouse-move slot. The flag must agree with the handler named, because both handlers have the
    // same type.
    wireIndexedMouse(this, flxScoresSort, &Self::flxScoresSort_MouseDown, true);
    wireIndexedMouse(this, flxScoresSort, &Self::flxScoresSort_MouseMove, false);

    // Complementarity page.
    wireClick(this, cmdComplement, &Self::cmdComplement_Click);
    wireClick(this, cmdExportResults, &Self::cmdExportResults_Click);
    wireOptions(this, optCompResults, &Self::optCompResults_Click);
    wireBox(this, txtErrorMargin, &Self::txtErrorMargin_Change, &Self::txtErrorMargin_GotFocus,
            &Self::txtErrorMargin_KeyPress);
    wireBox(this, txtThreatRep, &Self::txtThreatRep_Change, &Self::txtThreatRep_GotFocus,
            &Self::txtThreatRep_KeyPress);
    wireBox(this, txtCCSRep, &Self::txtCCSRep_Change, &Self::txtCCSRep_GotFocus, &Self::txtCCSRep_KeyPress);
    wireIndexedMouse(this, flxCompResults, &Self::flxCompResults_MouseMove, false);
    wireMouseMove(this, flxKTSuite, &Self::flxKTSuite_MouseMove);

    // Menus. The Data menu's Print has no command.
    wireMenu(this, mnuNewProject, &Self::mnuNewProject_Click);
    wireMenu(this, mnuOpenProject, &Self::mnuOpenProject_Click);
    wireMenu(this, mnuSaveProject, &Self::mnuSaveProject_Click);
    wireMenu(this, mnuExit, &Self::mnuExit_Click);
    wireMenu(this, mnuImportData, &Self::mnuImportData_Click);
    wireMenu(this, mnuExportData, &Self::mnuExportData_Click);
    wireMenu(this, mnuSaveGraph, &Self::mnuSaveGraph_Click);
    wireMenu(this, mnuCopyGraph, &Self::mnuCopyGraph_Click);
    wireMenu(this, mnuPrintGraph, &Self::mnuPrintGraph_Click);
}

// ---- Page sets ---------------------------------------------------------------------------------

void frmQuarnel::tabCriteria_Click() {
    // The whole handler body is a lambda run through reportErrors, so a return inside it ends the
    // body early and goes back to reportErrors. The text names the handler and has to be changed
    // along with it.
    reportErrors("Quarnel.tabCriteria_Click", [&] {
        const int newTab = tabCriteria.selectedIndex();
        // Choosing the page already on view does nothing: the status box is not stored and the
        // frame does not flicker off and on.
        if (newTab == mCurrentCriteriaTab) return;
        // Pages count from 1 and frames from 0, so page 3 is fraCriteria[2]. A stored page of 0
        // means there is no frame to hide, and the test keeps the index from going below zero.
        if (mCurrentCriteriaTab > 0) {
            fraCriteria[static_cast<std::size_t>(mCurrentCriteriaTab - 1)].setVisible(false);
        }
        // The status box is stored when its page is left, for the species shown.
        if (mCurrentCriteriaTab == CriteriaPage::Vulnerability) storeShownStatus(*this);
        // Has to follow the test for the vulnerability page, which asks about the page being left.
        // It comes before the calls below that receive only the form and not newTab, so the form
        // already holds the new page when they run.
        mCurrentCriteriaTab = newTab;

        // The label and box are switched here by page, in addition to the page's frame. Both lines
        // run on every real change, so they also hide the pair when the vulnerability page is
        // left.
        lblCCS.setVisible(newTab == CriteriaPage::Vulnerability);
        txtCCS.setVisible(newTab == CriteriaPage::Vulnerability);
        if (newTab == CriteriaPage::Area) {
            showHomeRangeEntry(*this, mHomeRangeType);
            // The levels of use may have been rated on the Heterogeneity page since the species
            // was shown.
            showPropOccupHint(*this);
        }

        // Each criterion has its own data-quality grade; a grade that is no whole number from 1
        // to 6 (possible through a project file) shows as none.
        showDataQuality(*this);

        // The new frame appears last, after its contents have been brought up to date. The page
        // number must be at least 1 here, with 1 giving the first frame.
        fraCriteria[static_cast<std::size_t>(newTab - 1)].setVisible(true);
    });
}

void frmQuarnel::optLandChar_Click(int Index) {
    reportErrors("Quarnel.optLandChar_Click", [&] {
        // Also ends the click that follows a refusal. Say option 0 is shown and 2 is clicked: if
        // page 0 fails validation, option 0 is checked again, and its click arrives with Index 0,
        // equal to the stored option, so page 0 is not validated a second time.
        if (Index == mCurrentLandCharOption) return;
        // Refused: the option of the sub-page shown is checked again; its click stops above.
        if (!ValidateLandChar(*this, mCurrentLandCharOption)) {
            optLandChar[static_cast<std::size_t>(mCurrentLandCharOption)].setValue(true);
            return;
        }
        // Hides every frame but the chosen one instead of only the previous one, so the result
        // does not depend on which frames were visible before.
        for (std::size_t i = 0; i < fraLandCharInfo.size(); ++i) {
            if (static_cast<int>(i) != Index) fraLandCharInfo[i].setVisible(false);
        }
        fraLandCharInfo[static_cast<std::size_t>(Index)].setVisible(true);
        // Stored only after validation has passed. Until then it must still name the old sub-page,
        // because both the validation and the refusal branch read it.
        mCurrentLandCharOption = Index;
    });
}

void frmQuarnel::showSummaryTables(int subPage, bool visible) {
    // The two heterogeneity sub-pages show a pair of tables each, so they cannot share the
    // one-to-one arithmetic of the last branch. There the distance from Area is added to
    // AreaSummary: the sub-page two after Area shows the table two after AreaSummary. Inserting a
    // sub-page or table in that range on one side only would shift the pairing. A number outside
    // the known sub-pages changes nothing.
    if (subPage == SummaryPage::Heterogeneity) {
        HabitatHeterogeneitySummary.setVisible(visible);
        ManagZonesHeterogeneitySummary.setVisible(visible);
    } else if (subPage == SummaryPage::HeterogeneityBySpecies) {
        HabitatHeterogeneityDetailedSummary.setVisible(visible);
        ManagZonesHeterogeneityDetailedSummary.setVisible(visible);
    } else if (subPage >= SummaryPage::Area && subPage <= SummaryPage::Last) {
        // From Area on, each sub-page shows one table, in the tables' order.
        flxSummary[static_cast<std::size_t>(subPage - SummaryPage::Area + SummaryTable::AreaSummary)]
            .setVisible(visible);
    }
}

void frmQuarnel::tabCriteriaSummary_Click() {
    reportErrors("Quarnel.tabCriteriaSummary_Click", [&] {
        const int newTab = tabCriteriaSummary.selectedIndex();
        if (newTab == mCurrentSummaryTab) return;
        // Must run while mCurrentSummaryTab still names the old sub-page; after the assignment
        // below it would hide the tables about to be shown.
        showSummaryTables(mCurrentSummaryTab, false);
        mCurrentSummaryTab = newTab;
        showSummaryTables(newTab, true);
        // Threat scores follow the by-activity edits of sub-page 6 here.
        if (chkAllowSummaryEdit.value() == 1 && newTab == SummaryPage::Vulnerability)
            CalculateVunerabilityScores(*this);
        // The detailed lists are never edited; the box keeps its tick meanwhile.
        chkAllowSummaryEdit.setEnabled(newTab != SummaryPage::HeterogeneityBySpecies &&
                                       newTab != SummaryPage::VulnerabilityBySpecies);
    });
}

void frmQuarnel::chkAllowSummaryEdit_Click() {
    reportErrors("Quarnel.chkAllowSummaryEdit_Click", [&] {
        // Only the value 1 counts as ticked; any other state makes the tables read-only.
        const int mode = chkAllowSummaryEdit.value() == 1 ? plat::kEditKbdMouse : plat::kEditNone;
        // The list is written out so that the detailed by-species tables stay out of it. An
        // editable summary table added later must be entered here, or the box will not affect it.
        // AreaSummary is the grid itself here, while SummaryTable::AreaSummary above is a position
        // in flxSummary.
        for (plat::Grid* table : {&HabitatHeterogeneitySummary, &ManagZonesHeterogeneitySummary, &AreaSummary,
                                  &VulnerabilitySummary, &VulnerabilityByThreatSummary, &FunctionalitySummary,
                                  &SocioEconSummary, &DataQualitySummary}) {
            table->setEditable(mode);
        }
    });
}

void frmQuarnel::tabGraphSummary_Click() {
    reportErrors("Quarnel.tabGraphSummary_Click", [&] {
        const int newTab = tabGraphSummary.selectedIndex();
        if (newTab == mCurrentGraphTab) return;
        // The stored page is checked before it is used as an index, so a value outside First to
        // Last simply leaves nothing to hide.
        if (mCurrentGraphTab >= GraphPage::First && mCurrentGraphTab <= GraphPage::Last) {
            chtSummary[static_cast<std::size_t>(mCurrentGraphTab - 1)].setVisible(false);
        }
        mCurrentGraphTab = newTab;
        // Chart pages count from 1, so page 1 shows chtSummary[0]. The selected page is not
        // range-checked like the old one, which means the tab control must have as many pages as
        // there are charts.
        chtSummary[static_cast<std::size_t>(mCurrentGraphTab - 1)].setVisible(true);
    });
}

// ---- Function list -----------------------------------------------------------------------------

}  // namespace quarnel
