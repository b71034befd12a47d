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
#include "entry/project_change.h"
#include "entry/row_moves.h"
#include "platform/numbers.h"
#include "tables/flex_grid_utilities.h"
#include "tables/project_facts.h"

namespace quarnel {

namespace {

// Kept as text because addUnits writes it straight into grid cells.
constexpr const char* kDefaultLevelOfUse = "2";

// A panel's number box keeps a whole number from 0 to `maximum`, written without leading zeros.
// The write-back raises the change once more, which then finds nothing to change.
void numberBoxChange(frmQuarnel& f, plat::TextBox& box, const std::string& word, const std::string& maximum) {
    // The range check comes first, so that the conversion below finds a number to read. With a
    // maximum of 20, an empty box becomes "0", "35" becomes "20", a text that is no number is
    // reset to "0" with a message, and "007" passes as it is.
    CheckTotal(f.sys, box, word, "0", maximum, "0");
    // Turns "007" into "7". A second pass formats "7" as "7" again, which is what ends the nested
    // changes.
    box.setText(plat::formatLong(plat::toLong(box.text())));
}

// The count box of an Update button is bounded by what one press adds.
std::string maxNewItems() {
    // This limits one press only; the size the list would reach is put to growthFits by the Update
    // handlers.
    return plat::formatLong(kMaxNewItems);
}

// The row-number box of a Remove button is bounded by the list's last row.
std::string lastRowNumber(const plat::Grid& list) {
    // Row 0 is the header, so a list of 4 entries has 5 rows and gives "4", and a list without
    // entries gives "0".
    return plat::formatLong(list.rows() - 1);
}

// Relies on the box's change handler having left a whole number in the box, and makes no check of
// its own.
int boxNumber(const plat::TextBox& box) {
    return plat::toLong(box.text());
}

// One press's growth of a list by n rows: taken back whole, with a message, when memory runs out;
// once in place, the new rows, empty as they are, change what a save writes.
template <class Grow>
void growList(frmQuarnel& f, const char* list, int n, Grow&& grow) {
    // The grow step must hold the whole change, the list together with the tables that depend on
    // it. Rows added outside it would not be taken back with the rest, and the tables would no
    // longer match the list.
    if (!changeWithinMemory(f, grow)) {
        tellGrowthOutOfMemory(f, list, n);
    } else if (n > 0) {
        // A press with 0 in the box takes the same path but adds no row, so it does not mark the
        // project as changed.
        f.mProjectChanged = true;
    }
}

// Appends n rows to a list of landscape units, the new ones requiring the default level of use.
void addUnits(plat::Grid& list, int n, int& count) {
    // Remembered before the call, because UpdateFlexGrid raises count through the reference. With
    // 3 units and n = 2, old is 3 and count becomes 5, so rows 4 and 5 get the default while rows
    // 1 to 3 keep what the user chose.
    const int old = count;
    UpdateFlexGrid(list, n, count, true);
    for (int r = old + 1; r <= count; ++r) list.setText(r, UnitListCol::LevelOfUse, kDefaultLevelOfUse);
}

}  // namespace

// ---- Candidate Species page -------------------------------------------------------------------

void frmQuarnel::flxCandidateSpecies_MouseMove(int, int, plat::Twips, plat::Twips) {
    // The pointer arguments are not passed on: the tip call gets the form and the table's
    // EntryTable value. The other MouseMove handlers below work the same way.
    showEntryTableTip(*this, EntryTable::CandidateSpecies);
}

void frmQuarnel::txtTotalSpecies_Change() {
    // Runs for texts set by code as well as for typing, so numberBoxChange re-enters it with its
    // own writes. The word "species" goes only into the message about an invalid value.
    reportErrors("Quarnel.txtTotalSpecies_Change",
                 [&] { numberBoxChange(*this, txtTotalSpecies, "species", maxNewItems()); });
}
void frmQuarnel::txtTotalSpecies_GotFocus() {
    // With the old number selected, typing replaces it instead of adding digits to it: 5 typed
    // over a selected "0" gives "5", not "05".
    reportErrors("Quarnel.txtTotalSpecies_GotFocus", [&] { SelectAllText(txtTotalSpecies); });
}
void frmQuarnel::txtTotalSpecies_KeyPress(int& KeyAscii) {
    // Lets digits and backspace through and turns other keys into 0 with a beep. The digits of too
    // large a number pass one by one, so the bound is left to the change handler.
    reportErrors("Quarnel.txtTotalSpecies_KeyPress", [&] { KeyAscii = ValidateSimpleNumber(sys, KeyAscii); });
}
void frmQuarnel::cmdUpdateSpecies_Click() {
    reportErrors("Quarnel.cmdUpdateSpecies_Click", [&] {
        const int n = boxNumber(txtTotalSpecies);
        ListSizes after = currentListSizes(*this);
        // Only the local sizes are raised, to describe the lists as they would be: 10 species and
        // a 5 in the box ask about 15. The tables are still untouched if growthFits refuses.
        after.species += n;
        if (!growthFits(*this, after)) return;
        growList(*this, "candidate species", n, [&] {
            // Must be read before UpdateFlexGrid raises g.gNumSpecies, since
            // UpdateOtherSpeciesFlexGrids is given the count from before the growth. The main list
            // grows first and the tables that depend on it follow.
            const int old = g.gNumSpecies;
            UpdateFlexGrid(flxCandidateSpecies, n, g.gNumSpecies, true);
            UpdateOtherSpeciesFlexGrids(*this, n, old);
        });
    });
}

void frmQuarnel::txtRemoveSpeciesIndex_Change() {
    reportErrors("Quarnel.txtRemoveSpeciesIndex_Change", [&] {
        // The bound is worked out anew at each change, so it follows the list as rows come and go:
        // with 6 species an entered "8" becomes "6".
        numberBoxChange(*this, txtRemoveSpeciesIndex, "remove species index",
                        lastRowNumber(flxCandidateSpecies));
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
    // The box may hold 0, which is the header row and no entry, so RemoveSpecies can be called
    // with 0 as well. The same goes for the other Remove buttons.
    reportErrors("Quarnel.cmdRemoveSpecies_Click",
                 [&] { RemoveSpecies(*this, boxNumber(txtRemoveSpeciesIndex)); });
}
void frmQuarnel::cmdSpeciesMove_Click(int Index) {
    // Index tells the list's move buttons apart. It is passed on unread, and moveEntry gives it
    // its meaning.
    moveEntry(*this, MovableList::Species, Index);
}

// ---- Habitat types ----------------------------------------------------------------------------

void frmQuarnel::flxHabitatTypes_MouseMove(int, int, plat::Twips, plat::Twips) {
    showEntryTableTip(*this, EntryTable::HabitatTypes);
}

void frmQuarnel::txtTotalHabitatTypes_Change() {
    reportErrors("Quarnel.txtTotalHabitatTypes_Change",
                 [&] { numberBoxChange(*this, txtTotalHabitatTypes, "habitat types", maxNewItems()); });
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
        const int n = boxNumber(txtTotalHabitatTypes);
        ListSizes after = currentListSizes(*this);
        after.habitatTypes += n;
        if (!growthFits(*this, after)) return;
        growList(*this, "habitat type", n, [&] {
            // The list comes before its dependent tables. UpdateOtherHabitatFlexGrids gets only n,
            // and when it runs g.gNumHabitatTypes already counts the new rows; with the two calls
            // swapped it would meet the old count.
            addUnits(flxHabitatTypes, n, g.gNumHabitatTypes);
            UpdateOtherHabitatFlexGrids(*this, n);
        });
    });
}

void frmQuarnel::txtRemoveHabitatIndex_Change() {
    reportErrors("Quarnel.txtRemoveHabitatIndex_Change", [&] {
        numberBoxChange(*this, txtRemoveHabitatIndex, "remove habitat index", lastRowNumber(flxHabitatTypes));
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
                 [&] { RemoveHabitatType(*this, boxNumber(txtRemoveHabitatIndex)); });
}
void frmQuarnel::cmdHabitatMove_Click(int Index) {
    moveEntry(*this, MovableList::HabitatTypes, Index);
}

// ---- Management zones -------------------------------------------------------------------------

void frmQuarnel::flxJurisUnits_MouseMove(int, int, plat::Twips, plat::Twips) {
    showEntryTableTip(*this, EntryTable::JurisUnits);
}

void frmQuarnel::txtTotalJurisUnits_Change() {
    reportErrors("Quarnel.txtTotalJurisUnits_Change",
                 [&] { numberBoxChange(*this, txtTotalJurisUnits, "management zones", maxNewItems()); });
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
        const int n = boxNumber(txtTotalJurisUnits);
        ListSizes after = currentListSizes(*this);
        after.jurisUnits += n;
        if (!growthFits(*this, after)) return;
        growList(*this, "management zone", n, [&] {
            // Goes through addUnits as habitat types do, so new zones also start with the default
            // level of use and not with a blank one.
            addUnits(flxJurisUnits, n, g.gNumJurisUnits);
            UpdateOtherJurisUnitFlexGrids(*this, n);
        });
    });
}

