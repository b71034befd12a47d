/*
 * Exercises the services an application leans on: running event handlers under a guard that turns
 * an escaped exception into one fatal message and a stopped program, asking for file names, and
 * measuring text. Dialog answers are scripted, so a test queues its answer first, then makes the
 * call, then inspects what was requested. Dispatch keeps its fatal state between calls, and the
 * file dialog carries its name and last folder from one call to the next. The current text metrics
 * are shared beyond a single test, so a test that replaces them has to put them back.
 */
#include "platform/services.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "platform/error.h"
#include "platform/headless.h"
#include "platform/numbers.h"

namespace {

using plat::AppError;
using plat::MsgButtons;
using plat::MsgIcon;
using plat::MsgResult;

// ---- Dispatch -----------------------------------------------------------------------------------

// A real System with its default fatal box, shown through scripted dialogs.
class Dispatch : public ::testing::Test {
protected:
    // Members are built in the order they are declared, so the dialogs and the clipboard must
    // stand before the system that receives them.
    plat::ScriptedDialogs dialogs;
    plat::MemoryClipboard clipboard;
    plat::System system{dialogs, clipboard};
    int terminations = 0;

    void SetUp() override {
        // Counting the calls, instead of setting a flag, lets a test notice a second termination.
        system.onTerminate = [this] { ++terminations; };
    }
};

TEST_F(Dispatch, AHandlerThatSucceedsLeavesTheProgramRunning) {
    int runs = 0;
    system.dispatch([&] { ++runs; });
    system.dispatch([&] { ++runs; });
    EXPECT_EQ(runs, 2);
    EXPECT_FALSE(system.terminated());
    EXPECT_EQ(terminations, 0);
    EXPECT_TRUE(dialogs.shown().empty());
}

TEST_F(Dispatch, AnEscapedErrorShowsTheFatalBoxAndEndsTheProgram) {
    // The title is the default one, as appTitle isn't set here. The message is the number in
    // quotes, a blank line and the error's description.
    dialogs.expectMessage("Quarnel", "Run-time error '11':\r\n\r\nDivision by zero", MsgResult::Ok,
                          MsgButtons::Ok, MsgIcon::Critical);
    bool after = false;
    system.dispatch([&] {
        plat::checkedDiv(1, 0);
        after = true;
    });
    // The exception leaves the handler at the division, and dispatch doesn't resume it afterwards.
    EXPECT_FALSE(after);
    EXPECT_TRUE(system.terminated());
    EXPECT_EQ(system.fatalNumber(), 11);
    EXPECT_EQ(system.fatalDescription(), "Division by zero");
    EXPECT_EQ(terminations, 1);
    EXPECT_TRUE(dialogs.failures().empty()) << testing::PrintToString(dialogs.failures());
    EXPECT_TRUE(dialogs.allAnswered());
}

TEST_F(Dispatch, TheFatalBoxUsesTheApplicationTitleAndAnyNumber) {
    system.appTitle = "Quarnel Test";
    // A negative number is printed with its sign, and the line end that closes the description
    // reaches the box untrimmed.
    dialogs.expectMessage("Quarnel Test",
                          "Run-time error '-2147211505':\r\n\r\nUnexpected error in Quarnel.\r\n",
                          MsgResult::Ok, MsgButtons::Ok, MsgIcon::Critical);
    system.dispatch([] { plat::raise(-2147211505, "Quarnel.X", "Unexpected error in Quarnel.\r\n"); });
    EXPECT_EQ(system.fatalNumber(), -2147211505);
    EXPECT_TRUE(dialogs.failures().empty()) << testing::PrintToString(dialogs.failures());
}

TEST_F(Dispatch, OtherExceptionsBecomeAnInternalError) {
    // An exception that isn't an AppError has no number of its own, so it is reported as 51 with
    // its what() text as the description.
    dialogs.expectMessage("Quarnel", "Run-time error '51':\r\n\r\nvector::at", MsgResult::Ok, MsgButtons::Ok,
                          MsgIcon::Critical);
    system.dispatch([] { throw std::out_of_range("vector::at"); });
    EXPECT_TRUE(system.terminated());
    EXPECT_EQ(system.fatalNumber(), 51);
    EXPECT_EQ(system.fatalDescription(), "vector::at");
    EXPECT_TRUE(dialogs.failures().empty()) << testing::PrintToString(dialogs.failures());
}

TEST_F(Dispatch, NothingRunsOnceTheProgramHasEnded) {
    dialogs.expectMessage("Quarnel", {}, MsgResult::Ok, MsgButtons::Ok, MsgIcon::Critical);
    system.dispatch([] { plat::raiseOverflow(); });
    bool ran = false;
    // After the fatal error dispatch returns without calling the handler. The third handler would
    // raise an error of its own, so an unchanged number, one termination and one box show that it
    // didn't start either.
    system.dispatch([&] { ran = true; });
    system.dispatch([] { plat::raiseSubscript(); });
    EXPECT_FALSE(ran);
    EXPECT_EQ(terminations, 1);
    EXPECT_EQ(system.fatalNumber(), 6);  // the first error stays the one reported
    EXPECT_EQ(dialogs.shown().size(), 1u);
}

TEST(HeadlessDispatch, RecordsTheFatalErrorWithoutABox) {
    plat::HeadlessSystem system;
    // No answer is queued here because no box may be asked for; the error can be read from the
    // system's fields alone.
    system.dispatch([] { plat::raiseTypeMismatch(); });
    EXPECT_TRUE(system.terminated());
    EXPECT_EQ(system.fatalNumber(), 13);
    EXPECT_EQ(system.fatalDescription(), "Type mismatch");
    EXPECT_TRUE(system.dialogs.shown().empty());
    EXPECT_TRUE(system.dialogs.failures().empty());
}

// ---- File dialog --------------------------------------------------------------------------------

class FileDialogTest : public ::testing::Test {
protected:
    plat::ScriptedDialogs dialogs;
    plat::FileDialog dlg{dialogs};

