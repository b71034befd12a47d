// The main window: the form's controls and state, and every handler of their events.
#pragma once

#include <string>
#include <vector>

#include "form/main_window_form.h"

namespace quarnel {

// Receives the window's events as member calls: wireEvents stores a callback in a control, and the
// callback calls one of the handlers declared here. Table edits mostly bypass the class and go to
// free functions that take the form, so several grids have only a mouse handler below. No data
// members are declared here; the page and option last shown, which the page-switching handlers
// compare with the new choice, are kept outside this declaration. The callbacks hold a plain
// pointer to this object, so it has to stay at the same address for as long as a control can raise
// events.
class frmQuarnel : public MainWindowForm {
public:
    frmQuarnel(plat::System& system, ProjectState& state);

    // ---- Window operations ---------------------------------------------------------------------
    void Form_Load();
    void Form_Resize();
    // Cancel comes straight from the window's callback by reference, so a value written here
    // reaches the code that raised the event.
    void Form_QueryUnload(int& Cancel);

    // ---- Handlers ------------------------------------------------------------------------------
    // The edit events of the entry tables and the summary tables are wired straight to their
    // handlers in entry/ and presentation/summary_tables.h, which take the form.
    // Page navigation.
    void tabQuarnel_Click();
    void tabCriteria_Click();
    // Index is the position in optLandChar, counted from 0, and the same number picks the frame in
    // fraLandCharInfo. The two arrays must therefore keep the same order. The handler can be
    // entered again by the click that follows when it sets an option back itself.
    void optLandChar_Click(int Index);

    // Candidate Species page.
    void flxCandidateSpecies_MouseMove(int Button, int Shift, plat::Twips X, plat::Twips Y);
    void txtTotalSpecies_Change();
    void txtTotalSpecies_GotFocus();
    // KeyAscii is a reference passed on unchanged by wireBox, so changing it here changes the key
    // the caller sees. The other KeyPress handlers of text boxes are bound in the same way.
    void txtTotalSpecies_KeyPress(int& KeyAscii);
    void cmdUpdateSpecies_Click();
    void txtRemoveSpeciesIndex_Change();
    void txtRemoveSpeciesIndex_GotFocus();
    void txtRemoveSpeciesIndex_KeyPress(int& KeyAscii);
    void cmdRemoveSpecies_Click();
    // Index is the button's position in cmdSpeciesMove, counted from 0 and supplied by wireClicks.
    // Reordering that array changes which number a button sends.
    void cmdSpeciesMove_Click(int Index);

    // Parameter Specifications page: habitat types.
    void flxHabitatTypes_MouseMove(int Button, int Shift, plat::Twips X, plat::Twips Y);
    void txtTotalHabitatTypes_Change();
    void txtTotalHabitatTypes_GotFocus();
    void txtTotalHabitatTypes_KeyPress(int& KeyAscii);
    void cmdUpdateHabitatTypes_Click();
    void txtRemoveHabitatIndex_Change();
    void txtRemoveHabitatIndex_GotFocus();
    void txtRemoveHabitatIndex_KeyPress(int& KeyAscii);
    void cmdRemoveHabitatType_Click();
    void cmdHabitatMove_Click(int Index);

    // Management zones.
    void flxJurisUnits_MouseMove(int Button, int Shift, plat::Twips X, plat::Twips Y);
    void txtTotalJurisUnits_Change();
    void txtTotalJurisUnits_GotFocus();
    void txtTotalJurisUnits_KeyPress(int& KeyAscii);
    void cmdUpdateJurisUnits_Click();
    void txtRemoveJurisUnitIndex_Change();
    void txtRemoveJurisUnitIndex_GotFocus();
    void txtRemoveJurisUnitIndex_KeyPress(int& KeyAscii);
    void cmdRemoveJurisUnit_Click();
    void cmdJurisUnitMove_Click(int Index);

    // Human activities.
    void flxLandUses_MouseMove(int Button, int Shift, plat::Twips X, plat::Twips Y);
    void txtTotalLandUses_Change();
    void txtTotalLandUses_GotFocus();
    void txtTotalLandUses_KeyPress(int& KeyAscii);
    void cmdUpdateLandUses_Click();
    void txtRemoveLandUseIndex_Change();
    void txtRemoveLandUseIndex_GotFocus();
    void txtRemoveLandUseIndex_KeyPress(int& KeyAscii);
    void cmdRemoveLandUse_Click();
    void cmdLandUseMove_Click(int Index);

    // Home range definition and breakpoints.
    void optHomeRangeType_Click(int Index);
    void flxBins_MouseMove(int Button, int Shift, plat::Twips X, plat::Twips Y);
    void txtTotalBins_Change();
    void txtTotalBins_GotFocus();
    void txtTotalBins_KeyPress(int& KeyAscii);
    void cmdUpdateBins_Click();
    void txtRemoveBinIndex_Change();
    void txtRemoveBinIndex_GotFocus();
    void txtRemoveBinIndex_KeyPress(int& KeyAscii);
    void cmdRemoveBin_Click();