void frmQuarnel::txtRemoveJurisUnitIndex_Change() {
    reportErrors("Quarnel.txtRemoveJurisUnitIndex_Change", [&] {
        numberBoxChange(*this, txtRemoveJurisUnitIndex, "remove management zone index",
                        lastRowNumber(flxJurisUnits));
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
                 [&] { RemoveJurisUnit(*this, boxNumber(txtRemoveJurisUnitIndex)); });
}
void frmQuarnel::cmdJurisUnitMove_Click(int Index) {
    moveEntry(*this, MovableList::JurisUnits, Index);
}

// ---- Human activities -------------------------------------------------------------------------

void frmQuarnel::flxLandUses_MouseMove(int, int, plat::Twips, plat::Twips) {
    showEntryTableTip(*this, EntryTable::LandUses);
}

void frmQuarnel::txtTotalLandUses_Change() {
    reportErrors("Quarnel.txtTotalLandUses_Change",
                 [&] { numberBoxChange(*this, txtTotalLandUses, "human activities", maxNewItems()); });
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
        const int n = boxNumber(txtTotalLandUses);
        ListSizes after = currentListSizes(*this);
        after.landUses += n;
        if (!growthFits(*this, after)) return;
        growList(*this, "human activity", n, [&] {
            // New activities get no default, unlike the landscape units. Their blank cells agree
            // with the edit rules, which accept an empty text and leave the urgency rule waiting
            // until both of its cells are filled.
            UpdateFlexGrid(flxLandUses, n, g.gNumLandUses, true);
            UpdateOtherLandUseFlexGrids(*this, n);
        });
    });
}

