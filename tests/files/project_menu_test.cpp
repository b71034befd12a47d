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

using testing::ProjectGolden;
using testing::ReadBytes;
using testing::WriteBytes;

constexpr const char* kSaveQuestionNew =
    "Would you like to save the current project before starting a new project?";
constexpr const char* kSaveQuestionOpen =
    "Would you like to save the current project before opening another project?";
constexpr const char* kSaveQuestionExit = "Would you like to save the current project before exiting?";

class ProjectMenuTest : public testing::ProjectWindowTest {
protected:
    // An edit a user makes, which marks the project changed.
    void Edit() {
        f->txtTotalSpecies.userSetText("1");
        f->cmdUpdateSpecies.userClick();
        ASSERT_TRUE(f->flxCandidateSpecies.userBeginEdit(g.gNumSpecies, 1));
        f->flxCandidateSpecies.userSetEditText("Pine marten");
        ASSERT_TRUE(f->flxCandidateSpecies.userCommitEdit());
        ASSERT_TRUE(f->mProjectChanged);
    }
    const plat::FileRequest& LastFileRequest() {
        for (auto it = dialogs().shown().rbegin(); it != dialogs().shown().rend(); ++it) {
            if (it->kind == plat::ExpectedBox::Kind::File) return it->file;
        }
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
    EXPECT_EQ(g.gNumFunctions, 6);
    EXPECT_EQ(g.gProjectFile, "");
    EXPECT_EQ(f->window.caption(), "Quarnel");
    EXPECT_EQ(f->cdgFileDialog.initDir, "");
}

TEST_F(ProjectMenuTest, NewWithChangesAnsweredYesSavesFirst) {
    Edit();
    const std::string path = scratch.file("before_new.qrl");
    dialogs().expectQuestion("Save Project", kSaveQuestionNew, true);
    dialogs().expectFile(path);
    Click(f->mnuNewProject);
    EXPECT_TRUE(testing::Contains(ReadBytes(path), "Common Name = Pine marten\r\n"));
    EXPECT_EQ(g.gNumSpecies, 0);
    EXPECT_FALSE(f->mProjectChanged);
    EXPECT_TRUE(LastFileRequest().save);
}

TEST_F(ProjectMenuTest, CancelInTheSaveDialogOfNewKeepsTheProject) {
    Edit();
    dialogs().expectQuestion("Save Project", kSaveQuestionNew, true);
    dialogs().expectFile("");
    Click(f->mnuNewProject);
    EXPECT_EQ(g.gNumSpecies, 1);
    EXPECT_TRUE(f->mProjectChanged);
}

// ---- Open -------------------------------------------------------------------------------------

TEST_F(ProjectMenuTest, OpenWithChangesAnsweredNoGoesStraightToTheOpenDialog) {
    Edit();
    const std::string path = scratch.copyOf("filled_project.qrl");
    dialogs().expectQuestion("Save Project", kSaveQuestionOpen, false);
    Open(path);
    const plat::FileRequest& request = LastFileRequest();
    EXPECT_FALSE(request.save);
    EXPECT_EQ(request.filter, "Project Files (*.qrl)|*.qrl");
    EXPECT_EQ(request.defaultExt, ".qrl");
    EXPECT_EQ(g.gProjectFile, path);
    EXPECT_EQ(f->window.caption(), "Quarnel - " + path);
    EXPECT_FALSE(f->mProjectChanged);
    EXPECT_EQ(f->cdgFileDialog.initDir, "");
}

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
    Edit();
    const std::string before = BuildProjectText(*f);

    // A file cut short by a failed copy.
    const std::string golden = ReadBytes(ProjectGolden("user_bins_project.qrl"));
    const std::string bad = scratch.file("cut.qrl");
    WriteBytes(bad, golden.substr(0, golden.size() / 2));

