// The unsaved-changes flag behind the save question of the Project menu: every operation that
// changes what a save would write marks the project changed, so that Exit asks before the change
// is lost; looking at the project keeps the flag as it was.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "files/project_test_support.h"
#include "files/project_writer.h"

namespace quarnel {
namespace {

constexpr const char* kExitQuestion = "Would you like to save the current project before exiting?";

// Drives a real window through the calls that stand for user input and checks two things side by
// side: the text a save would write and mProjectChanged. Each table entry starts with openFresh
// and ends with exitExpecting, which closes the window, so no entry sees what an earlier one did.
class UnsavedChangesTest : public testing::ProjectWindowTest {
protected:
    // A window of its own with the project freshly opened, nothing changed yet.
    void openFresh(const char* project) {
        // The old window goes first, because it was built on g and g is reset next. The new window
        // is then made on the cleared state.
        f.reset();
        g = ProjectState{};
        f = std::make_unique<frmQuarnel>(sys, g);
        f->window.show();
        // Opens a copy in the scratch folder, so the stored project file stays as it is for the
        // entries that follow.
        Open(scratch.copyOf(project));
        // A failed assertion in a helper leaves only the helper; the calling test goes on with its
        // next statement.
        ASSERT_FALSE(f->mProjectChanged);
    }

    // Runs the action through dispatch, as the program runs a command of its own.
    void run(const std::function<void()>& action) { sys.dispatch(action); }