void frmQuarnel::txtRemoveLandUseIndex_Change() {
    reportErrors("Quarnel.txtRemoveLandUseIndex_Change", [&] {
        numberBoxChange(*this, txtRemoveLandUseIndex, "remove human activity index",
                        lastRowNumber(flxLandUses));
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
                 [&] { RemoveLandUse(*this, boxNumber(txtRemoveLandUseIndex)); });
}
void frmQuarnel::cmdLandUseMove_Click(int Index) {
    moveEntry(*this, MovableList::LandUses, Index);
}

// ---- Home range definition and breakpoints ----------------------------------------------------

void frmQuarnel::optHomeRangeType_Click(int Index) {
    reportErrors("Quarnel.optHomeRangeType_Click", [&] {
        // Choosing the type already in force is no change: it asks nothing and does not mark the
        // project as changed.
        if (Index == mHomeRangeType) return;
        // With no home range data there is nothing to lose, so the type is switched without a
        // question.
        if (!HRDataExists(*this)) {
            // Set before the switch starts, so the project counts as changed even if UpdateHRInfo
            // fails part of the way through.
            mProjectChanged = true;
            UpdateHRInfo(*this, Index);
            return;
        }
        // Any answer but Yes, closing the box included, falls through to the lines that put the
        // old option back.
        if (AskYesNo(
                sys,
                "You will lose all previously entered home range data by changing the home range type. Do "
                "you wish to proceed?",
                "Delete home range data")) {
            mProjectChanged = true;
            // The old type's data goes first, so that UpdateHRInfo starts on the new type without
            // it. The order also keeps the removal from touching what UpdateHRInfo sets up.
            RemoveHRData(AreaSummary);
            UpdateHRInfo(*this, Index);
            return;
        }
        // The option of the type in force again; the click this raises finds nothing to change.
        if (mHomeRangeType >= 0 && mHomeRangeType < static_cast<int>(optHomeRangeType.size())) {
            // Reached only for a type that has a button. Without the bounds test a negative type
            // would turn into a huge index in the cast.
            optHomeRangeType[static_cast<std::size_t>(mHomeRangeType)].setValue(true);
        }
    });
}

void frmQuarnel::flxBins_MouseMove(int, int, plat::Twips, plat::Twips) {
    showEntryTableTip(*this, EntryTable::Bins);
}

void frmQuarnel::txtTotalBins_Change() {
    reportErrors("Quarnel.txtTotalBins_Change",
                 [&] { numberBoxChange(*this, txtTotalBins, "bins", maxNewItems()); });
}
void frmQuarnel::txtTotalBins_GotFocus() {
    reportErrors("Quarnel.txtTotalBins_GotFocus", [&] { SelectAllText(txtTotalBins); });
}
void frmQuarnel::txtTotalBins_KeyPress(int& KeyAscii) {
    reportErrors("Quarnel.txtTotalBins_KeyPress", [&] { KeyAscii = ValidateSimpleNumber(sys, KeyAscii); });
}
void frmQuarnel::cmdUpdateBins_Click() {
    reportErrors("Quarnel.cmdUpdateBins_Click", [&] {
        const int n = boxNumber(txtTotalBins);
        ListSizes after = currentListSizes(*this);
        after.bins += n;
        if (!growthFits(*this, after)) return;
        // One call is the whole change, as no other table is extended with the breakpoints. Their
        // interval labels are not rebuilt here but in updateAreasAndIntervals.
        growList(*this, "breakpoint", n, [&] { UpdateFlexGrid(flxBins, n, g.gNumBins, true); });
    });
}

void frmQuarnel::txtRemoveBinIndex_Change() {
    reportErrors("Quarnel.txtRemoveBinIndex_Change", [&] {
        numberBoxChange(*this, txtRemoveBinIndex, "remove bin index", lastRowNumber(flxBins));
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
    reportErrors("Quarnel.cmdRemoveBin_Click", [&] { RemoveBin(*this, boxNumber(txtRemoveBinIndex)); });
}

// ---- Functions --------------------------------------------------------------------------------

void frmQuarnel::flxFunctions_MouseMove(int, int, plat::Twips, plat::Twips) {
    showEntryTableTip(*this, EntryTable::Functions);
}

void frmQuarnel::txtTotalFunctions_Change() {
    reportErrors("Quarnel.txtTotalFunctions_Change",
                 [&] { numberBoxChange(*this, txtTotalFunctions, "functions", maxNewItems()); });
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
        const int n = boxNumber(txtTotalFunctions);
        ListSizes after = currentListSizes(*this);
        after.functions += n;
        if (!growthFits(*this, after)) return;
        // Both calls sit in one grow step: if memory runs out in the second, the rows of the first
        // are taken back too, and the function list and its tables still cover the same functions.
        growList(*this, "function", n, [&] {
            UpdateFlexGrid(flxFunctions, n, g.gNumFunctions, true);
            UpdateOtherFunctionFlexGrids(*this, n);
        });
    });
}

void frmQuarnel::txtRemoveFunctionIndex_Change() {
    reportErrors("Quarnel.txtRemoveFunctionIndex_Change", [&] {
        // Works while the user types: with 3 functions, the "1" of "12" passes, and the "2" makes
        // the box jump to "3".
        numberBoxChange(*this, txtRemoveFunctionIndex, "remove function index", lastRowNumber(flxFunctions));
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
                 [&] { RemoveFunction(*this, boxNumber(txtRemoveFunctionIndex)); });
}
void frmQuarnel::cmdFunctionMove_Click(int Index) {
    moveEntry(*this, MovableList::Functions, Index);
}

// ---- Per-species views of the Selection Criteria page -----------------------------------------

void frmQuarnel::flxHabitatHetero_MouseMove(int, int, plat::Twips, plat::Twips) {
    // The five per-species views have only tip handlers here, with no count box or move buttons.
    // Their pick lists are set by the BeforeEdit handlers among the edit rules.
    showEntryTableTip(*this, EntryTable::HabitatHetero);
}
void frmQuarnel::flxJurisUnitHetero_MouseMove(int, int, plat::Twips, plat::Twips) {
    showEntryTableTip(*this, EntryTable::JurisUnitHetero);
}
void frmQuarnel::flxLandUsesVulnerability_MouseMove(int, int, plat::Twips, plat::Twips) {
    showEntryTableTip(*this, EntryTable::LandUsesVulnerability);
}
void frmQuarnel::flxFunctionality_MouseMove(int, int, plat::Twips, plat::Twips) {
    showEntryTableTip(*this, EntryTable::Functionality);
}
void frmQuarnel::flxSocioEcon_MouseMove(int, int, plat::Twips, plat::Twips) {
    showEntryTableTip(*this, EntryTable::SocioEcon);
}

}  // namespace quarnel