    dialogs().expectQuestion("Save Project", kSaveQuestionOpen, false);
    Open(bad, "Open Project");
    const std::string& text = LastBox().prompt;
    EXPECT_TRUE(testing::Contains(text, bad));
    EXPECT_TRUE(testing::Contains(text, "Line "));
    EXPECT_TRUE(testing::Contains(text, "cut short"));
    EXPECT_TRUE(testing::Contains(text, "The current project has not been changed."));
    EXPECT_EQ(BuildProjectText(*f), before);
    EXPECT_EQ(g.gProjectFile, good);
    EXPECT_EQ(f->window.caption(), "Quarnel - " + good);
    EXPECT_TRUE(f->mProjectChanged);
}

TEST_F(ProjectMenuTest, RefusalsNameTheFileTheLineAndTheReason) {
    struct Case {
        const char* name;
        std::string bytes;
        const char* shown;
    };
    const Case cases[] = {
        {"level.qrl", "Habitat Type = h\r\nHabitat UseLevel = 7\r\n",
         "Line 2: Value 1 of the \"Habitat UseLevel\" line, \"7\", is outside 0 to 3."},
        {"empty.qrl", "", "The file is empty."},
        {"picture.qrl", std::string("BM\0\0\x10", 5), "NUL character"},
    };
    for (const Case& c : cases) {
        const std::string path = scratch.file(c.name);
        WriteBytes(path, c.bytes);
        Open(path, "Open Project");
        EXPECT_TRUE(testing::Contains(LastBox().prompt, path));
        EXPECT_TRUE(testing::Contains(LastBox().prompt, c.shown));
    }
    Open(scratch.file("gone.qrl"), "Open Project");
    EXPECT_TRUE(testing::Contains(LastBox().prompt, "The file does not exist."));
    EXPECT_EQ(f->window.caption(), "Quarnel");
}

TEST_F(ProjectMenuTest, AFailureWhileLoadingLeavesANewProjectThatStandsForNoFile) {
    const std::string first = scratch.copyOf("user_bins_project.qrl");
    Open(first);
    // A fault elsewhere in the program that a checked file still runs into.
    f->flxHabitatTypes.onCellChanged = [](int, int) { plat::raiseSubscript(); };
    Open(scratch.copyOf("filled_project.qrl"), "Open Project");
    EXPECT_TRUE(testing::Contains(LastBox().prompt,
                                  "Loading the project failed, so a new project is shown instead."));
    EXPECT_EQ(g.gNumSpecies, 0);
    EXPECT_EQ(g.gProjectFile, "");
    EXPECT_EQ(f->window.caption(), "Quarnel");
    EXPECT_FALSE(f->mProjectChanged);
    EXPECT_FALSE(f->mLoadingProject);
}

