// Handlers of the entry lists, their panels and the per-species views.
#include <string>

#include "app/main_window.h"
#include "common/error_report.h"
#include "common/general_utilities.h"
#include "common/validation_utilities.h"
#include "entry/edit_rules.h"
#include "entry/entry_removal.h"
#include "entry/entry_tables.h"
#include "entry/entry_tooltips.h"
#include "entry/function_list.h"
#include "entry/home_range.h"
#include "entry/list_growth.h"
#include "entry/row_moves.h"
#include "entry/write_through.h"
#include "platform/numbers.h"
#include "tables/flex_grid_utilities.h"

namespace quarnel {

namespace {

constexpr const char* kMaxNewItems = "1000";
constexpr const char* kDefaultLevelOfUse = "2";

// A panel's number box keeps a whole number from 0 to `maximum`, written without leading zeros.
// The write-back raises the change once more, which then finds nothing to change.
void NumberBox_Change(frmQuarnel& f, plat::TextBox& box, const std::string& word,
                      const std::string& maximum) {
    CheckTotal(f.sys, box, word, "0", maximum, "0");
    box.setText(std::to_string(plat::toLong(box.text())));
}

// The row-number box of a Remove button is bounded by the list's last row.
std::string LastRowNumber(const plat::Grid& list) {
    return std::to_string(list.rows() - 1);
}

int BoxNumber(const plat::TextBox& box) {
    return plat::toLong(box.text());
}

// Appends n rows to a list of landscape units, the new ones requiring the default level of use.
int AddUnits(plat::Grid& list, plat::TextBox& box, int& count) {
    const int n = BoxNumber(box);
    const int old = count;
    UpdateFlexGrid(list, n, count, true);
    for (int r = old + 1; r <= count; ++r) list.setText(r, UnitListCol::LevelOfUse, kDefaultLevelOfUse);
    return n;
}

}  // namespace

// ---- Candidate Species page -------------------------------------------------------------------

void frmQuarnel::flxCandidateSpecies_CellChanged(int Row, int Col) {
    quarnel::flxCandidateSpecies_CellChanged(*this, Row, Col);
}
void frmQuarnel::flxCandidateSpecies_KeyPressEdit(int Row, int Col, int& KeyAscii) {
    quarnel::flxCandidateSpecies_KeyPressEdit(*this, Row, Col, KeyAscii);
}
void frmQuarnel::flxCandidateSpecies_ValidateEdit(int Row, int Col, bool& Cancel) {
    quarnel::flxCandidateSpecies_ValidateEdit(*this, Row, Col, Cancel);
}
void frmQuarnel::flxCandidateSpecies_MouseMove(int, int, plat::Twips, plat::Twips) {
    ShowEntryTableTip(*this, EntryTable::CandidateSpecies);
}

void frmQuarnel::txtTotalSpecies_Change() {
    reportErrors("Quarnel.txtTotalSpecies_Change",
                 [&] { NumberBox_Change(*this, txtTotalSpecies, "species", kMaxNewItems); });
}
void frmQuarnel::txtTotalSpecies_GotFocus() {
    reportErrors("Quarnel.txtTotalSpecies_GotFocus", [&] { SelectAllText(txtTotalSpecies); });
}
void frmQuarnel::txtTotalSpecies_KeyPress(int& KeyAscii) {
    reportErrors("Quarnel.txtTotalSpecies_KeyPress", [&] { KeyAscii = ValidateSimpleNumber(sys, KeyAscii); });
}
void frmQuarnel::cmdUpdateSpecies_Click() {
    reportErrors("Quarnel.cmdUpdateSpecies_Click", [&] {
        const int n = BoxNumber(txtTotalSpecies);
        ListSizes after = CurrentListSizes(*this);
        after.species += n;
        if (!GrowthFits(*this, after)) return;
        const int old = g.gNumSpecies;
        UpdateFlexGrid(flxCandidateSpecies, n, g.gNumSpecies, true);
        UpdateOtherSpeciesFlexGrids(*this, n, old);
    });
}

void frmQuarnel::txtRemoveSpeciesIndex_Change() {
    reportErrors("Quarnel.txtRemoveSpeciesIndex_Change", [&] {
        NumberBox_Change(*this, txtRemoveSpeciesIndex, "remove species index",
                         LastRowNumber(flxCandidateSpecies));
    });
}
void frmQuarnel::txtRemoveSpeciesIndex_GotFocus() {
    reportErrors("Quarnel.txtRemoveSpeciesIndex_GotFocus", [&] { SelectAllText(txtRemoveSpeciesIndex); });
}
void frmQuarnel::txtRemoveSpeciesIndex_KeyPress(int& KeyAscii) {
    reportErrors("Quarnel.txtRemoveSpeciesIndex_KeyPress",
                 [&] { KeyAscii = ValidateSimpleNumber(sys, KeyAscii); });
}
void frmQuarnel::cmdRemoveSpecies_Click() {
    reportErrors("Quarnel.cmdRemoveSpecies_Click",
                 [&] { RemoveSpecies(*this, BoxNumber(txtRemoveSpeciesIndex)); });
}
void frmQuarnel::cmdSpeciesMove_Click(int Index) {
    MoveEntry(*this, MovableList::Species, Index);
}

// ---- Habitat types ----------------------------------------------------------------------------

void frmQuarnel::flxHabitatTypes_BeforeEdit(int Row, int Col, bool& Cancel) {
    quarnel::flxHabitatTypes_BeforeEdit(*this, Row, Col, Cancel);
}
void frmQuarnel::flxHabitatTypes_KeyPressEdit(int Row, int Col, int& KeyAscii) {
    quarnel::flxHabitatTypes_KeyPressEdit(*this, Row, Col, KeyAscii);
}
void frmQuarnel::flxHabitatTypes_ValidateEdit(int Row, int Col, bool& Cancel) {
    quarnel::flxHabitatTypes_ValidateEdit(*this, Row, Col, Cancel);
}
void frmQuarnel::flxHabitatTypes_CellChanged(int Row, int Col) {
    quarnel::flxHabitatTypes_CellChanged(*this, Row, Col);
}
void frmQuarnel::flxHabitatTypes_MouseMove(int, int, plat::Twips, plat::Twips) {
    ShowEntryTableTip(*this, EntryTable::HabitatTypes);
}

void frmQuarnel::txtTotalHabitatTypes_Change() {
    reportErrors("Quarnel.txtTotalHabitatTypes_Change",
                 [&] { NumberBox_Change(*this, txtTotalHabitatTypes, "habitat types", kMaxNewItems); });
}
void frmQuarnel::txtTotalHabitatTypes_GotFocus() {
    reportErrors("Quarnel.txtTotalHabitatTypes_GotFocus", [&] { SelectAllText(txtTotalHabitatTypes); });
}
void frmQuarnel::txtTotalHabitatTypes_KeyPress(int& KeyAscii) {
    reportErrors("Quarnel.txtTotalHabitatTypes_KeyPress",
                 [&] { KeyAscii = ValidateSimpleNumber(sys, KeyAscii); });
}
void frmQuarnel::cmdUpdateHabitatTypes_Click() {
    reportErrors("Quarnel.cmdUpdateHabitatTypes_Click", [&] {
        ListSizes after = CurrentListSizes(*this);
        after.habitatTypes += BoxNumber(txtTotalHabitatTypes);
        if (!GrowthFits(*this, after)) return;
        const int n = AddUnits(flxHabitatTypes, txtTotalHabitatTypes, g.gNumHabitatTypes);
        UpdateOtherHabitatFlexGrids(*this, n);
    });
}

void frmQuarnel::txtRemoveHabitatIndex_Change() {
    reportErrors("Quarnel.txtRemoveHabitatIndex_Change", [&] {
        NumberBox_Change(*this, txtRemoveHabitatIndex, "remove habitat index",
                         LastRowNumber(flxHabitatTypes));
    });
}
void frmQuarnel::txtRemoveHabitatIndex_GotFocus() {
    reportErrors("Quarnel.txtRemoveHabitatIndex_GotFocus", [&] { SelectAllText(txtRemoveHabitatIndex); });
}
void frmQuarnel::txtRemoveHabitatIndex_KeyPress(int& KeyAscii) {
    reportErrors("Quarnel.txtRemoveHabitatIndex_KeyPress",
                 [&] { KeyAscii = ValidateSimpleNumber(sys, KeyAscii); });
}
void frmQuarnel::cmdRemoveHabitatType_Click() {
    reportErrors("Quarnel.cmdRemoveHabitatType_Click",
                 [&] { RemoveHabitatType(*this, BoxNumber(txtRemoveHabitatIndex)); });
}
void frmQuarnel::cmdHabitatMove_Click(int Index) {
    MoveEntry(*this, MovableList::HabitatTypes, Index);
}

// ---- Management zones -------------------------------------------------------------------------

void frmQuarnel::flxJurisUnits_BeforeEdit(int Row, int Col, bool& Cancel) {
    quarnel::flxJurisUnits_BeforeEdit(*this, Row, Col, Cancel);
}
void frmQuarnel::flxJurisUnits_KeyPressEdit(int Row, int Col, int& KeyAscii) {
    quarnel::flxJurisUnits_KeyPressEdit(*this, Row, Col, KeyAscii);
}
void frmQuarnel::flxJurisUnits_ValidateEdit(int Row, int Col, bool& Cancel) {
    quarnel::flxJurisUnits_ValidateEdit(*this, Row, Col, Cancel);
}
void frmQuarnel::flxJurisUnits_CellChanged(int Row, int Col) {
    quarnel::flxJurisUnits_CellChanged(*this, Row, Col);
}
void frmQuarnel::flxJurisUnits_MouseMove(int, int, plat::Twips, plat::Twips) {
    ShowEntryTableTip(*this, EntryTable::JurisUnits);
}

void frmQuarnel::txtTotalJurisUnits_Change() {
    reportErrors("Quarnel.txtTotalJurisUnits_Change",
                 [&] { NumberBox_Change(*this, txtTotalJurisUnits, "management zones", kMaxNewItems); });
}
void frmQuarnel::txtTotalJurisUnits_GotFocus() {
    reportErrors("Quarnel.txtTotalJurisUnits_GotFocus", [&] { SelectAllText(txtTotalJurisUnits); });
}
void frmQuarnel::txtTotalJurisUnits_KeyPress(int& KeyAscii) {
    reportErrors("Quarnel.txtTotalJurisUnits_KeyPress",
                 [&] { KeyAscii = ValidateSimpleNumber(sys, KeyAscii); });
}
void frmQuarnel::cmdUpdateJurisUnits_Click() {
    reportErrors("Quarnel.cmdUpdateJurisUnits_Click", [&] {
        ListSizes after = CurrentListSizes(*this);
        after.jurisUnits += BoxNumber(txtTotalJurisUnits);
        if (!GrowthFits(*this, after)) return;
        const int n = AddUnits(flxJurisUnits, txtTotalJurisUnits, g.gNumJurisUnits);
        UpdateOtherJurisUnitFlexGrids(*this, n);
    });
}

void frmQuarnel::txtRemoveJurisUnitIndex_Change() {
    reportErrors("Quarnel.txtRemoveJurisUnitIndex_Change", [&] {
        NumberBox_Change(*this, txtRemoveJurisUnitIndex, "remove management zone index",
                         LastRowNumber(flxJurisUnits));
    });
}
void frmQuarnel::txtRemoveJurisUnitIndex_GotFocus() {
    reportErrors("Quarnel.txtRemoveJurisUnitIndex_GotFocus", [&] { SelectAllText(txtRemoveJurisUnitIndex); });
}
void frmQuarnel::txtRemoveJurisUnitIndex_KeyPress(int& KeyAscii) {
    reportErrors("Quarnel.txtRemoveJurisUnitIndex_KeyPress",
                 [&] { KeyAscii = ValidateSimpleNumber(sys, KeyAscii); });
}
void frmQuarnel::cmdRemoveJurisUnit_Click() {
    reportErrors("Quarnel.cmdRemoveJurisUnit_Click",
                 [&] { RemoveJurisUnit(*this, BoxNumber(txtRemoveJurisUnitIndex)); });
}
void frmQuarnel::cmdJurisUnitMove_Click(int Index) {
    MoveEntry(*this, MovableList::JurisUnits, Index);
}

// ---- Human activities -------------------------------------------------------------------------

void frmQuarnel::flxLandUses_BeforeEdit(int Row, int Col, bool& Cancel) {
    quarnel::flxLandUses_BeforeEdit(*this, Row, Col, Cancel);
}
void frmQuarnel::flxLandUses_KeyPressEdit(int Row, int Col, int& KeyAscii) {
    quarnel::flxLandUses_KeyPressEdit(*this, Row, Col, KeyAscii);
}
void frmQuarnel::flxLandUses_ValidateEdit(int Row, int Col, bool& Cancel) {
    quarnel::flxLandUses_ValidateEdit(*this, Row, Col, Cancel);
}
void frmQuarnel::flxLandUses_CellChanged(int Row, int Col) {
    quarnel::flxLandUses_CellChanged(*this, Row, Col);
}
void frmQuarnel::flxLandUses_BeforeRowColChange(int OldRow, int OldCol, int NewRow, int NewCol,
                                                bool& Cancel) {
    quarnel::flxLandUses_BeforeRowColChange(*this, OldRow, OldCol, NewRow, NewCol, Cancel);
}
void frmQuarnel::flxLandUses_MouseMove(int, int, plat::Twips, plat::Twips) {
    ShowEntryTableTip(*this, EntryTable::LandUses);
}

void frmQuarnel::txtTotalLandUses_Change() {
    reportErrors("Quarnel.txtTotalLandUses_Change",
                 [&] { NumberBox_Change(*this, txtTotalLandUses, "human activities", kMaxNewItems); });
}
void frmQuarnel::txtTotalLandUses_GotFocus() {
    reportErrors("Quarnel.txtTotalLandUses_GotFocus", [&] { SelectAllText(txtTotalLandUses); });
}
void frmQuarnel::txtTotalLandUses_KeyPress(int& KeyAscii) {
    reportErrors("Quarnel.txtTotalLandUses_KeyPress",
                 [&] { KeyAscii = ValidateSimpleNumber(sys, KeyAscii); });
}
void frmQuarnel::cmdUpdateLandUses_Click() {
    reportErrors("Quarnel.cmdUpdateLandUses_Click", [&] {
        const int n = BoxNumber(txtTotalLandUses);
        ListSizes after = CurrentListSizes(*this);
        after.landUses += n;
        if (!GrowthFits(*this, after)) return;
        UpdateFlexGrid(flxLandUses, n, g.gNumLandUses, true);
        UpdateOtherLandUseFlexGrids(*this, n);
    });
}

void frmQuarnel::txtRemoveLandUseIndex_Change() {
    reportErrors("Quarnel.txtRemoveLandUseIndex_Change", [&] {
        NumberBox_Change(*this, txtRemoveLandUseIndex, "remove human activity index",
                         LastRowNumber(flxLandUses));
    });
}
void frmQuarnel::txtRemoveLandUseIndex_GotFocus() {
    reportErrors("Quarnel.txtRemoveLandUseIndex_GotFocus", [&] { SelectAllText(txtRemoveLandUseIndex); });
}
void frmQuarnel::txtRemoveLandUseIndex_KeyPress(int& KeyAscii) {
    reportErrors("Quarnel.txtRemoveLandUseIndex_KeyPress",
                 [&] { KeyAscii = ValidateSimpleNumber(sys, KeyAscii); });
}
void frmQuarnel::cmdRemoveLandUse_Click() {
    reportErrors("Quarnel.cmdRemoveLandUse_Click",
                 [&] { RemoveLandUse(*this, BoxNumber(txtRemoveLandUseIndex)); });
}
void frmQuarnel::cmdLandUseMove_Click(int Index) {
    MoveEntry(*this, MovableList::LandUses, Index);
}

// ---- Home range definition and breakpoints ----------------------------------------------------

void frmQuarnel::optHomeRangeType_Click(int Index) {
    reportErrors("Quarnel.optHomeRangeType_Click", [&] {
        if (Index == mHomeRangeType) return;
        if (!HRDataExists(*this)) {
            mProjectChanged = true;
            UpdateHRInfo(*this, Index);
            return;
        }
        if (AskYesNo(
                sys,
                "You will lose all previously entered home range data by changing the home range type. Do "
                "you wish to proceed?",
                "Delete home range data")) {
            mProjectChanged = true;
            RemoveHRData(AreaSummary);
            UpdateHRInfo(*this, Index);
            return;
        }
        // The option of the type in force again; the click this raises finds nothing to change.
        if (mHomeRangeType >= 0 && mHomeRangeType < static_cast<int>(optHomeRangeType.size())) {
            optHomeRangeType[static_cast<std::size_t>(mHomeRangeType)].setValue(true);
        }
    });
}

void frmQuarnel::flxBins_KeyPressEdit(int Row, int Col, int& KeyAscii) {
    quarnel::flxBins_KeyPressEdit(*this, Row, Col, KeyAscii);
}
void frmQuarnel::flxBins_ValidateEdit(int Row, int Col, bool& Cancel) {
    quarnel::flxBins_ValidateEdit(*this, Row, Col, Cancel);
}
void frmQuarnel::flxBins_CellChanged(int Row, int Col) {
    quarnel::flxBins_CellChanged(*this, Row, Col);
}
void frmQuarnel::flxBins_MouseMove(int, int, plat::Twips, plat::Twips) {
    ShowEntryTableTip(*this, EntryTable::Bins);
}

void frmQuarnel::txtTotalBins_Change() {
    reportErrors("Quarnel.txtTotalBins_Change",
                 [&] { NumberBox_Change(*this, txtTotalBins, "bins", kMaxNewItems); });
}
void frmQuarnel::txtTotalBins_GotFocus() {
    reportErrors("Quarnel.txtTotalBins_GotFocus", [&] { SelectAllText(txtTotalBins); });
}
void frmQuarnel::txtTotalBins_KeyPress(int& KeyAscii) {
    reportErrors("Quarnel.txtTotalBins_KeyPress", [&] { KeyAscii = ValidateSimpleNumber(sys, KeyAscii); });
}
void frmQuarnel::cmdUpdateBins_Click() {
    reportErrors("Quarnel.cmdUpdateBins_Click", [&] {
        const int n = BoxNumber(txtTotalBins);
        ListSizes after = CurrentListSizes(*this);
        after.bins += n;
        if (!GrowthFits(*this, after)) return;
        UpdateFlexGrid(flxBins, n, g.gNumBins, true);
    });
}

void frmQuarnel::txtRemoveBinIndex_Change() {
    reportErrors("Quarnel.txtRemoveBinIndex_Change", [&] {
        NumberBox_Change(*this, txtRemoveBinIndex, "remove bin index", LastRowNumber(flxBins));
    });
}
void frmQuarnel::txtRemoveBinIndex_GotFocus() {
    reportErrors("Quarnel.txtRemoveBinIndex_GotFocus", [&] { SelectAllText(txtRemoveBinIndex); });
}
void frmQuarnel::txtRemoveBinIndex_KeyPress(int& KeyAscii) {
    reportErrors("Quarnel.txtRemoveBinIndex_KeyPress",
                 [&] { KeyAscii = ValidateSimpleNumber(sys, KeyAscii); });
}
void frmQuarnel::cmdRemoveBin_Click() {
    reportErrors("Quarnel.cmdRemoveBin_Click", [&] { RemoveBin(*this, BoxNumber(txtRemoveBinIndex)); });
}

// ---- Functions --------------------------------------------------------------------------------

void frmQuarnel::flxFunctions_KeyPressEdit(int Row, int Col, int& KeyAscii) {
    quarnel::flxFunctions_KeyPressEdit(*this, Row, Col, KeyAscii);
}
void frmQuarnel::flxFunctions_ValidateEdit(int Row, int Col, bool& Cancel) {
    quarnel::flxFunctions_ValidateEdit(*this, Row, Col, Cancel);
}
void frmQuarnel::flxFunctions_MouseMove(int, int, plat::Twips, plat::Twips) {
    ShowEntryTableTip(*this, EntryTable::Functions);
}

void frmQuarnel::txtTotalFunctions_Change() {
    reportErrors("Quarnel.txtTotalFunctions_Change",
                 [&] { NumberBox_Change(*this, txtTotalFunctions, "functions", kMaxNewItems); });
}
void frmQuarnel::txtTotalFunctions_GotFocus() {
    reportErrors("Quarnel.txtTotalFunctions_GotFocus", [&] { SelectAllText(txtTotalFunctions); });
}
void frmQuarnel::txtTotalFunctions_KeyPress(int& KeyAscii) {
    reportErrors("Quarnel.txtTotalFunctions_KeyPress",
                 [&] { KeyAscii = ValidateSimpleNumber(sys, KeyAscii); });
}
void frmQuarnel::cmdUpdateFunctions_Click() {
    reportErrors("Quarnel.cmdUpdateFunctions_Click", [&] {
        const int n = BoxNumber(txtTotalFunctions);
        ListSizes after = CurrentListSizes(*this);
        after.functions += n;
        if (!GrowthFits(*this, after)) return;
        UpdateFlexGrid(flxFunctions, n, g.gNumFunctions, true);
        UpdateOtherFunctionFlexGrids(*this, n);
    });
}

void frmQuarnel::txtRemoveFunctionIndex_Change() {
    reportErrors("Quarnel.txtRemoveFunctionIndex_Change", [&] {
        NumberBox_Change(*this, txtRemoveFunctionIndex, "remove function index", LastRowNumber(flxFunctions));
    });
}
void frmQuarnel::txtRemoveFunctionIndex_GotFocus() {
    reportErrors("Quarnel.txtRemoveFunctionIndex_GotFocus", [&] { SelectAllText(txtRemoveFunctionIndex); });
}
void frmQuarnel::txtRemoveFunctionIndex_KeyPress(int& KeyAscii) {
    reportErrors("Quarnel.txtRemoveFunctionIndex_KeyPress",
                 [&] { KeyAscii = ValidateSimpleNumber(sys, KeyAscii); });
}
void frmQuarnel::cmdRemoveFunction_Click() {
    reportErrors("Quarnel.cmdRemoveFunction_Click",
                 [&] { RemoveFunction(*this, BoxNumber(txtRemoveFunctionIndex)); });
}
void frmQuarnel::cmdFunctionMove_Click(int Index) {
    MoveEntry(*this, MovableList::Functions, Index);
}

// ---- Per-species views of the Selection Criteria page -----------------------------------------

void frmQuarnel::flxHabitatHetero_BeforeEdit(int Row, int Col, bool& Cancel) {
    quarnel::flxHabitatHetero_BeforeEdit(*this, Row, Col, Cancel);
}
void frmQuarnel::flxHabitatHetero_AfterEdit(int Row, int Col) {
    quarnel::flxHabitatHetero_AfterEdit(*this, Row, Col);
}
void frmQuarnel::flxHabitatHetero_MouseMove(int, int, plat::Twips, plat::Twips) {
    ShowEntryTableTip(*this, EntryTable::HabitatHetero);
}
void frmQuarnel::flxJurisUnitHetero_BeforeEdit(int Row, int Col, bool& Cancel) {
    quarnel::flxJurisUnitHetero_BeforeEdit(*this, Row, Col, Cancel);
}
void frmQuarnel::flxJurisUnitHetero_AfterEdit(int Row, int Col) {
    quarnel::flxJurisUnitHetero_AfterEdit(*this, Row, Col);
}
void frmQuarnel::flxJurisUnitHetero_MouseMove(int, int, plat::Twips, plat::Twips) {
    ShowEntryTableTip(*this, EntryTable::JurisUnitHetero);
}
void frmQuarnel::flxLandUsesVulnerability_BeforeEdit(int Row, int Col, bool& Cancel) {
    quarnel::flxLandUsesVulnerability_BeforeEdit(*this, Row, Col, Cancel);
}
void frmQuarnel::flxLandUsesVulnerability_CellChanged(int Row, int Col) {
    quarnel::flxLandUsesVulnerability_CellChanged(*this, Row, Col);
}
void frmQuarnel::flxLandUsesVulnerability_BeforeRowColChange(int OldRow, int OldCol, int NewRow, int NewCol,
                                                             bool& Cancel) {
    quarnel::flxLandUsesVulnerability_BeforeRowColChange(*this, OldRow, OldCol, NewRow, NewCol, Cancel);
}
void frmQuarnel::flxLandUsesVulnerability_MouseMove(int, int, plat::Twips, plat::Twips) {
    ShowEntryTableTip(*this, EntryTable::LandUsesVulnerability);
}
void frmQuarnel::flxFunctionality_BeforeEdit(int Row, int Col, bool& Cancel) {
    quarnel::flxFunctionality_BeforeEdit(*this, Row, Col, Cancel);
}
void frmQuarnel::flxFunctionality_CellChanged(int Row, int Col) {
    quarnel::flxFunctionality_CellChanged(*this, Row, Col);
}
void frmQuarnel::flxFunctionality_MouseMove(int, int, plat::Twips, plat::Twips) {
    ShowEntryTableTip(*this, EntryTable::Functionality);
}
void frmQuarnel::flxSocioEcon_BeforeEdit(int Row, int Col, bool& Cancel) {
    quarnel::flxSocioEcon_BeforeEdit(*this, Row, Col, Cancel);
}
void frmQuarnel::flxSocioEcon_CellChanged(int Row, int Col) {
    quarnel::flxSocioEcon_CellChanged(*this, Row, Col);
}
void frmQuarnel::flxSocioEcon_MouseMove(int, int, plat::Twips, plat::Twips) {
    ShowEntryTableTip(*this, EntryTable::SocioEcon);
}

}  // namespace quarnel