    // Functions.
    void flxFunctions_MouseMove(int Button, int Shift, plat::Twips X, plat::Twips Y);
    void txtTotalFunctions_Change();
    void txtTotalFunctions_GotFocus();
    void txtTotalFunctions_KeyPress(int& KeyAscii);
    void cmdUpdateFunctions_Click();
    void txtRemoveFunctionIndex_Change();
    void txtRemoveFunctionIndex_GotFocus();
    void txtRemoveFunctionIndex_KeyPress(int& KeyAscii);
    void cmdRemoveFunction_Click();
    void cmdFunctionMove_Click(int Index);

    // Selection Criteria page.
    void cbxSpeciesName_Click();
    void cbxDataQuality_Click();
    void cbxDispersalYN_Click();
    void cbxConnectivity_Click();
    void cbxDefaultBinsHR_Click();
    void cbxUserDefBinsHR_Click();
    void txtCCS_Change();
    void txtCCS_GotFocus();
    void txtCCS_KeyPress(int& KeyAscii);
    void txtContinuousHR_Change();
    void txtContinuousHR_GotFocus();
    void txtContinuousHR_KeyPress(int& KeyAscii);
    void txtPropOccupied_Change();
    void txtPropOccupied_GotFocus();
    void txtPropOccupied_KeyPress(int& KeyAscii);
    // X and Y are in twips, of which 1440 make an inch, so an X of 720 is half an inch and not 720
    // pixels.
    void flxHabitatHetero_MouseMove(int Button, int Shift, plat::Twips X, plat::Twips Y);
    void flxJurisUnitHetero_MouseMove(int Button, int Shift, plat::Twips X, plat::Twips Y);
    void flxLandUsesVulnerability_MouseMove(int Button, int Shift, plat::Twips X, plat::Twips Y);
    void flxFunctionality_MouseMove(int Button, int Shift, plat::Twips X, plat::Twips Y);
    void flxSocioEcon_MouseMove(int Button, int Shift, plat::Twips X, plat::Twips Y);

    // Summary Tables page.
    void tabCriteriaSummary_Click();
    // Sets the edit mode of the summary tables together, whether they are on view or not, so a
    // change of sub-page does not have to set it again.
    void chkAllowSummaryEdit_Click();

    // Summary Graphs page.
    void tabGraphSummary_Click();

    // Aggregate Scores page.
    void optScoreDisplay_Click(int Index);
    void chkShowGraphs_Click();
    void chkShowAggregateScore_Click();
    // Index comes before the mouse arguments and tells which grid of flxScoresSort was hit,
    // counted from 0. The first three parameters are plain ints, so a caller that mixes up their
    // order still compiles.
    void flxScoresSort_MouseDown(int Index, int Button, int Shift, plat::Twips X, plat::Twips Y);
    void flxScoresSort_MouseMove(int Index, int Button, int Shift, plat::Twips X, plat::Twips Y);

    // Complementarity page.
    void cmdComplement_Click();
    void cmdExportResults_Click();
    void optCompResults_Click(int Index);
    void txtErrorMargin_Change();
    void txtErrorMargin_GotFocus();
    void txtErrorMargin_KeyPress(int& KeyAscii);
    void txtThreatRep_Change();
    void txtThreatRep_GotFocus();
    void txtThreatRep_KeyPress(int& KeyAscii);
    void txtCCSRep_Change();
    void txtCCSRep_GotFocus();
    void txtCCSRep_KeyPress(int& KeyAscii);
    void flxCompResults_MouseMove(int Index, int Button, int Shift, plat::Twips X, plat::Twips Y);
    // There is no Index here because flxKTSuite is bound as a single grid through wireMouseMove,
    // unlike flxCompResults, an array bound through wireIndexedMouse.
    void flxKTSuite_MouseMove(int Button, int Shift, plat::Twips X, plat::Twips Y);

    // Menus.
    void mnuNewProject_Click();
    void mnuOpenProject_Click();
    void mnuSaveProject_Click();
    void mnuExit_Click();
    void mnuImportData_Click();
    void mnuExportData_Click();
    void mnuSaveGraph_Click();
    void mnuCopyGraph_Click();
    void mnuPrintGraph_Click();

private:
    // Designed captions, item lists, sizes and positions that the layout leaves alone.
    void designControls();
    void buildMenus();
    // Connects every control event to its handler; the only place that does.
    void wireEvents();

    void setUpSummaryChart(int k);
    void setUpScoreChart(int k);
    // Shows exactly the summary tables of a sub-page of the Summary Tables page (1 to 9).
    void showSummaryTables(int subPage, bool visible);
};

}  // namespace quarnel