TEST_F(ProjectMenuTest, OpenRefusesWhatIsNoRegularFileAtOnceAndKeepsTheProject) {
    const std::string good = scratch.copyOf("filled_project.qrl");
    Open(good);
    const std::string before = BuildProjectText(*f);
    ASSERT_EQ(::mkfifo(scratch.file("pipe.qrl").c_str(), 0644), 0);
    // The endless device under a name the file dialog takes as it stands.
    std::filesystem::create_symlink("/dev/zero", scratch.file("zero.qrl"));
    std::filesystem::create_directory(scratch.file("folder.qrl"));
    struct Case {
        const char* what;
        std::string file;
        const char* reason;
    };
    const Case cases[] = {
        {"a named pipe nobody writes to", scratch.file("pipe.qrl"),
         "It is a device or a named pipe, not a file."},
        {"an endless device", scratch.file("zero.qrl"), "It is a device or a named pipe, not a file."},
        {"a folder", scratch.file("folder.qrl"), "It is a folder, not a file."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        testing::ExpectEndsInTime([&] {
            Open(c.file, "Open Project");
            const std::string& text = LastBox().prompt;
            for (const std::string& failure : dialogs().failures())
                std::fprintf(stderr, "%s\n", failure.c_str());
            if (text.find(c.reason) == std::string::npos) std::fprintf(stderr, "%s\n", text.c_str());
            return dialogs().failures().empty() && text.find(c.file) != std::string::npos &&
                   text.find(c.reason) != std::string::npos &&
                   text.find("The current project has not been changed.") != std::string::npos &&
                   BuildProjectText(*f) == before && g.gProjectFile == good;
        });
    }
}

// ---- Save -------------------------------------------------------------------------------------

TEST_F(ProjectMenuTest, SaveOfANewProjectAsksForANameThenProposesIt) {
    const std::string path = scratch.file("first.qrl");
    Save(path);
    EXPECT_TRUE(LastFileRequest().save);
    EXPECT_EQ(LastFileRequest().fileName, "");
    EXPECT_EQ(LastFileRequest().filter, "Project Files (*.qrl)|*.qrl");
    EXPECT_EQ(g.gProjectFile, path);
    EXPECT_EQ(f->window.caption(), "Quarnel - " + path);
    EXPECT_EQ(ReadBytes(path), ReadBytes(ProjectGolden("new_project.qrl")));

    Save(path);
    EXPECT_EQ(LastFileRequest().fileName, path);
}

TEST_F(ProjectMenuTest, SaveGetsTheDefaultExtensionAndWritesTheTrimmedName) {
    Save(scratch.file("named"));
    EXPECT_EQ(g.gProjectFile, scratch.file("named.qrl"));
    const std::string padded = scratch.file("padded.qrl") + " ";
    Save(padded);
    EXPECT_EQ(g.gProjectFile, padded) << "the name is kept as the dialog returned it";
    EXPECT_EQ(f->window.caption(), "Quarnel - " + padded);
    EXPECT_FALSE(ReadBytes(scratch.file("padded.qrl")).empty());
}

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
    dialogs().expectFile(path);
    Click(f->mnuExit);
    EXPECT_TRUE(testing::Contains(ReadBytes(path), "Pine marten"));
    EXPECT_FALSE(f->window.loaded());
}

TEST_F(ProjectMenuTest, ExitWhoseSaveFailsKeepsTheWindowOpen) {
    Edit();
    dialogs().expectQuestion("Save Project", kSaveQuestionExit, true);
    dialogs().expectFile(scratch.file("no/such/folder.qrl"));
    dialogs().expectMessage("Save Project");
    Click(f->mnuExit);
    EXPECT_TRUE(testing::Contains(LastBox().prompt, "No file has been changed."));
    EXPECT_TRUE(f->window.loaded());
}

// ---- The window's close box ------------------------------------------------------------------

enum class CloseAnswer { NothingAsked, No, YesAndFile, YesAndCancel, YesAndFailedSave };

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
        g = ProjectState{};
        f = std::make_unique<frmQuarnel>(sys, g);
        f->window.show();
        if (c.changed) Edit();
        const std::string before = BuildProjectText(*f);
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
                dialogs().expectFile(scratch.file("no/such/folder.qrl"));
                dialogs().expectMessage("Save Project");
                break;
        }
        sys.dispatch([&] { f->window.userClose(); });
        EXPECT_TRUE(dialogs().allAnswered());
        EXPECT_EQ(!f->window.loaded(), c.closes);
        EXPECT_EQ(std::filesystem::exists(path), c.answer == CloseAnswer::YesAndFile);
        if (c.answer == CloseAnswer::YesAndFile) {
            EXPECT_TRUE(testing::Contains(ReadBytes(path), "Pine marten"));
        }
        if (!c.closes) {
            EXPECT_EQ(BuildProjectText(*f), before);
            EXPECT_TRUE(f->mProjectChanged);
            EXPECT_EQ(f->window.caption(), "Quarnel");
        }
    }
}

TEST_F(ProjectMenuTest, WordsAreMatchedWithoutRegardToCase) {
    MenuSelectionProject(*f, "exit");
    EXPECT_FALSE(f->window.loaded());
}

