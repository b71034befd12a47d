// Handlers of the entry lists, their panels and the per-species views.
#include "app/main_window.h"

namespace quarnel {

void frmQuarnel::flxCandidateSpecies_CellChanged(int, int) {}
void frmQuarnel::flxCandidateSpecies_MouseMove(int, int, plat::Twips, plat::Twips) {}
void frmQuarnel::txtTotalSpecies_Change() {}
void frmQuarnel::txtTotalSpecies_GotFocus() {}
void frmQuarnel::txtTotalSpecies_KeyPress(int&) {}
void frmQuarnel::cmdUpdateSpecies_Click() {}
void frmQuarnel::txtRemoveSpeciesIndex_Change() {}
void frmQuarnel::txtRemoveSpeciesIndex_GotFocus() {}
void frmQuarnel::txtRemoveSpeciesIndex_KeyPress(int&) {}
void frmQuarnel::cmdRemoveSpecies_Click() {}
void frmQuarnel::cmdSpeciesMove_Click(int) {}
void frmQuarnel::flxHabitatTypes_BeforeEdit(int, int, bool&) {}
void frmQuarnel::flxHabitatTypes_KeyPressEdit(int, int, int&) {}
void frmQuarnel::flxHabitatTypes_ValidateEdit(int, int, bool&) {}
void frmQuarnel::flxHabitatTypes_CellChanged(int, int) {}
void frmQuarnel::flxHabitatTypes_MouseMove(int, int, plat::Twips, plat::Twips) {}
void frmQuarnel::txtTotalHabitatTypes_Change() {}
void frmQuarnel::txtTotalHabitatTypes_GotFocus() {}
void frmQuarnel::txtTotalHabitatTypes_KeyPress(int&) {}
void frmQuarnel::cmdUpdateHabitatTypes_Click() {}
void frmQuarnel::txtRemoveHabitatIndex_Change() {}
void frmQuarnel::txtRemoveHabitatIndex_GotFocus() {}
void frmQuarnel::txtRemoveHabitatIndex_KeyPress(int&) {}
void frmQuarnel::cmdRemoveHabitatType_Click() {}
void frmQuarnel::cmdHabitatMove_Click(int) {}
void frmQuarnel::flxJurisUnits_BeforeEdit(int, int, bool&) {}
void frmQuarnel::flxJurisUnits_KeyPressEdit(int, int, int&) {}
void frmQuarnel::flxJurisUnits_ValidateEdit(int, int, bool&) {}
void frmQuarnel::flxJurisUnits_CellChanged(int, int) {}
void frmQuarnel::flxJurisUnits_MouseMove(int, int, plat::Twips, plat::Twips) {}
void frmQuarnel::txtTotalJurisUnits_Change() {}
void frmQuarnel::txtTotalJurisUnits_GotFocus() {}
void frmQuarnel::txtTotalJurisUnits_KeyPress(int&) {}
void frmQuarnel::cmdUpdateJurisUnits_Click() {}
void frmQuarnel::txtRemoveJurisUnitIndex_Change() {}
void frmQuarnel::txtRemoveJurisUnitIndex_GotFocus() {}
void frmQuarnel::txtRemoveJurisUnitIndex_KeyPress(int&) {}
void frmQuarnel::cmdRemoveJurisUnit_Click() {}
void frmQuarnel::cmdJurisUnitMove_Click(int) {}
void frmQuarnel::flxLandUses_BeforeEdit(int, int, bool&) {}
void frmQuarnel::flxLandUses_KeyPressEdit(int, int, int&) {}
void frmQuarnel::flxLandUses_ValidateEdit(int, int, bool&) {}
void frmQuarnel::flxLandUses_CellChanged(int, int) {}
void frmQuarnel::flxLandUses_BeforeRowColChange(int, int, int, int, bool&) {}
void frmQuarnel::flxLandUses_MouseMove(int, int, plat::Twips, plat::Twips) {}
void frmQuarnel::txtTotalLandUses_Change() {}
void frmQuarnel::txtTotalLandUses_GotFocus() {}
void frmQuarnel::txtTotalLandUses_KeyPress(int&) {}
void frmQuarnel::cmdUpdateLandUses_Click() {}
void frmQuarnel::txtRemoveLandUseIndex_Change() {}
void frmQuarnel::txtRemoveLandUseIndex_GotFocus() {}
void frmQuarnel::txtRemoveLandUseIndex_KeyPress(int&) {}
void frmQuarnel::cmdRemoveLandUse_Click() {}
void frmQuarnel::cmdLandUseMove_Click(int) {}
void frmQuarnel::optHomeRangeType_Click(int) {}
void frmQuarnel::flxBins_KeyPressEdit(int, int, int&) {}
void frmQuarnel::flxBins_CellChanged(int, int) {}
void frmQuarnel::flxBins_MouseMove(int, int, plat::Twips, plat::Twips) {}
void frmQuarnel::txtTotalBins_Change() {}
void frmQuarnel::txtTotalBins_GotFocus() {}
void frmQuarnel::txtTotalBins_KeyPress(int&) {}
void frmQuarnel::cmdUpdateBins_Click() {}
void frmQuarnel::txtRemoveBinIndex_Change() {}
void frmQuarnel::txtRemoveBinIndex_GotFocus() {}
void frmQuarnel::txtRemoveBinIndex_KeyPress(int&) {}
void frmQuarnel::cmdRemoveBin_Click() {}
void frmQuarnel::flxFunctions_MouseMove(int, int, plat::Twips, plat::Twips) {}
void frmQuarnel::txtTotalFunctions_Change() {}
void frmQuarnel::txtTotalFunctions_GotFocus() {}
void frmQuarnel::txtTotalFunctions_KeyPress(int&) {}
void frmQuarnel::cmdUpdateFunctions_Click() {}
void frmQuarnel::txtRemoveFunctionIndex_Change() {}
void frmQuarnel::txtRemoveFunctionIndex_GotFocus() {}
void frmQuarnel::txtRemoveFunctionIndex_KeyPress(int&) {}
void frmQuarnel::cmdRemoveFunction_Click() {}
void frmQuarnel::cmdFunctionMove_Click(int) {}
void frmQuarnel::flxHabitatHetero_BeforeEdit(int, int, bool&) {}
void frmQuarnel::flxHabitatHetero_AfterEdit(int, int) {}
void frmQuarnel::flxHabitatHetero_MouseMove(int, int, plat::Twips, plat::Twips) {}
void frmQuarnel::flxJurisUnitHetero_BeforeEdit(int, int, bool&) {}
void frmQuarnel::flxJurisUnitHetero_AfterEdit(int, int) {}
void frmQuarnel::flxJurisUnitHetero_MouseMove(int, int, plat::Twips, plat::Twips) {}
void frmQuarnel::flxLandUsesVulnerability_BeforeEdit(int, int, bool&) {}
void frmQuarnel::flxLandUsesVulnerability_CellChanged(int, int) {}
void frmQuarnel::flxLandUsesVulnerability_BeforeRowColChange(int, int, int, int, bool&) {}
void frmQuarnel::flxLandUsesVulnerability_MouseMove(int, int, plat::Twips, plat::Twips) {}
void frmQuarnel::flxFunctionality_BeforeEdit(int, int, bool&) {}
void frmQuarnel::flxFunctionality_CellChanged(int, int) {}
void frmQuarnel::flxFunctionality_MouseMove(int, int, plat::Twips, plat::Twips) {}
void frmQuarnel::flxSocioEcon_BeforeEdit(int, int, bool&) {}
void frmQuarnel::flxSocioEcon_CellChanged(int, int) {}
void frmQuarnel::flxSocioEcon_MouseMove(int, int, plat::Twips, plat::Twips) {}

}  // namespace quarnel