    static void Type(plat::TextBox& box, int n) { box.userSetText(std::to_string(n)); }
    // Types a list number, counted from 1, and presses the list's button. The number 0 removes
    // nothing, which OperationsThatChangeNothingKeepTheFlagClear uses.
    void Remove(plat::TextBox& box, plat::CommandButton& button, int n) {
        Type(box, n);
        button.userClick();
    }
    // The box takes the number of rows to add, not the new total, so 1 grows the list by one row
    // and 0 leaves it alone.
    void Grow(plat::TextBox& box, plat::CommandButton& button) {
        Type(box, 1);
        button.userClick();
    }
    // The buttons act on the row under the cursor, so the cursor is placed first. Button 0 moves
    // the row up and button 1 moves it down.
    void Move(plat::Grid& list, std::array<plat::CommandButton, 2>& buttons, int row, int col, int index) {
        ASSERT_TRUE(list.userMoveCursor(row, col));
        buttons[static_cast<std::size_t>(index)].userClick();
    }
    // An edit has three steps, and the grid may refuse it at the start or at the commit. Either
    // refusal is reported with the grid's name and the cell, since dozens of edits share this
    // helper.
    static void Edit(plat::Grid& grid, int r, int c, const std::string& text) {
        ASSERT_TRUE(grid.userBeginEdit(r, c)) << grid.name() << " (" << r << ", " << c << ")";
        grid.userSetEditText(text);
        ASSERT_TRUE(grid.userCommitEdit()) << grid.name() << " (" << r << ", " << c << ")";
    }
    void goTo(int page) { f->tabQuarnel.userSelect(page); }
    // The summary has a warning icon when it lists fields left empty.
    void Import(const std::string& lines, plat::MsgIcon summaryIcon = plat::MsgIcon::None) {
        const std::string path = scratch.file("import.txt");
        testing::writeBytes(path, lines);
        dialogs().expectFile(path);
        // Answered No, so the first line of the file is imported as data. The three dialogs are
        // queued in the order the import shows them, and an empty file brings up all three as
        // well.
        dialogs().expectQuestion("Header Data",
                                 "Does the first row in the data file contain header information?", false);
        dialogs().expectMessage("Import summary", {}, plat::MsgResult::Ok, plat::MsgButtons::Ok, summaryIcon);
        Click(f->mnuImportData);
    }
    // Exit, with the save question answered No when it comes.
    void exitExpecting(bool question) {
        if (question) dialogs().expectQuestion("Save Project", kExitQuestion, false);
        Click(f->mnuExit);
        EXPECT_TRUE(dialogs().allAnswered()) << "Exit asked nothing";
        EXPECT_FALSE(f->window.loaded());
    }
};

// One operation with the project it starts from. The member prepare comes last and does nothing by
// default, so most entries can leave it out.
struct Change {
    const char* what;
    const char* project;
    std::function<void()> act;
    // Brings the window to where the operation is made; what it marks does not count.
    std::function<void()> prepare = [] {};
};

TEST_F(UnsavedChangesTest, EveryChangeOfWhatASaveWritesMakesExitAsk) {
    constexpr const char* filled = "filled_project.qrl";   // 3 species, 2 of each unit, 3 functions
    constexpr const char* bins = "user_bins_project.qrl";  // 3 breakpoints
    // Still null while the table below is built. The lambdas capture the pointer by reference and
    // read it only when run, after the loop has set it to that entry's new window.
    frmQuarnel* w = nullptr;
    // Entering the page writes its totals, which marks the project by itself.
    const auto summaryEditAllowed = [&] {
        // Used as a prepare step: the mark left by entering the page is cleared before the edit
        // itself is judged.
        goTo(4);
        w->chkAllowSummaryEdit.userClick();
    };
    const Change changes[] = {
        // Removal from every list, at every position.
        {"remove species 1", filled, [&] { Remove(w->txtRemoveSpeciesIndex, w->cmdRemoveSpecies, 1); }},
        {"remove species 2", filled, [&] { Remove(w->txtRemoveSpeciesIndex, w->cmdRemoveSpecies, 2); }},
        {"remove species 3, the last", filled,
         [&] { Remove(w->txtRemoveSpeciesIndex, w->cmdRemoveSpecies, 3); }},
        {"remove habitat type 1", filled,
         [&] { Remove(w->txtRemoveHabitatIndex, w->cmdRemoveHabitatType, 1); }},
        {"remove habitat type 2, the last", filled,
         [&] { Remove(w->txtRemoveHabitatIndex, w->cmdRemoveHabitatType, 2); }},
        {"remove management zone 1", filled,
         [&] { Remove(w->txtRemoveJurisUnitIndex, w->cmdRemoveJurisUnit, 1); }},
        {"remove management zone 2, the last", filled,
         [&] { Remove(w->txtRemoveJurisUnitIndex, w->cmdRemoveJurisUnit, 2); }},
        {"remove human activity 1", filled,
         [&] { Remove(w->txtRemoveLandUseIndex, w->cmdRemoveLandUse, 1); }},
        {"remove human activity 2, the last", filled,
         [&] { Remove(w->txtRemoveLandUseIndex, w->cmdRemoveLandUse, 2); }},
        {"remove function 1", filled, [&] { Remove(w->txtRemoveFunctionIndex, w->cmdRemoveFunction, 1); }},
        {"remove function 2", filled, [&] { Remove(w->txtRemoveFunctionIndex, w->cmdRemoveFunction, 2); }},
        {"remove function 3, the last", filled,
         [&] { Remove(w->txtRemoveFunctionIndex, w->cmdRemoveFunction, 3); }},
        {"remove breakpoint 1", bins, [&] { Remove(w->txtRemoveBinIndex, w->cmdRemoveBin, 1); }},
        {"remove breakpoint 2", bins, [&] { Remove(w->txtRemoveBinIndex, w->cmdRemoveBin, 2); }},
        {"remove breakpoint 3, the last", bins, [&] { Remove(w->txtRemoveBinIndex, w->cmdRemoveBin, 3); }},
        {"delete the species with blank names at the page gate", filled,
         [&] {
             // Page 2 is refused silently to no one: the prepare step blanked the name of species
             // 2, so leaving for it raises this question, and Yes deletes that species.
             dialogs().expectQuestion("Invalid value", {}, true);
             goTo(2);
         },
         [&] { Edit(w->flxCandidateSpecies, 2, 1, ""); }},

        // Row moves.
        {"move species 1 down", filled, [&] { Move(w->flxCandidateSpecies, w->cmdSpeciesMove, 1, 1, 1); }},
        {"move habitat type 2 up", filled, [&] { Move(w->flxHabitatTypes, w->cmdHabitatMove, 2, 2, 0); }},
        {"move management zone 1 down", filled,
         [&] { Move(w->flxJurisUnits, w->cmdJurisUnitMove, 1, 3, 1); }},
        {"move human activity 2 up", filled, [&] { Move(w->flxLandUses, w->cmdLandUseMove, 2, 1, 0); }},
        {"move function 3 up", filled, [&] { Move(w->flxFunctions, w->cmdFunctionMove, 3, 1, 0); }},

        // List growth.
        {"add a species", filled, [&] { Grow(w->txtTotalSpecies, w->cmdUpdateSpecies); }},
        {"add a habitat type", filled, [&] { Grow(w->txtTotalHabitatTypes, w->cmdUpdateHabitatTypes); }},
        {"add a management zone", filled, [&] { Grow(w->txtTotalJurisUnits, w->cmdUpdateJurisUnits); }},
        {"add a human activity", filled, [&] { Grow(w->txtTotalLandUses, w->cmdUpdateLandUses); }},
        {"add a breakpoint", bins, [&] { Grow(w->txtTotalBins, w->cmdUpdateBins); }},
        {"add a function", filled, [&] { Grow(w->txtTotalFunctions, w->cmdUpdateFunctions); }},

        // Import.
        {"import a species", filled, [&] { Import("Pine marten\tMartes martes\r\n"); }},
        {"import a line that fills only the row's number", filled,
         [&] { Import("1\t2\t3\t4\r\n", plat::MsgIcon::Exclamation); },
         // Without units no other table copies anything into the new species' rows.
         [&] {
             // The filled project has two units of each kind. Removing entry 1 moves the second up
             // into its place, so removing entry 1 again empties the list.
             for (int k = 0; k < 2; ++k) {
                 Remove(w->txtRemoveHabitatIndex, w->cmdRemoveHabitatType, 1);
                 Remove(w->txtRemoveJurisUnitIndex, w->cmdRemoveJurisUnit, 1);
                 Remove(w->txtRemoveLandUseIndex, w->cmdRemoveLandUse, 1);
             }
         }},

        // Entry lists, breakpoints, functions and the home-range type.
        {"rename a species", filled, [&] { Edit(w->flxCandidateSpecies, 1, 2, "Canis lupus lupus"); }},
        {"change a habitat type's area", filled, [&] { Edit(w->flxHabitatTypes, 2, 2, "31"); }},
        {"change a required level of use", filled, [&] { Edit(w->flxJurisUnits, 1, 3, "3"); }},
        {"change an urgency", filled, [&] { Edit(w->flxLandUses, 1, 2, "1"); }},
        {"change a breakpoint", bins, [&] { Edit(w->flxBins, 1, 1, "1"); }},
        {"rename a function", filled, [&] { Edit(w->flxFunctions, 3, 1, "Browsing"); }},
        {"change the home-range type", filled,
         [&] {
             // Yes lets the type change and its data go. The same click answered No is among the
             // operations that change nothing.
             dialogs().expectQuestion("Delete home range data", {}, true);
             w->optHomeRangeType[0].userClick();
         }},

        // Ratings on the Selection Criteria page.
        {"a level of use", filled,
         [&] {
             // Entering this page may stay within the operation, because it does not set the flag
             // by itself, as the viewing test shows. Only the edit can mark the project here,
             // unlike on the summary page.
             goTo(3);
             Edit(w->flxHabitatHetero, 1, 1, "1");
         }},
        {"the dispersal answer", filled,
         [&] {
             goTo(3);
             w->tabCriteria.userSelect(2);
             w->cbxDispersalYN.userSelect(2);
         }},
        {"the proportion occupied", filled,
         [&] {
             goTo(3);
             w->tabCriteria.userSelect(2);
             w->txtPropOccupied.userSetText("0.5");
         }},
        {"the home-range bin", filled,
         [&] {
             goTo(3);
             w->tabCriteria.userSelect(2);
             w->cbxDefaultBinsHR.userSelect(0);
         }},
        {"the conservation status", filled,
         [&] {
             goTo(3);
             w->tabCriteria.userSelect(3);
             w->txtCCS.userSetText("0.25");
         }},
        {"a severity", filled,
         [&] {
             goTo(3);
             w->tabCriteria.userSelect(3);
             Edit(w->flxLandUsesVulnerability, 2, 1, "3");
         }},
        {"a function rating", filled,
         [&] {
             goTo(3);
             w->tabCriteria.userSelect(4);
             Edit(w->flxFunctionality, 2, 1, "2");
         }},
        {"a socio-economic rating", filled,
         [&] {
             goTo(3);
             w->tabCriteria.userSelect(5);
             Edit(w->flxSocioEcon, 1, 1, "0");
         }},
        {"a data-quality grade", filled,
         [&] {
             // No criterion is selected first: the grade is set from the page as it opens.
             goTo(3);
             w->cbxDataQuality.userSelect(5);
         }},

        // Summary-table edits.
        {"a summary table's level of use", filled, [&] { Edit(w->HabitatHeterogeneitySummary, 2, 1, "3"); },
         summaryEditAllowed},
        {"a summary table's connectivity", filled, [&] { Edit(w->AreaSummary, 3, 2, "Y"); },
         summaryEditAllowed},
    };
    // The order matters: the preparation runs, the flag is cleared, the text is taken, and only
    // then does the operation run. Whatever the flag and the text show afterwards is due to the
    // operation alone.
    for (const Change& c : changes) {
        SCOPED_TRACE(c.what);
        openFresh(c.project);
        w = f.get();
        run(c.prepare);
        f->mProjectChanged = false;
        const std::string before = buildProjectText(*f);
        run(c.act);
        // Guards the table itself: an entry that left the saved text unchanged would prove nothing
        // about the flag.
        EXPECT_NE(buildProjectText(*f), before) << "the operation changes what a save writes";
        EXPECT_TRUE(dialogs().allAnswered());
        // Exit asks exactly while the flag is set; a missing question fails here, not later.
        const bool marked = f->mProjectChanged;
        EXPECT_TRUE(marked);
        exitExpecting(marked);
    }
}

// Like Change, but the project is fixed, the saved text must stay equal, and marked gives the flag
// expected afterwards.
struct Viewing {
    const char* what;
    std::function<void()> act;
    bool marked;  // what the flag is afterwards
    std::function<void()> prepare = [] {};
};

// Looking changes nothing a save writes; the flag follows the cells that showing writes.
TEST_F(UnsavedChangesTest, ViewingSetsTheFlagOnlyWhereItWritesCells) {
    frmQuarnel* w = nullptr;
    const Viewing views[] = {
        {"the Parameter Specifications lists",
         [&] {
             goTo(2);
             // Option 0 comes last, so each click in the sequence picks another list than the
             // click before it and the page ends on the first one.
             for (int k : {1, 2, 3, 4, 0}) w->optLandChar[static_cast<std::size_t>(k)].userClick();
             goTo(1);
         },
         false},
        {"every criterion of the species shown on Selection Criteria",
         [&] {
             goTo(3);
             // The same pattern for the criteria: 2 to 5, then back to 1.
             for (int k : {2, 3, 4, 5, 1}) w->tabCriteria.userSelect(k);
             goTo(1);
         },
         false},
        {"sorting the scores",
         [&] {
             w->flxScoresSort[0].userMouseDown(0, 2);
             w->flxScoresSort[0].userMouseDown(0, 3);
         },
         false,
         [&] {
             w->AreaSummary.setText(3, 2, "Y");  // the one value the scores lack
             goTo(6);
         }},
        // The function and socio-economic views mark the project for every cell written into
        // them, those of a species being shown included.
        {"choosing another species",
         [&] {
             // Entering the page is known from the criteria entry above to leave the flag clear,
             // so the mark expected here comes from the choice of species.
             goTo(3);
             w->cbxSpeciesName.userSelect(1);
         },
         true},
        // The use matrices are totalled in their own cells, which marks the project as every
        // summary-table cell does.
        {"entering Summary Tables", [&] { goTo(4); }, true},
    };
    for (const Viewing& v : views) {
        SCOPED_TRACE(v.what);
        openFresh("filled_project.qrl");
        w = f.get();
        run(v.prepare);
        // Clears what the preparation marked; the scores entry, for one, writes a summary cell
        // before it opens page 6.
        f->mProjectChanged = false;
        const std::string before = buildProjectText(*f);
        run(v.act);
        // Holds even where marked is true: the flag can be set while a save would write the very
        // same text, and Exit then asks all the same.
        EXPECT_EQ(buildProjectText(*f), before);
        EXPECT_EQ(f->mProjectChanged, v.marked);
        // Takes the flag as it is and not v.marked, so a wrong flag fails once, in the comparison
        // above, and the exit still runs to its end.
        exitExpecting(f->mProjectChanged);
    }
}

TEST_F(UnsavedChangesTest, OperationsThatChangeNothingKeepTheFlagClear) {
    frmQuarnel* w = nullptr;
    // Entries here have no preparation, and the loop below does not run one. It does not clear the
    // flag either: openFresh has already asserted that it is clear.
    const Change nothing[] = {
        {"remove entry 0", "filled_project.qrl",
         [&] {
             Remove(w->txtRemoveSpeciesIndex, w->cmdRemoveSpecies, 0);
             Remove(w->txtRemoveHabitatIndex, w->cmdRemoveHabitatType, 0);
             Remove(w->txtRemoveFunctionIndex, w->cmdRemoveFunction, 0);
         }},
        {"add no rows", "filled_project.qrl",
         [&] {
             // Typed directly because Grow always asks for one row. Pressing the button with 0
             // must leave the list and the flag alone.
             w->txtTotalSpecies.userSetText("0");
             w->cmdUpdateSpecies.userClick();
             w->txtTotalLandUses.userSetText("0");
             w->cmdUpdateLandUses.userClick();
         }},
        {"a row move past the end", "filled_project.qrl",
         [&] { Move(w->flxCandidateSpecies, w->cmdSpeciesMove, 3, 1, 1); }},
        {"keep the home-range type", "filled_project.qrl",
         [&] {
             // Answered No: the click on the other type is taken back, home-range data included,
             // so the text and the flag stay as they were.
             dialogs().expectQuestion("Delete home range data", {}, false);
             w->optHomeRangeType[0].userClick();
         }},
        {"import an empty file", "filled_project.qrl", [&] { Import(""); }},
    };
    for (const Change& c : nothing) {
        SCOPED_TRACE(c.what);
        openFresh(c.project);
        w = f.get();
        const std::string before = buildProjectText(*f);
        run(c.act);
        EXPECT_EQ(buildProjectText(*f), before);
        EXPECT_FALSE(f->mProjectChanged);
        // With the flag clear no question is queued, so Exit has to close the window without
        // asking.
        exitExpecting(f->mProjectChanged);
    }
}

}  // namespace
}  // namespace quarnel
