// Helpers of the data-entry tests: driving the list panels as a person does, and printing tables.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/main_window.h"
#include "form/project_state.h"
#include "platform/headless.h"
#include "support/main_window_fixture.h"

namespace quarnel::testing {

// One row of a table as "a|b|c".
inline std::string rowText(const plat::Grid& grid, int r) {
    std::string s;
    for (int c = 0; c < grid.cols(); ++c) {
        if (c) s += '|';
        s += grid.text(r, c);
    }
    return s;
}

// Columns c1 to c2 (the last when -1) of one row as "a|b|c".
inline std::string rowTextFrom(const plat::Grid& grid, int r, int c1, int c2 = -1) {
    if (c2 < 0) c2 = grid.cols() - 1;
    std::string s;
    for (int c = c1; c <= c2; ++c) {
        if (c > c1) s += '|';
        s += grid.text(r, c);
    }
    return s;
}

// The data rows of a table, one string each.
inline std::vector<std::string> dataRows(const plat::Grid& grid) {
    std::vector<std::string> rows;
    for (int r = 1; r < grid.rows(); ++r) rows.push_back(rowText(grid, r));
    return rows;
}

// Every row, header included.
inline std::vector<std::string> allRows(const plat::Grid& grid) {
    std::vector<std::string> rows;
    for (int r = 0; r < grid.rows(); ++r) rows.push_back(rowText(grid, r));
    return rows;
}

// The panels, pressed as a person presses them.
inline void press(plat::TextBox& box, plat::CommandButton& button, int n) {
    box.userSetText(std::to_string(n));
    button.userClick();
}
inline void AddSpecies(frmQuarnel& f, int n) {
    press(f.txtTotalSpecies, f.cmdUpdateSpecies, n);
}
inline void AddHabitats(frmQuarnel& f, int n) {
    press(f.txtTotalHabitatTypes, f.cmdUpdateHabitatTypes, n);
}
inline void AddZones(frmQuarnel& f, int n) {
    press(f.txtTotalJurisUnits, f.cmdUpdateJurisUnits, n);
}
inline void AddActivities(frmQuarnel& f, int n) {
    press(f.txtTotalLandUses, f.cmdUpdateLandUses, n);
}
inline void AddFunctions(frmQuarnel& f, int n) {
    press(f.txtTotalFunctions, f.cmdUpdateFunctions, n);
}
inline void addBins(frmQuarnel& f, int n) {
    press(f.txtTotalBins, f.cmdUpdateBins, n);
}
inline void removeSpeciesNo(frmQuarnel& f, int i) {
    press(f.txtRemoveSpeciesIndex, f.cmdRemoveSpecies, i);
}
inline void removeHabitatNo(frmQuarnel& f, int i) {
    press(f.txtRemoveHabitatIndex, f.cmdRemoveHabitatType, i);
}
inline void removeZoneNo(frmQuarnel& f, int i) {
    press(f.txtRemoveJurisUnitIndex, f.cmdRemoveJurisUnit, i);
}
inline void removeActivityNo(frmQuarnel& f, int i) {
    press(f.txtRemoveLandUseIndex, f.cmdRemoveLandUse, i);
}
inline void removeFunctionNo(frmQuarnel& f, int i) {
    press(f.txtRemoveFunctionIndex, f.cmdRemoveFunction, i);
}
inline void removeBinNo(frmQuarnel& f, int i) {
    press(f.txtRemoveBinIndex, f.cmdRemoveBin, i);
}

// Names a list's rows from `first` on: prefix + number ("Sp1", "Sp2" ...), through the list as
// the program writes it.
inline void nameRows(plat::Grid& list, const std::string& prefix, int first = 1) {
    for (int r = first; r < list.rows(); ++r) list.setText(r, 1, prefix + std::to_string(r));
}

// A person's edit of one cell: open, type the text, commit. False when the cell refused it.
inline bool typeInto(plat::Grid& grid, int r, int c, const std::string& text) {
    if (!grid.userBeginEdit(r, c)) return false;
    grid.userSetEditText(text);
    return grid.userCommitEdit();
}

// A second loaded window beside the fixture's, with its own platform and project.
struct SecondWindow {
    SecondWindow() : f(std::make_unique<frmQuarnel>(sys, g)) { f->window.show(); }
    plat::HeadlessSystem sys;
    ProjectState g;
    std::unique_ptr<frmQuarnel> f;
};

}  // namespace quarnel::testing
