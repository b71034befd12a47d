// Handlers of the entry lists, their panels and the per-species views.
#include <string>

#include "app/main_window.h"
#include "common/error_report.h"
#include "common/general_utilities.h"
#include "common/validation_utilities.h"
#include "entry/entry_removal.h"
#include "entry/entry_tables.h"
#include "entry/entry_tooltips.h"
#include "entry/function_list.h"
#include "entry/home_range.h"
#include "entry/list_growth.h"
#include "entry/row_moves.h"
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

void frmQuarnel::flxHabitatHetero_MouseMove(int, int, plat::Twips, plat::Twips) {
    ShowEntryTableTip(*this, EntryTable::HabitatHetero);
}
void frmQuarnel::flxJurisUnitHetero_MouseMove(int, int, plat::Twips, plat::Twips) {
    ShowEntryTableTip(*this, EntryTable::JurisUnitHetero);
}
void frmQuarnel::flxLandUsesVulnerability_MouseMove(int, int, plat::Twips, plat::Twips) {
    ShowEntryTableTip(*this, EntryTable::LandUsesVulnerability);
}
void frmQuarnel::flxFunctionality_MouseMove(int, int, plat::Twips, plat::Twips) {
    ShowEntryTableTip(*this, EntryTable::Functionality);
}
void frmQuarnel::flxSocioEcon_MouseMove(int, int, plat::Twips, plat::Twips) {
    ShowEntryTableTip(*this, EntryTable::SocioEcon);
}

}  // namespace quarnel