TEST_F(ProjectMenuTest, AnyOtherWordOnlyPreparesTheDialog) {
    f->cdgFileDialog.initDir = "/somewhere";
    MenuSelectionProject(*f, "Print");
    EXPECT_EQ(f->cdgFileDialog.filter, "Project Files (*.qrl)|*.qrl");
    EXPECT_EQ(f->cdgFileDialog.defaultExt, ".qrl");
    EXPECT_EQ(f->cdgFileDialog.initDir, "");
    EXPECT_TRUE(f->window.loaded());
}

// ---- Round trips ------------------------------------------------------------------------------

TEST_F(ProjectMenuTest, GoldenProjectsSurviveOpenAndSaveByteForByte) {
    for (const char* name : {"new_project.qrl", "filled_project.qrl", "user_bins_project.qrl"}) {
        Open(scratch.copyOf(name));
        const std::string path = scratch.file(std::string("saved_") + name);
        Save(path);
        EXPECT_EQ(ReadBytes(path), ReadBytes(ProjectGolden(name))) << name;
    }
}

TEST_F(ProjectMenuTest, OlderFormatBecomesACurrentFileThatThenStaysTheSame) {
    Open(scratch.copyOf("older_format_project.qrl"), "Version 1 poject file");
    Save(scratch.file("upgraded.qrl"));
    const std::string upgraded = ReadBytes(scratch.file("upgraded.qrl"));
    EXPECT_EQ(upgraded.rfind("Project Version = VERSION2\r\n", 0), 0u);
    EXPECT_TRUE(testing::Contains(upgraded, "HeteroHabitat Population = 2,0,3,0,0,0\r\n"));
    EXPECT_TRUE(testing::Contains(upgraded, "Landscape Occupied = 0.667,0\r\n"));

    Open(scratch.file("upgraded.qrl"));
    Save(scratch.file("again.qrl"));
    EXPECT_EQ(ReadBytes(scratch.file("again.qrl")), upgraded);
}

TEST_F(ProjectMenuTest, ProjectSavedUnderADecimalCommaLocaleReadsBackTheSame) {
    const plat::LocaleScope comma(plat::Locale(',', "."));
    Open(scratch.copyOf("filled_project.qrl"));
    EXPECT_EQ(f->flxHabitatTypes.text(1, 2), "120,5");
    EXPECT_EQ(f->flxLandUses.text(1, 3), "0,5");
    Save(scratch.file("comma.qrl"));
    EXPECT_EQ(ReadBytes(scratch.file("comma.qrl")), ReadBytes(ProjectGolden("filled_project.qrl")));

    Open(scratch.copyOf("user_bins_project.qrl"));
    EXPECT_EQ(f->cbxUserDefBinsHR.item(0), "0,5 - 5 km2");
    EXPECT_EQ(f->AreaSummary.text(1, 3), f->cbxUserDefBinsHR.item(0));
    Save(scratch.file("comma_bins.qrl"));
    EXPECT_EQ(ReadBytes(scratch.file("comma_bins.qrl")), ReadBytes(ProjectGolden("user_bins_project.qrl")));
}

TEST_F(ProjectMenuTest, ANameWithACommaIsSavedReadablyAndKeepsTheSpeciesCount) {
    Open(scratch.copyOf("filled_project.qrl"));
    f->flxCandidateSpecies.setText(2, 1, "Bear, brown");
    Save(scratch.file("comma_name.qrl"));
    dialogs().expectQuestion("Save Project", kSaveQuestionOpen, false);
    Open(scratch.file("comma_name.qrl"));
    EXPECT_EQ(g.gNumSpecies, 3);
    EXPECT_EQ(f->flxCandidateSpecies.text(2, 1), "Bear; brown");
    EXPECT_EQ(f->DataQualitySummary.text(3, 5), "1");
}