    // Needs at least one dialog shown already, since back() on an empty list is undefined. Call it
    // again after each dialog to get the newest request.
    const plat::FileRequest& lastRequest() const { return dialogs.shown().back().file; }
};

TEST_F(FileDialogTest, ANameWithoutExtensionGetsTheDefaultOne) {
    struct Case {
        const char* defaultExt;
        const char* chosen;
        const char* fileName;
    };
    // The default extension works with or without its dot, and a name that has an extension keeps
    // it whatever its case. A trailing dot counts as no extension and isn't doubled: "name."
    // becomes "name.qrl". An empty default adds nothing.
    const std::vector<Case> cases = {
        {".qrl", "/home/u/proj", "/home/u/proj.qrl"},
        {"bmp", "/home/u/chart", "/home/u/chart.bmp"},
        {".txt", "/home/u/data.csv", "/home/u/data.csv"},
        {".txt", "/home/u/data.TXT", "/home/u/data.TXT"},
        {"", "/home/u/noext", "/home/u/noext"},
        {".qrl", "/home/u/name.", "/home/u/name.qrl"},
        {"qrl", "/home/u.v/name", "/home/u.v/name.qrl"},  // a dot in the folder is no extension
        {".qrl", "relative", "relative.qrl"},
    };
    for (const Case& c : cases) {
        dlg.defaultExt = c.defaultExt;
        dialogs.expectFile(c.chosen);
        dlg.showSave();
        EXPECT_EQ(dlg.fileName, c.fileName) << c.chosen << " with " << c.defaultExt;
    }
    EXPECT_TRUE(dialogs.failures().empty());
}

TEST_F(FileDialogTest, TheRequestCarriesTheSettings) {
    dlg.fileName = "ResultsData.txt";
    dlg.filter = "Text Files (*.txt)|*.txt";
    dlg.defaultExt = ".txt";
    dlg.initDir = "/opt/quarnel";
    dlg.filterIndex = 1;
    dlg.flags = 6;

    dialogs.expectFile("/tmp/r.txt");
    dlg.showSave();
    EXPECT_TRUE(lastRequest().save);
    // The request holds the name set before the call, not the answer "/tmp/r.txt".
    EXPECT_EQ(lastRequest().fileName, "ResultsData.txt");
    EXPECT_EQ(lastRequest().filter, "Text Files (*.txt)|*.txt");
    EXPECT_EQ(lastRequest().defaultExt, ".txt");
    EXPECT_EQ(lastRequest().folder, "/opt/quarnel");
    EXPECT_EQ(lastRequest().filterIndex, 1);
    EXPECT_TRUE(lastRequest().confirmOverwrite);

    dialogs.expectFile("/tmp/r.txt");
    dlg.showOpen();
    EXPECT_FALSE(lastRequest().save);
    EXPECT_FALSE(lastRequest().confirmOverwrite);  // only a save asks

    // 6 is 4 + 2, so going to 4 clears just the bit worth 2, and with it the overwrite question.
    dlg.flags = 4;
    dialogs.expectFile("/tmp/r.txt");
    dlg.showSave();
    EXPECT_FALSE(lastRequest().confirmOverwrite);
}

TEST_F(FileDialogTest, AnEmptyInitialFolderOpensInTheFolderUsedLast) {
    dlg.initDir = "/opt/quarnel";
    dialogs.expectFile("/data/projects/wetland.qrl");
    dlg.showOpen();
    EXPECT_EQ(dlg.fileName, "/data/projects/wetland.qrl");
    // The folder remembered is that of the chosen file, not the initial folder the dialog was
    // opened with.
    EXPECT_EQ(dlg.lastFolder(), "/data/projects");

    dlg.initDir.clear();
    dialogs.expectFile("/x.qrl");
    dlg.showSave();
    // The request is made before the answer arrives, so it still names the earlier folder; the new
    // choice then moves lastFolder to the root, which stays "/" and doesn't become empty.
    EXPECT_EQ(lastRequest().folder, "/data/projects");
    EXPECT_EQ(dlg.lastFolder(), "/");

    dialogs.expectFile("");  // Cancel leaves the folder as it was
    dlg.showOpen();
    EXPECT_EQ(dlg.lastFolder(), "/");
}

TEST_F(FileDialogTest, CancelRaisesTheCancelErrorAndKeepsTheName) {
    dlg.cancelError = true;
    dlg.fileName = "C:/old.qrl";
    // An empty answer stands for Cancel.
    dialogs.expectFile("");
    try {
        dlg.showSave();
        // Reached only if showSave returned normally. FAIL records the failure and leaves the test
        // without throwing, so the catch below can't hide it.
        FAIL() << "no error";
    } catch (const AppError& e) {
        EXPECT_EQ(e.number, plat::kDialogCancel);
        EXPECT_EQ(e.source, "Quarnel");
        EXPECT_EQ(e.description, "Cancel was selected.");
    }
    EXPECT_EQ(dlg.fileName, "C:/old.qrl");
}

TEST_F(FileDialogTest, CancelWithoutTheCancelErrorEmptiesTheName) {
    dlg.fileName = "old.qrl";
    dialogs.expectFile("");
    EXPECT_NO_THROW(dlg.showOpen());
    // With cancelError left at its default, the emptied name is how a caller learns of the cancel.
    EXPECT_EQ(dlg.fileName, "");
}

// ---- Text metrics -------------------------------------------------------------------------------

TEST(FixedTextMetrics, WidthScalesWithCharactersSizeAndBold) {
    const plat::FixedTextMetrics m;
    struct Case {
        double points;
        bool bold;
        const char* text;
        plat::Twips width;
    };
    // A character is 105 wide at 8.25 points and grows with the size: 105 * 12 / 8.25 = 152.7,
    // rounded to 153. Bold adds a tenth. Rounding comes before multiplying by the length: 3 * 116
    // is 348, while rounding 3 * 115.5 would give 347.
    const std::vector<Case> cases = {
        {8.25, false, "abc", 315},
        {8.25, false, "", 0},
        {8.25, true, "abc", 3 * 116},  // 115.5 rounds up
        {16.5, false, "ab", 420},
        {12, false, "x", 153},
        {8.25, false, "\xC3\xA9\xE2\x82\xAC", 210},  // two characters in four bytes
        {8.25, false, "ab\r\nwider", 525},           // the widest line counts
    };
    for (const Case& c : cases) {
        plat::Font f;
        f.points = c.points;
        f.bold = c.bold;
        EXPECT_EQ(m.textWidth(f, c.text), c.width) << c.text << " at " << c.points;
    }
    plat::Font f;
    EXPECT_EQ(m.lineHeight(f), 240);
    f.points = 16.5;
    EXPECT_EQ(m.lineHeight(f), 480);
    // Heights scale the same way: 240 * 12 / 8.25 = 349.09, which rounds to 349.
    f.points = 12;
    EXPECT_EQ(m.lineHeight(f), 349);
}

TEST(TextMetricsCurrent, FixedUntilSetAndRestoredByNull) {
    // Both values are far from what the fixed metrics return, so a result shows which object
    // answered.
    struct Wide : plat::TextMetrics {
        plat::Twips textWidth(const plat::Font&, std::string_view) const override { return 9999; }
        plat::Twips lineHeight(const plat::Font&) const override { return 1; }
    } wide;
    const plat::Font f;
    EXPECT_EQ(plat::TextMetrics::current().textWidth(f, "abc"), 315);
    plat::TextMetrics::setCurrent(&wide);
    EXPECT_EQ(plat::TextMetrics::current().textWidth(f, "abc"), 9999);
    // Wide lives on this function's stack, so the pointer must be reset before the test returns.
    // The checks above are EXPECTs, which don't leave early and skip this.
    plat::TextMetrics::setCurrent(nullptr);
    EXPECT_EQ(plat::TextMetrics::current().textWidth(f, "abc"), 315);
}

}  // namespace
