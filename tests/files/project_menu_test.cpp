// The Project menu: New, Open, Save and Exit with their questions, the shared file dialog, the
// window title and the current file; refused files and failed saves that cost nothing; and
// projects that survive a save and a reopen byte for byte.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "files/project_menu.h"
#include "files/project_test_support.h"
#include "files/project_writer.h"
#include "platform/error.h"
#include "platform/numbers.h"
#include "platform/text_file.h"
#include "support/bounded_run.h"

namespace quarnel {
namespace {

using testing::projectGolden;
using testing::readBytes;
using testing::writeBytes;

// The last words of each question tell which command asked it, so a test can tell New, Open and
// Exit apart.
constexpr const char* kSaveQuestionNew =
    "Would you like to save the current project before starting a new project?";
constexpr const char* kSaveQuestionOpen =
    "Would you like to save the current project before opening another project?";
// The close box of the window is expected to ask this same question.
constexpr const char* kSaveQuestionExit = "Would you like to save the current project before exiting?";

// Adds an edit made through the controls and a look back at the last file dialog to the shared
// window fixture. The tests queue the answers to the boxes first, in the order the boxes will
// appear, and then run the command.
class ProjectMenuTest : public testing::ProjectWindowTest {
protected:
    // An edit a user makes, which marks the project changed.
    void Edit() {
        // The number typed is how many species to add, not the new total: a project of 3 species
        // has 4 after one call, and two calls on a new project give 2.
        f->txtTotalSpecies.userSetText("1");
        f->cmdUpdateSpecies.userClick();
        // gNumSpecies already counts the added species, so it is the index of the new, last row. A
        // failed ASSERT leaves this helper only; the test that called it goes on.
        ASSERT_TRUE(f->flxCandidateSpecies.userBeginEdit(g.gNumSpecies, 1));
        f->flxCandidateSpecies.userSetEditText("Pine marten");
        ASSERT_TRUE(f->flxCandidateSpecies.userCommitEdit());
        ASSERT_TRUE(f->mProjectChanged);
    }
    // Walks backwards past message boxes and questions, so it finds the file dialog even when
    // other boxes came after it. Read the result before running another command, because it refers
    // into the history of boxes shown.
    const plat::FileRequest& lastFileRequest() {
        for (auto it = dialogs().shown().rbegin(); it != dialogs().shown().rend(); ++it) {
            if (it->kind == plat::ExpectedBox::Kind::File) return it->file;
        }
        // A reference must be returned even when nothing was found; the static empty request
        // outlives the call, and the recorded failure still fails the test.
        static const plat::FileRequest none;
        ADD_FAILURE() << "no file dialog was shown";
        return none;
    }
};

// ---- New --------------------------------------------------------------------------------------

TEST_F(ProjectMenuTest, NewWithoutChangesAsksNothingAndLeavesAnEmptyProject) {
    Open(scratch.copyOf("filled_project.qrl"));
    Click(f->mnuNewProject);
    EXPECT_EQ(g.gNumSpecies, 0);
    // A new project is not empty of everything: it starts with six functions, while the species
    // are gone.
    EXPECT_EQ(g.gNumFunctions, 6);
    EXPECT_EQ(g.gProjectFile, "");
    EXPECT_EQ(f->window.caption(), "Quarnel");
    EXPECT_EQ(f->cdgFileDialog.initDir, "");
}

// Yes leads to the save dialog, and only then is the project cleared.
TEST_F(ProjectMenuTest, NewWithChangesAnsweredYesSavesFirst) {
    Edit();
    const std::string path = scratch.file("before_new.qrl");
    dialogs().expectQuestion("Save Project", kSaveQuestionNew, true);
    dialogs().expectFile(path);
    Click(f->mnuNewProject);
    // The species is in the file although the window no longer holds it, which shows that the save
    // ran before the clearing.
    EXPECT_TRUE(testing::contains(readBytes(path), "Common Name = Pine marten\r\n"));
    EXPECT_EQ(g.gNumSpecies, 0);
    EXPECT_FALSE(f->mProjectChanged);
    EXPECT_TRUE(lastFileRequest().save);
}

// An empty file name stands for Cancel. Giving up the save also gives up New, so an unsaved
// project is not lost by changing one's mind in the second dialog.
TEST_F(ProjectMenuTest, CancelInTheSaveDialogOfNewKeepsTheProject) {
    Edit();
    dialogs().expectQuestion("Save Project", kSaveQuestionNew, true);
    dialogs().expectFile("");
    Click(f->mnuNewProject);
    EXPECT_EQ(g.gNumSpecies, 1);
    EXPECT_TRUE(f->mProjectChanged);
}

// ---- Open -------------------------------------------------------------------------------------

// The proportion hint reads the area totals and "given" flags that leaving Parameter Specifications
// derives; after Open they belong to the file read, before that page is ever left.
TEST_F(ProjectMenuTest, TheProportionHintIsRightAtOnceAfterOpen) {
    Open(scratch.copyOf("filled_project.qrl"));
    // Goes straight to page 3 without passing Parameter Specifications (page 2), so the totals in
    // the hint can come only from Open itself.
    f->tabQuarnel.userSelect(3);
    f->cbxSpeciesName.userSelect(1);  // Brown bear: Forest and South
    // The bear uses one habitat type of 120.5 out of 150.5 in all, which is 0.8007 and shown as
    // 0.801, and one zone of 15 out of 25, which is 0.6.
    EXPECT_EQ(f->lblPropOccupHint.caption(),
              "Hint: \r\nWith 1 habitat types (Area = 120.5) out of 2 (Area = 150.5) used or required the "
              "proportion of the landscape occupied according to habitats is 0.801 or less.\r\n With 1 "
              "management zones (Area = 15) out of 2 (Area = 25) used or required the proportion of the "
              "landscape occupied according to management zone is 0.6 or less.");
}

TEST_F(ProjectMenuTest, AfterNewAndOpenTheHintKnowsNothingOfTheProjectBefore) {
    // Areas given in the first project, taken in by leaving Parameter Specifications.
    Open(scratch.copyOf("filled_project.qrl"));
    // Entering page 2 and going on to page 1 leaves Parameter Specifications, the step that takes
    // in the areas.
    f->tabQuarnel.userSelect(2);
    f->tabQuarnel.userSelect(1);
    // Without the flag set here, the checks after New would hold even if New cleared nothing.
    ASSERT_TRUE(g.gHabitatAreasGiven);
    Click(f->mnuNewProject);
    EXPECT_FALSE(g.gHabitatAreasGiven);
    EXPECT_FALSE(g.gJurisUnitAreasGiven);

    Open(scratch.copyOf("user_bins_project.qrl"));
    f->tabQuarnel.userSelect(3);
    // The single habitat type covers its whole total, 8 of 8, so the limit is 1. The full caption
    // is compared, so a zone sentence or an area left over from the first project would fail the
    // test.
    EXPECT_EQ(f->lblPropOccupHint.caption(),
              "Hint: \r\nWith 1 habitat types (Area = 8) out of 1 (Area = 8) used or required the proportion "
              "of the landscape occupied according to habitats is 1 or less.");
    // The user's bins in the combo box must come from the second file too, down to the last,
    // open-ended one.
    EXPECT_EQ(f->cbxUserDefBinsHR.listCount(), 3);
    EXPECT_EQ(f->cbxUserDefBinsHR.item(2), "20+ km2");
}

// After No, the one file dialog left to answer is the open dialog, and request.save must say that
// it was not set up for saving.
TEST_F(ProjectMenuTest, OpenWithChangesAnsweredNoGoesStraightToTheOpenDialog) {
    Edit();
    const std::string path = scratch.copyOf("filled_project.qrl");
    dialogs().expectQuestion("Save Project", kSaveQuestionOpen, false);
    Open(path);
    const plat::FileRequest& request = lastFileRequest();
    EXPECT_FALSE(request.save);
    EXPECT_EQ(request.filter, "Project Files (*.qrl)|*.qrl");
    EXPECT_EQ(request.defaultExt, ".qrl");
    EXPECT_EQ(g.gProjectFile, path);
    EXPECT_EQ(f->window.caption(), "Quarnel - " + path);
    // The unsaved edit went with the old project, so the project just read starts as unchanged.
    EXPECT_FALSE(f->mProjectChanged);
    EXPECT_EQ(f->cdgFileDialog.initDir, "");
}

// No to saving does not yet throw the project away: until a file is chosen the edited project
// stays, here with its one species and its title.
TEST_F(ProjectMenuTest, CancelInTheOpenDialogChangesNothing) {
    Edit();
    dialogs().expectQuestion("Save Project", kSaveQuestionOpen, false);
    Open("");
    EXPECT_EQ(g.gNumSpecies, 1);
    EXPECT_EQ(f->flxCandidateSpecies.text(1, 1), "Pine marten");
    EXPECT_EQ(f->window.caption(), "Quarnel");
}

TEST_F(ProjectMenuTest, ARefusedFileKeepsTheCurrentProjectTitleAndFileName) {
    const std::string good = scratch.copyOf("filled_project.qrl");
    Open(good);
    // The edit makes the open project differ from its file, so putting it back by reading the file
    // again would not pass.
    Edit();
    // The text that would be saved serves as a snapshot of the whole project; comparing it later
    // covers the lists and ratings without naming each table.
    const std::string before = buildProjectText(*f);

    // A file damaged by a failed copy: a NUL byte halfway.
    std::string golden = readBytes(projectGolden("user_bins_project.qrl"));
    // Overwrites one byte and keeps the length, so the rest of the file is still valid project
    // text and the NUL alone has to cause the refusal.
    golden[golden.size() / 2] = '\0';
    const std::string bad = scratch.file("damaged.qrl");
    writeBytes(bad, golden);

    // The question comes before the file is chosen, so it is asked even though the file is then
    // refused.
    dialogs().expectQuestion("Save Project", kSaveQuestionOpen, false);
    Open(bad, "Open Project");
    const std::string& text = lastBox().prompt;
    EXPECT_TRUE(testing::contains(text, bad));
    EXPECT_TRUE(testing::contains(text, "Line "));
    EXPECT_TRUE(testing::contains(text, "not a text file"));
    EXPECT_TRUE(testing::contains(text, "The current project has not been changed."));
    EXPECT_EQ(buildProjectText(*f), before);
    EXPECT_EQ(g.gProjectFile, good);
    EXPECT_EQ(f->window.caption(), "Quarnel - " + good);
    // The edit still counts as unsaved, so the next New, Open or Exit will ask about it.
    EXPECT_TRUE(f->mProjectChanged);
}

TEST_F(ProjectMenuTest, RefusalsNameTheFileTheLineAndTheReason) {
    struct Case {
        const char* name;
        // A std::string rather than a char pointer, because the last case holds NUL bytes. Its
        // length of 5 is given outright; without it the text would end after "BM".
        std::string bytes;
        const char* shown;
    };
    const Case cases[] = {
        {"key.qrl", "Common Name = A\r\nFunctionality = 1\r\n",
         "Line 2: The key \"Functionality\" has no column number after \"Function\"."},
        {"older.qrl", "Common Name = A\r\nHabitat Type = h\r\nHeteroHabitat Population = yes\r\n",
         "Line 3: Value 1 of the \"HeteroHabitat Population\" line, \"yes\", is not a number."},
        {"empty.qrl", "", "The file is empty."},
        {"picture.qrl", std::string("BM\0\0\x10", 5), "NUL character"},
    };
    // All cases use the same window. Each refusal leaves it with the empty project it began with,
    // which the title at the end confirms.
    for (const Case& c : cases) {
        const std::string path = scratch.file(c.name);
        writeBytes(path, c.bytes);
        Open(path, "Open Project");
        EXPECT_TRUE(testing::contains(lastBox().prompt, path));
        EXPECT_TRUE(testing::contains(lastBox().prompt, c.shown));
    }
    // No file was written under this name, so this is the case of a file that is gone by the time
    // it is opened.
    Open(scratch.file("gone.qrl"), "Open Project");
    EXPECT_TRUE(testing::contains(lastBox().prompt, "The file does not exist."));
    EXPECT_EQ(f->window.caption(), "Quarnel");
}

TEST_F(ProjectMenuTest, AFailureWhileLoadingLeavesANewProjectThatStandsForNoFile) {
    const std::string first = scratch.copyOf("user_bins_project.qrl");
    Open(first);
    // A fault elsewhere in the program that a checked file still runs into.
    f->flxHabitatTypes.onCellChanged = [](int, int) { plat::raiseSubscript(); };
    // The handler set above fails at every cell change, so putting back the earlier project fails
    // as well. The last resort is a new project; the test near the end of the file, whose handler
    // fails only once, shows the step before that.
    Open(scratch.copyOf("filled_project.qrl"), "Open Project");
    EXPECT_TRUE(testing::contains(lastBox().prompt,
                                  "Loading the project failed, so a new project is shown instead."));
    EXPECT_EQ(g.gNumSpecies, 0);
    // The new project must not keep the name of either file, or the next save would propose a file
    // that it did not come from.
    EXPECT_EQ(g.gProjectFile, "");
    EXPECT_EQ(f->window.caption(), "Quarnel");
    EXPECT_FALSE(f->mProjectChanged);
    // The loading flag has to be cleared on the way out of a failed load too, or the window would
    // go on acting as if a load were running.
    EXPECT_FALSE(f->mLoadingProject);
}

TEST_F(ProjectMenuTest, OpenRefusesWhatIsNoRegularFileAtOnceAndKeepsTheProject) {
    const std::string good = scratch.copyOf("filled_project.qrl");
    Open(good);
    const std::string before = buildProjectText(*f);
    // Opening a named pipe for reading normally waits until someone opens it for writing, and
    // nobody does here, so a program that simply opened it would hang.
    ASSERT_EQ(::mkfifo(scratch.file("pipe.qrl").c_str(), 0644), 0);
    // The endless device under a name the file dialog takes as it stands.
    std::filesystem::create_symlink("/dev/zero", scratch.file("zero.qrl"));
    // The folder carries the project extension too, so that the dialog takes the name without
    // adding anything to it.
    std::filesystem::create_directory(scratch.file("folder.qrl"));
    struct Case {
        const char* what;
        std::string file;
        const char* reason;
    };
    // The pipe and the device share one reason, and the folder has its own.
    const Case cases[] = {
        {"a named pipe nobody writes to", scratch.file("pipe.qrl"),
         "It is a device or a named pipe, not a file."},
        {"an endless device", scratch.file("zero.qrl"), "It is a device or a named pipe, not a file."},
        {"a folder", scratch.file("folder.qrl"), "It is a folder, not a file."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Reading the pipe or the device could go on without end, so each case runs under a time
        // limit. The body reports through its return value and prints details to stderr instead of
        // using EXPECT.
        testing::expectEndsInTime([&] {
            Open(c.file, "Open Project");
            const std::string& text = lastBox().prompt;
            for (const std::string& failure : dialogs().failures())
                std::fprintf(stderr, "%s\n", failure.c_str());
            if (text.find(c.reason) == std::string::npos) std::fprintf(stderr, "%s\n", text.c_str());
            // All must hold at once: no unexpected box, the file and the reason named, the
            // reassurance given, and both the project and its file name unchanged.
            return dialogs().failures().empty() && text.find(c.file) != std::string::npos &&
                   text.find(c.reason) != std::string::npos &&
                   text.find("The current project has not been changed.") != std::string::npos &&
                   buildProjectText(*f) == before && g.gProjectFile == good;
        });
    }
}

// ---- Save -------------------------------------------------------------------------------------

TEST_F(ProjectMenuTest, SaveOfANewProjectAsksForANameThenProposesIt) {
    const std::string path = scratch.file("first.qrl");
    Save(path);
    EXPECT_TRUE(lastFileRequest().save);
    // A project without a file has no name to propose.
    EXPECT_EQ(lastFileRequest().fileName, "");
    EXPECT_EQ(lastFileRequest().filter, "Project Files (*.qrl)|*.qrl");
    EXPECT_EQ(g.gProjectFile, path);
    EXPECT_EQ(f->window.caption(), "Quarnel - " + path);
    // A new project saved at once must match the reference file byte for byte, so a change of the
    // defaults or of the order of lines shows here.
    EXPECT_EQ(readBytes(path), readBytes(projectGolden("new_project.qrl")));

    // The second save goes through the dialog again, now with the name from the first one filled
    // in.
    Save(path);
    EXPECT_EQ(lastFileRequest().fileName, path);
}

TEST_F(ProjectMenuTest, SaveGetsTheDefaultExtensionAndWritesTheTrimmedName) {
    // The name has no extension, so the dialog's default is added: "named" becomes "named.qrl".
    Save(scratch.file("named"));
    EXPECT_EQ(g.gProjectFile, scratch.file("named.qrl"));
    // The trailing space stays in the project's file name and in the title, but it is cut off for
    // the file on disk, which is why the last check reads the name without it.
    const std::string padded = scratch.file("padded.qrl") + " ";
    Save(padded);
    EXPECT_EQ(g.gProjectFile, padded) << "the name is kept as the dialog returned it";
    EXPECT_EQ(f->window.caption(), "Quarnel - " + padded);
    EXPECT_FALSE(readBytes(scratch.file("padded.qrl")).empty());
}

// Saving leaves the changed flag set. Tests that edit, save and then open or start another project
// must therefore queue an answer to the save question.
TEST_F(ProjectMenuTest, SaveDoesNotClearTheChangesSoNewStillAsks) {
    Edit();
    Save(scratch.file("kept.qrl"));
    EXPECT_TRUE(f->mProjectChanged);
    dialogs().expectQuestion("Save Project", kSaveQuestionNew, false);
    Click(f->mnuNewProject);
    EXPECT_EQ(f->window.caption(), "Quarnel");
}

TEST_F(ProjectMenuTest, CancelInTheSaveDialogWritesNothing) {
    Open(scratch.copyOf("filled_project.qrl"));
    const std::string title = f->window.caption();
    // A marker value: a command that runs to its end empties this folder, so finding the marker
    // afterwards shows that the cancelled command stopped before that step.
    f->cdgFileDialog.initDir = "/somewhere";
    Save("");
    EXPECT_EQ(f->window.caption(), title);
    EXPECT_EQ(f->cdgFileDialog.initDir, "/somewhere") << "a cancelled command skips its closing step";
}

// ---- Exit and other words ---------------------------------------------------------------------

TEST_F(ProjectMenuTest, ExitWithChangesAnsweredYesSavesThenEnds) {
    Edit();
    const std::string path = scratch.file("at_exit.qrl");
    dialogs().expectQuestion("Save Project", kSaveQuestionExit, true);
    // The save dialog comes second because Yes to the question starts a full save.
    dialogs().expectFile(path);
    Click(f->mnuExit);
    EXPECT_TRUE(testing::contains(readBytes(path), "Pine marten"));
    // Ending the program shows as an unloaded window; the object itself is still there to be
    // asked.
    EXPECT_FALSE(f->window.loaded());
}

TEST_F(ProjectMenuTest, ExitWhoseSaveFailsKeepsTheWindowOpen) {
    Edit();
    dialogs().expectQuestion("Save Project", kSaveQuestionExit, true);
    // The folder does not exist, so the file cannot be created and the save fails after the dialog
    // has been answered.
    dialogs().expectFile(scratch.file("no/such/folder.qrl"));
    dialogs().expectMessage("Save Project");
    Click(f->mnuExit);
    EXPECT_TRUE(testing::contains(lastBox().prompt, "No file has been changed."));
    // The failed save must stop the exit, or the edit would be lost although the user asked to
    // keep it.
    EXPECT_TRUE(f->window.loaded());
}

// ---- The window's close box ------------------------------------------------------------------

enum class CloseAnswer { NothingAsked, No, YesAndFile, YesAndCancel, YesAndFailedSave };

// One way of closing the window: whether there is something to save, how the boxes are answered,
// and whether the window should be gone afterwards.
struct CloseCase {
    const char* name;
    bool changed;
    CloseAnswer answer;
    bool closes;
};

TEST_F(ProjectMenuTest, TheCloseBoxAsksWhatExitAsks) {
    const CloseCase cases[] = {
        {"no changes", false, CloseAnswer::NothingAsked, true},
        {"answered No", true, CloseAnswer::No, true},
        {"saved", true, CloseAnswer::YesAndFile, true},
        {"cancelled in the save dialog", true, CloseAnswer::YesAndCancel, false},
        {"the save failed", true, CloseAnswer::YesAndFailedSave, false},
    };
    for (const CloseCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A window of its own for each case.
        f.reset();
        // The old window is destroyed first because it works on this state; the new window is then
        // built on a fresh one, so no case sees what an earlier one left behind.
        g = ProjectState{};
        f = std::make_unique<frmQuarnel>(sys, g);
        f->window.show();
        if (c.changed) Edit();
        // Taken after the edit, so for the cases that stay open it includes the unsaved species.
        const std::string before = buildProjectText(*f);
        // The name of the case is part of the file name, so a file written by one case cannot
        // satisfy the existence check of another.
        const std::string path = scratch.file(std::string("closing ") + c.name + ".qrl");
        switch (c.answer) {
            case CloseAnswer::NothingAsked:
                break;
            case CloseAnswer::No:
                dialogs().expectQuestion("Save Project", kSaveQuestionExit, false);
                break;
            case CloseAnswer::YesAndFile:
                dialogs().expectQuestion("Save Project", kSaveQuestionExit, true);
                dialogs().expectFile(path);
                break;
            case CloseAnswer::YesAndCancel:
                dialogs().expectQuestion("Save Project", kSaveQuestionExit, true);
                dialogs().expectFile("");
                break;
            case CloseAnswer::YesAndFailedSave:
                dialogs().expectQuestion("Save Project", kSaveQuestionExit, true);
                // This is a different path from the one above, so the check that the case's own
                // file does not exist holds here as well.
                dialogs().expectFile(scratch.file("no/such/folder.qrl"));
                dialogs().expectMessage("Save Project");
                break;
        }
        // Goes through the window's close box rather than the menu, as an event of its own.
        sys.dispatch([&] { f->window.userClose(); });
        // Every box queued above must have appeared; a close that skipped the question would leave
        // one unanswered.
        EXPECT_TRUE(dialogs().allAnswered());
        EXPECT_EQ(!f->window.loaded(), c.closes);
        // Of the five cases only the one that saves may leave a file; No and Cancel must write
        // nothing.
        EXPECT_EQ(std::filesystem::exists(path), c.answer == CloseAnswer::YesAndFile);
        if (c.answer == CloseAnswer::YesAndFile) {
            EXPECT_TRUE(testing::contains(readBytes(path), "Pine marten"));
        }
        // A window that stays open must still hold the edit, still count it as unsaved, and have
        // no file name in its title.
        if (!c.closes) {
            EXPECT_EQ(buildProjectText(*f), before);
            EXPECT_TRUE(f->mProjectChanged);
            EXPECT_EQ(f->window.caption(), "Quarnel");
        }
    }
}

TEST_F(ProjectMenuTest, WordsAreMatchedWithoutRegardToCase) {
    // Calls the handler of the menu directly with a lower-case word. Nothing was edited, so the
    // program ends without a question.
    MenuSelectionProject(*f, "exit");
    EXPECT_FALSE(f->window.loaded());
}

TEST_F(ProjectMenuTest, AnyOtherWordOnlyPreparesTheDialog) {
    f->cdgFileDialog.initDir = "/somewhere";
    MenuSelectionProject(*f, "Print");
    EXPECT_EQ(f->cdgFileDialog.filter, "Project Files (*.qrl)|*.qrl");
    EXPECT_EQ(f->cdgFileDialog.defaultExt, ".qrl");
    // The cancelled save above left its marker in place, so preparing the dialog does not touch
    // the folder. An empty value here means the closing step ran for the unknown word as well.
    EXPECT_EQ(f->cdgFileDialog.initDir, "");
    EXPECT_TRUE(f->window.loaded());
}

// ---- Round trips ------------------------------------------------------------------------------

TEST_F(ProjectMenuTest, GoldenProjectsSurviveOpenAndSaveByteForByte) {
    // One window takes all three in turn, so something left over from one project would show in
    // the next one's file. Saving under a new name keeps the file that was read apart from the
    // file that is compared.
    for (const char* name : {"new_project.qrl", "filled_project.qrl", "user_bins_project.qrl"}) {
        Open(scratch.copyOf(name));
        const std::string path = scratch.file(std::string("saved_") + name);
        Save(path);
        EXPECT_EQ(readBytes(path), readBytes(projectGolden(name))) << name;
    }
}

TEST_F(ProjectMenuTest, OlderFormatBecomesACurrentFileThatThenStaysTheSame) {
    Open(scratch.copyOf("older_format_project.qrl"), "Version 1 poject file");
    Save(scratch.file("upgraded.qrl"));
    const std::string upgraded = readBytes(scratch.file("upgraded.qrl"));
    // A search backwards from position 0 can match only at the start, so this checks that the
    // version line comes first.
    EXPECT_EQ(upgraded.rfind("Project Version = VERSION2\r\n", 0), 0u);
    // Two species times three habitat types give six values, the first species' three coming
    // first.
    EXPECT_TRUE(testing::contains(upgraded, "HeteroHabitat Population = 2,0,3,0,0,0\r\n"));
    // The first species has a value above 0 for two of its three habitat types, 2/3 or 0.667; the
    // second has none, so 0. The older file has no such figure ready, so it is worked out while
    // the file is opened.
    EXPECT_TRUE(testing::contains(upgraded, "Landscape Occupied = 0.667,0\r\n"));

    // A second round checks that the conversion happens once: opening the upgraded file shows no
    // version message and saving it changes nothing.
    Open(scratch.file("upgraded.qrl"));
    Save(scratch.file("again.qrl"));
    EXPECT_EQ(readBytes(scratch.file("again.qrl")), upgraded);
}

TEST_F(ProjectMenuTest, ProjectSavedUnderADecimalCommaLocaleReadsBackTheSame) {
    // Holds for the scope of this test, so every open and save below runs with a comma as the
    // decimal sign.
    const plat::LocaleScope comma(plat::Locale(',', "."));
    Open(scratch.copyOf("filled_project.qrl"));
    // The file says 120.5, while the grid shows the number in the user's form.
    EXPECT_EQ(f->flxHabitatTypes.text(1, 2), "120,5");
    EXPECT_EQ(f->flxLandUses.text(1, 3), "0,5");
    Save(scratch.file("comma.qrl"));
    // The bytes equal the reference written with points, so the comma stays on screen and does not
    // reach the file, where it would split one number into two values.
    EXPECT_EQ(readBytes(scratch.file("comma.qrl")), readBytes(projectGolden("filled_project.qrl")));

    Open(scratch.copyOf("user_bins_project.qrl"));
    EXPECT_EQ(f->cbxUserDefBinsHR.item(0), "0,5 - 5 km2");
    // The species' bin is stored as the text of its label, so it must be converted exactly as the
    // list entry is, or the choice would no longer match an item.
    EXPECT_EQ(f->AreaSummary.text(1, 3), f->cbxUserDefBinsHR.item(0));
    Save(scratch.file("comma_bins.qrl"));
    EXPECT_EQ(readBytes(scratch.file("comma_bins.qrl")), readBytes(projectGolden("user_bins_project.qrl")));
}

TEST_F(ProjectMenuTest, ANameWithACommaIsSavedReadablyAndKeepsTheSpeciesCount) {
    Open(scratch.copyOf("filled_project.qrl"));
    // Commas part the names in the file, so writing this one as it stands would turn three species
    // into four. It is saved with a semicolon instead, and reads back as "Bear; brown".
    f->flxCandidateSpecies.setText(2, 1, "Bear, brown");
    Save(scratch.file("comma_name.qrl"));
    dialogs().expectQuestion("Save Project", kSaveQuestionOpen, false);
    Open(scratch.file("comma_name.qrl"));
    EXPECT_EQ(g.gNumSpecies, 3);
    EXPECT_EQ(f->flxCandidateSpecies.text(2, 1), "Bear; brown");
    // The last value of the last species is still in its place, so the rows after the changed name
    // have not moved.
    EXPECT_EQ(f->DataQualitySummary.text(3, 5), "1");
}

TEST_F(ProjectMenuTest, NamesOutsideTheCodePageSurviveSaveOpenExportAndImport) {
    // The two names hold letters that Windows-1252 lacks; the Latin name is plain ASCII and goes
    // along to show that both kinds share one file.
    const std::string bison = "\u017Bubr", meadow = "\u0141\u0105ka", latin = "Bison bonasus";
    Open(scratch.copyOf("filled_project.qrl"));
    f->flxCandidateSpecies.setText(1, 1, bison);
    f->flxCandidateSpecies.setText(1, 2, latin);
    f->flxHabitatTypes.setText(1, 1, meadow);
    const std::string project = scratch.file("polish.qrl");
    Save(project);
    const std::string saved = readBytes(project);
    EXPECT_EQ(saved, "\xEF\xBB\xBF" + buildProjectText(*f)) << "UTF-8 with its mark, every character kept";

    dialogs().expectQuestion("Save Project", kSaveQuestionOpen, false);
    Open(project);
    EXPECT_EQ(f->flxCandidateSpecies.text(1, 1), bison);
    EXPECT_EQ(f->flxHabitatTypes.text(1, 1), meadow);
    // The habitat name is also copied into the table by species, and there it must be the same
    // text.
    EXPECT_EQ(f->HabitatHeterogeneityDetailedSummary.text(1, 1), meadow);
    Save(scratch.file("again.qrl"));
    // Saving what was read gives the same bytes, so the mark is not taken into the first value and
    // not written twice.
    EXPECT_EQ(readBytes(scratch.file("again.qrl")), saved);

    // The species list exported and imported back into the same list.
    f->mCurrentMainTab = 1;
    // With the main tab set to 1 just above, Export and Import both work on the species list.
    const std::string exported = scratch.file("species.txt");
    dialogs().expectFile(exported);
    Click(f->mnuExportData);
    EXPECT_EQ(readBytes(exported).rfind(
                  "\xEF\xBB\xBFNo.\tCommon Name\tScientific Name\r\n1\t" + bison + "\t" + latin + "\r\n", 0),
              0u);
    const int before = g.gNumSpecies;
    dialogs().expectFile(exported);
    // The exported file begins with its column titles, so the answer is Yes; otherwise they would
    // come in as a fourth species.
    dialogs().expectQuestion("Header Data", "Does the first row in the data file contain header information?",
                             true);
    dialogs().expectMessage("Import summary", "3 rows were added to the candidate species.",
                            plat::MsgResult::Ok, plat::MsgButtons::Ok, plat::MsgIcon::None);
    Click(f->mnuImportData);
    // The import adds to the list instead of replacing it: 3 species and 3 rows make 6, and the
    // first imported one stands right after the old ones, in row 4.
    ASSERT_EQ(g.gNumSpecies, 2 * before);
    EXPECT_EQ(f->flxCandidateSpecies.text(before + 1, 1), bison);
    EXPECT_EQ(f->flxCandidateSpecies.text(before + 1, 2), latin);
}

TEST_F(ProjectMenuTest, ProjectsWhoseTextsFitTheCodePageStayInIt) {
    Open(scratch.copyOf("filled_project.qrl"));
    // An accented capital, a dash and a caron letter: none is ASCII, but all three have a place in
    // Windows-1252.
    f->flxCandidateSpecies.setText(1, 1, "\u00C9cureuil \u2013 \u0160akal");
    Save(scratch.file("west.qrl"));
    EXPECT_EQ(readBytes(scratch.file("west.qrl")), plat::utf8ToCp1252(buildProjectText(*f)));
    // The literal is split because a hex escape takes every hex digit that follows; the "c" after
    // C9 and the "a" after 8A would otherwise be read as part of the number.
    EXPECT_TRUE(testing::contains(readBytes(scratch.file("west.qrl")),
                                  "Common Name = \xC9"
                                  "cureuil \x96 \x8A"
                                  "akal,"));
}

TEST_F(ProjectMenuTest, ProjectWithSpeciesAndNoActivitiesReopens) {
    Edit();
    Edit();
    // With no activities there are no threats to work the value out from, so it is set by hand and
    // has to come back from the file.
    f->VulnerabilitySummary.setText(2, 1, "0.4");
    Save(scratch.file("no_activities.qrl"));
    dialogs().expectQuestion("Save Project", kSaveQuestionNew, false);
    // The new project in between empties the window, so what is checked afterwards can come only
    // from the file.
    Click(f->mnuNewProject);
    Open(scratch.file("no_activities.qrl"));
    EXPECT_EQ(g.gNumSpecies, 2);
    EXPECT_EQ(g.gNumLandUses, 0);
    EXPECT_EQ(f->VulnerabilitySummary.text(2, 1), "0.4");
    EXPECT_EQ(f->cbxSpeciesName.listCount(), 2);
}

// ---- Files the program would not write -------------------------------------------------------

// The filled golden project with every value the scores need.
std::string completeProjectText() {
    // The reference leaves the third species' connectivity empty, and that gap is filled with Y.
    // The line must be in the file exactly as given, since the replacement needs a position that
    // was found.
    std::string text = readBytes(projectGolden("filled_project.qrl"));
    const std::string from = "Area Connectivity = N,Y,\r\n";
    return text.replace(text.find(from), from.size(), "Area Connectivity = N,Y,Y\r\n");
}

// The text with the line of `key` replaced.
std::string withLine(std::string text, const std::string& key, const std::string& line) {
    // Searching for the line break before the key and the " =" after it finds the key only as a
    // whole word at the start of a line, so "Function1" does not match a longer number. The key
    // must be in the text and not on its first line; the 2 skips the line break.
    const std::size_t start = text.find("\r\n" + key + " =") + 2;
    const std::size_t end = text.find("\r\n", start);
    // The line break after the old line stays, so the new line is passed without one.
    return text.replace(start, end - start, line);
}

TEST_F(ProjectMenuTest, DoubtfulValuesOpenWithOneMessageAndThenScoringIsRefused) {
    struct Case {
        const char* key;
        const char* line;
        const char* noted;
        const char* refusal;  // the completeness check's message; "" when the scores do not read it
        // The default lets most cases leave this out; only the two required levels of use, which
        // the scores do not read, need it.
        const char* selectionRefusal = "";  // the message of "Select Tarvel", for what only it reads
    };
    // The number of a value in a line is its row in the table. With two habitat types, value 4
    // belongs to the second species and second type, so the refusal names row 4. The urgency of
    // activity 2 is first met in row 2, under the first species, and the check names only that
    // one.
    const Case cases[] = {
        {"Habitat UseLevel", "Habitat UseLevel = 2,abc",
         "Line 6, \"Habitat UseLevel\" value 2: \"abc\" (not a number)", "",
         "Enter a level of use for the 'Wetland' habitat type before proceeding."},
        {"MZone UseLevel", "MZone UseLevel = 2,5",
         "Line 9, \"MZone UseLevel\" value 2: \"5\" (outside 0 to 3)", "",
         "Enter a level of use for the 'South' management zone before proceeding."},
        {"HeteroHabitat Population", "HeteroHabitat Population = 3,1,2,7,1,2",
         "\"HeteroHabitat Population\" value 4: \"7\" (outside 0 to 3)",
         "The value '7' in row 4, column 'Level of Use' of the 'Heterogeneity by species' (habitat types) "
         "summary table is outside 0 to 3. Enter a value from 0 to 3 before proceeding."},
        {"Urgency", "Urgency = 2,high", "\"Urgency\" value 2: \"high\" (not a number)",
         "The value 'high' in row 2, column 'Urgency' of the 'Vulnerability by species' summary table is "
         "not a number. Enter a number before proceeding."},
        {"Probability of occurence", "Probability of occurence = 0.5,1.5",
         "\"Probability of occurence\" value 2: \"1.5\" (outside 0 to 1)",
         "The value '1.5' in row 2, column 'Probability of occurence' of the 'Vulnerability by species' "
         "summary table is outside 0 to 1. Enter a value from 0 to 1 before proceeding."},
        {"Landscape Occupied", "Landscape Occupied = 0.75,2,0.05",
         "\"Landscape Occupied\" value 2: \"2\" (outside 0 to 1)",
         "The value '2' in row 2, column 'Landscape Occupied' of the 'Area' summary table is outside 0 to 1. "
         "Enter a value from 0 to 1 before proceeding."},
        {"Conservation Status", "Conservation Status = 0.5,1,abc",
         "\"Conservation Status\" value 3: \"abc\" (not a number)",
         "The value 'abc' in row 3, column 'CCS' of the 'Vulnerability' summary table is not a number. Enter "
         "a number before proceeding."},
        {"VulnerabilitybySpecies Severity", "VulnerabilitybySpecies Severity = 3,2,1,4,2,3",
         "\"VulnerabilitybySpecies Severity\" value 4: \"4\" (outside 0 to 3)",
         "The value '4' in row 4, column 'Severity' of the 'Vulnerability by species' summary table is "
         "outside 0 to 3. Enter a value from 0 to 3 before proceeding."},
        {"VulnerabilitybySpecies Proportion", "VulnerabilitybySpecies Proportion = 4,3,2,1,0,-1",
         "\"VulnerabilitybySpecies Proportion\" value 6: \"-1\" (outside 0 to 4)",
         "The value '-1' in row 6, column 'Proportion affected' of the 'Vulnerability by species' summary "
         "table is outside 0 to 4. Enter a value from 0 to 4 before proceeding."},
        {"Function1", "Function1 = 3,0,9", "\"Function1\" value 3: \"9\" (outside 0 to 3)",
         "The value '9' in row 3, column 'Predation' of the 'Functionality' summary table is outside 0 to 3. "
         "Enter a value from 0 to 3 before proceeding."},
        {"Socio-Econ2", "Socio-Econ2 = 0,0,3", "\"Socio-Econ2\" value 3: \"3\" (outside 0 to 2)",
         "The value '3' in row 3, column 'Positive local cultural value' of the 'Socio-economics' summary "
         "table is outside 0 to 2. Enter a value from 0 to 2 before proceeding."},
        // Values the scores do not read are told at opening only.
        {"Data Quality2", "Data Quality2 = 4,7,6", "\"Data Quality2\" value 2: \"7\" (outside 1 to 6)", ""},
        {"Habitat Area", "Habitat Area = 120.5,-30", "\"Habitat Area\" value 2: \"-30\" (below 0)", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        const std::string path = scratch.file("doubtful.qrl");
        // Only one line differs from a project that can be scored, so the note at opening and the
        // refusal both trace back to it.
        writeBytes(path, withLine(completeProjectText(), c.key, c.line));
        // The threat scores of the last case count as a change.
        if (f->mProjectChanged) dialogs().expectQuestion("Save Project", kSaveQuestionOpen, false);
        Open(path, "Open Project");
        EXPECT_TRUE(testing::contains(lastBox().prompt, c.noted));
        // A doubtful value is no reason to refuse the file: the project is open, named and not
        // counted as changed.
        EXPECT_EQ(g.gProjectFile, path);
        EXPECT_EQ(g.gNumSpecies, 3);
        EXPECT_FALSE(f->mProjectChanged);

        // Scoring on the way to the Aggregate Scores page.
        const std::size_t shown = dialogs().shown().size();
        // An empty text begins with the terminating NUL, so this is true only for cases that
        // expect a refusal.
        if (*c.refusal) dialogs().expectMessage("Invalid value", c.refusal);
        sys.dispatch([&] { f->tabQuarnel.userSelect(6); });
        // Exactly one box for a refusal and none otherwise, so a second complaint about the same
        // value would be noticed.
        EXPECT_EQ(dialogs().shown().size(), shown + (*c.refusal ? 1 : 0));
        // The third case expects false after the second was scored, so a result from one project
        // must not outlive the opening of the next.
        EXPECT_EQ(g.gScoresCalculated, !*c.refusal);
        if (*c.selectionRefusal) {
            sys.dispatch([&] { f->tabQuarnel.userSelect(7); });
            // The scores went through, and the missing level stops only the selection. The results
            // table then keeps its heading row alone.
            dialogs().expectMessage("Invalid value", c.selectionRefusal);
            sys.dispatch([&] { f->cmdComplement.userClick(); });
            EXPECT_EQ(f->OverallComplementarity.rows(), 1) << "no run";
        }
        // Going back to page 1 makes the next case's step to page 6 a change of page again, which
        // is what starts the scoring.
        sys.dispatch([&] { f->tabQuarnel.userSelect(1); });
    }
}

TEST_F(ProjectMenuTest, AFileCutShortOpensWithWhatItHoldsAndNamesTheMissingLines) {
    const std::string golden = readBytes(projectGolden("filled_project.qrl"));
    const std::string path = scratch.file("cut.qrl");

    // Without its last line end the file is whole.
    writeBytes(path, golden.substr(0, golden.size() - 2));
    // Dropping the final CR LF costs no data, so the message mentions the line end but no missing
    // lines, and the last value is still read.
    Open(path, "Open Project");
    EXPECT_TRUE(testing::contains(lastBox().prompt, "Its last line (line 37) has no line end"));
    EXPECT_FALSE(testing::contains(lastBox().prompt, "lacks"));
    EXPECT_EQ(f->DataQualitySummary.text(3, 5), "1");
    EXPECT_EQ(f->window.caption(), "Quarnel - " + path);

    // Cut after its socio-economic lines.
    writeBytes(path, golden.substr(0, golden.find("Data Quality1")));
    // The cut falls right before a key, so the last line left is whole. This time the message
    // lists the five missing lines and says nothing of a line end.
    Open(path, "Open Project");
    const std::string& text = lastBox().prompt;
    EXPECT_TRUE(testing::contains(
        text,
        "The file lacks these lines, so their values are empty or at their defaults:\r\n\"Data Quality1\"\r\n"
        "\"Data Quality2\"\r\n\"Data Quality3\"\r\n\"Data Quality4\"\r\n\"Data Quality5\""));
    EXPECT_FALSE(testing::contains(text, "no line end"));
    EXPECT_EQ(g.gNumSpecies, 3);
    EXPECT_EQ(f->SocioEconSummary.text(3, 5), "2");
    // The same window held "1" in this cell a moment ago, so an empty cell shows that nothing of
    // the earlier project is left in it.
    EXPECT_EQ(f->DataQualitySummary.text(3, 5), "");
}

TEST_F(ProjectMenuTest, AnOlderFileWithABlankOrUnreadableAreaOpensInsteadOfEmptyingTheProject) {
    // Starting from a project with three species makes the outcomes distinct: the older file has
    // two, an emptied project none.
    Open(scratch.copyOf("filled_project.qrl"));
    std::string older = readBytes(projectGolden("older_format_project.qrl"));
    const std::string from = "Habitat Area = ,,\r\n";
    // The position is found once in the untouched text. Each round edits a copy, so it stays right
    // for the second round.
    const std::size_t at = older.find(from);
    for (const char* areas : {"5, ,7", "5,abc,7"}) {
        SCOPED_TRACE(areas);
        const std::string path = scratch.file("older_areas.qrl");
        writeBytes(path, std::string(older).replace(at, from.size(),
                                                    "Habitat Area = " + std::string(areas) + "\r\n"));
        // A blank area counts as empty and needs no remark; "abc" is named in a second box after
        // the one about the version.
        const bool doubtful = std::string(areas).find("abc") != std::string::npos;
        dialogs().expectFile(path);
        dialogs().expectMessage("Version 1 poject file");
        if (doubtful) dialogs().expectMessage("Open Project");
        Click(f->mnuOpenProject);
        EXPECT_EQ(g.gProjectFile, path);
        EXPECT_EQ(g.gNumSpecies, 2);
        EXPECT_EQ(f->flxHabitatTypes.text(1, 2), "5");
        // An area missing, or none that can be read: as if no areas were given.
        EXPECT_FALSE(g.gHabitatAreasGiven);
        // The proportion comes from the count of habitat types, two of three, because the total
        // area is not known. The one readable area, 5, still stays in its cell.
        EXPECT_EQ(f->AreaSummary.text(1, 4), "0.667");
    }
}

TEST_F(ProjectMenuTest, AFailureWhileLoadingPutsTheOpenProjectBackAsItWas) {
    const std::string good = scratch.copyOf("filled_project.qrl");
    Open(good);
    // Adds a species that is in no file, so only putting back the project from memory can pass the
    // checks below.
    Edit();
    const std::string before = buildProjectText(*f);

    // A fault elsewhere in the program that a checked file still runs into, once.
    const plat::Handler<int, int> original = f->flxHabitatTypes.onCellChanged;
    bool fired = false;
    f->flxHabitatTypes.onCellChanged = [&fired, original](int r, int c) {
        if (!fired) {
            // Set before the fault is raised, because raising leaves the handler at once. Later
            // calls go to the original handler, so putting the project back runs as it normally
            // does.
            fired = true;
            plat::raiseSubscript();
        }
        // The handler may be empty, and calling an empty one has to be avoided.
        if (original) original(r, c);
    };
    dialogs().expectQuestion("Save Project", kSaveQuestionOpen, false);
    Open(scratch.copyOf("user_bins_project.qrl"), "Open Project");
    EXPECT_TRUE(testing::contains(
        lastBox().prompt, "Loading the project failed, so the project that was open before is shown again."));
    // The snapshot includes the edit, so the project returns as it was on screen and not as it was
    // last read.
    EXPECT_EQ(buildProjectText(*f), before);
    EXPECT_EQ(g.gNumSpecies, 4);
    EXPECT_EQ(f->flxCandidateSpecies.text(4, 1), "Pine marten");
    EXPECT_EQ(f->HabitatHeterogeneitySummary.text(2, 2), "0");
    // File name, version, title and changed flag belong to the project as much as its tables do;
    // with one of them left from the failed file, a later save could propose the wrong name, or
    // New might not ask.
    EXPECT_EQ(g.gProjectFile, good);
    EXPECT_EQ(g.gProjectVersion, "VERSION2");
    EXPECT_EQ(f->window.caption(), "Quarnel - " + good);
    EXPECT_TRUE(f->mProjectChanged);
    EXPECT_FALSE(f->mLoadingProject);
}

}  // namespace
}  // namespace quarnel