TEST_F(ProjectMenuTest, NamesOutsideTheCodePageSurviveSaveOpenExportAndImport) {
    const std::string bison = "\u017Bubr", meadow = "\u0141\u0105ka", latin = "Bison bonasus";
    Open(scratch.copyOf("filled_project.qrl"));
    f->flxCandidateSpecies.setText(1, 1, bison);
    f->flxCandidateSpecies.setText(1, 2, latin);
    f->flxHabitatTypes.setText(1, 1, meadow);
    const std::string project = scratch.file("polish.qrl");
    Save(project);
    const std::string saved = ReadBytes(project);
    EXPECT_EQ(saved, "\xEF\xBB\xBF" + BuildProjectText(*f)) << "UTF-8 with its mark, every character kept";

    dialogs().expectQuestion("Save Project", kSaveQuestionOpen, false);
    Open(project);
    EXPECT_EQ(f->flxCandidateSpecies.text(1, 1), bison);
    EXPECT_EQ(f->flxHabitatTypes.text(1, 1), meadow);
    EXPECT_EQ(f->HabitatHeterogeneityDetailedSummary.text(1, 1), meadow);
    Save(scratch.file("again.qrl"));
    EXPECT_EQ(ReadBytes(scratch.file("again.qrl")), saved);

    // The species list exported and imported back into the same list.
    f->mCurrentMainTab = 1;
    const std::string exported = scratch.file("species.txt");
    dialogs().expectFile(exported);
    Click(f->mnuExportData);
    EXPECT_EQ(ReadBytes(exported).rfind(
                  "\xEF\xBB\xBFNo.\tCommon Name\tScientific Name\r\n1\t" + bison + "\t" + latin + "\r\n", 0),
              0u);
    const int before = g.gNumSpecies;
    dialogs().expectFile(exported);
    dialogs().expectQuestion("Header Data", "Does the first row in the data file contain header information?",
                             true);
    dialogs().expectMessage("Import summary", "3 rows were added to the candidate species.",
                            plat::MsgResult::Ok, plat::MsgButtons::Ok, plat::MsgIcon::None);
    Click(f->mnuImportData);
    ASSERT_EQ(g.gNumSpecies, 2 * before);
    EXPECT_EQ(f->flxCandidateSpecies.text(before + 1, 1), bison);
    EXPECT_EQ(f->flxCandidateSpecies.text(before + 1, 2), latin);
}

TEST_F(ProjectMenuTest, ProjectsWhoseTextsFitTheCodePageStayInIt) {
    Open(scratch.copyOf("filled_project.qrl"));
    f->flxCandidateSpecies.setText(1, 1, "\u00C9cureuil \u2013 \u0160akal");
    Save(scratch.file("west.qrl"));
    EXPECT_EQ(ReadBytes(scratch.file("west.qrl")), plat::utf8ToCp1252(BuildProjectText(*f)));
    EXPECT_TRUE(testing::Contains(ReadBytes(scratch.file("west.qrl")),
                                  "Common Name = \xC9"
                                  "cureuil \x96 \x8A"
                                  "akal,"));
}

TEST_F(ProjectMenuTest, ProjectWithSpeciesAndNoActivitiesReopens) {
    Edit();
    Edit();
    f->VulnerabilitySummary.setText(2, 1, "0.4");
    Save(scratch.file("no_activities.qrl"));
    dialogs().expectQuestion("Save Project", kSaveQuestionNew, false);
    Click(f->mnuNewProject);
    Open(scratch.file("no_activities.qrl"));
    EXPECT_EQ(g.gNumSpecies, 2);
    EXPECT_EQ(g.gNumLandUses, 0);
    EXPECT_EQ(f->VulnerabilitySummary.text(2, 1), "0.4");
    EXPECT_EQ(f->cbxSpeciesName.listCount(), 2);
}

}  // namespace
}  // namespace quarnel
