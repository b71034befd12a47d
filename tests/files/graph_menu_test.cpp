// The Graph menu: which chart it acts on, Save as a BMP picture, Copy and Print.
#include "files/graph_menu.h"

#include <gtest/gtest.h>

#include <new>
#include <string>
#include <vector>

#include "files/exchange_fixture.h"
#include "platform/picture.h"
#include "support/file_size_limit.h"

namespace quarnel::testing {
namespace {

// Sets up visible charts and a shown page, runs Graph menu commands by click or by a direct call
// of MenuSelectionGraph, and checks the chart chosen, the clipboard, the dialogs and the files on
// disk. The choice rests on both the page and the visibility, so tests set these before the
// command. Expected dialogs and their answers are also registered before the command that opens
// them. The out-of-memory test stands apart from the fixture and builds its own system and form,
// because the program ends there.
class GraphMenuTest : public ExchangeTest {
protected:
    // Exactly the charts named are visible on both chart pages.
    void showCharts(const std::vector<int>& summary, const std::vector<int>& scores = {}) {
        // Everything is hidden first, so a second call in one test replaces the earlier selection:
        // {8, 9} after {3, 8, 9} leaves chart 3 hidden.
        for (plat::Chart& chart : f->chtSummary) chart.setVisible(false);
        for (plat::Chart& chart : f->chtScores) chart.setVisible(false);
        for (int k : summary) f->chtSummary[static_cast<std::size_t>(k)].setVisible(true);
        for (int k : scores) f->chtScores[static_cast<std::size_t>(k)].setVisible(true);
    }

    // Gives a chart data of its own, so that its picture differs from the others'.
    static void Fill(plat::Chart& chart, const std::string& value) {
        chart.setData({{"A", value}, {"B", "1"}});
    }

    // Must come before the command, once for each box it will show.
    void expectNotVisible() { dialogs().expectMessage("Graph error", "Graphs currently not visible!"); }
};

TEST_F(GraphMenuTest, TheLastVisibleChartOfThePageIsChosen) {
    // Both pages have visible charts at once, so each result also proves that only the shown
    // page's array is searched.
    showCharts({2, 5}, {0, 1});
    showPage(5);
    EXPECT_EQ(GetCurrentChart(*f), &f->chtSummary[5]);
    showPage(6);
    EXPECT_EQ(GetCurrentChart(*f), &f->chtScores[1]);
    // The charts are still visible here, so null comes from the page alone.
    for (int page : {1, 2, 3, 4, 7}) {
        showPage(page);
        EXPECT_EQ(GetCurrentChart(*f), nullptr) << "page " << page;
    }
}

TEST_F(GraphMenuTest, TheUnusedSummaryChartsAreNeverChosen) {
    // Taking simply the last visible chart would give 9; the expected 3 shows that 8 and 9 are
    // passed over.
    showCharts({3, 8, 9});
    showPage(5);
    EXPECT_EQ(GetCurrentChart(*f), &f->chtSummary[3]);
    showCharts({8, 9});
    EXPECT_EQ(GetCurrentChart(*f), nullptr);
}

TEST_F(GraphMenuTest, EveryCommandSaysSoWhenNoChartIsVisible) {
    showCharts({1});
    struct Case {
        int page;
        std::vector<int> charts;
    };
    // Page 4 fails although chart 1 is visible; pages 5 and 6 fail for want of a visible chart.
    // Three cases with three commands make nine boxes.
    for (const Case& c : {Case{4, {1}}, Case{5, {}}, Case{6, {}}}) {
        showCharts(c.charts);
        showPage(c.page);
        for (plat::MenuItem* item : {f->mnuSaveGraph, f->mnuCopyGraph, f->mnuPrintGraph}) {
            expectNotVisible();
            Click(item);
        }
    }
    // Page 6 is still shown without a chart. A word that is none of the three commands gets the
    // same box, so the chart is checked before the word.
    expectNotVisible();
    MenuSelectionGraph(*f, "Zoom");
    EXPECT_FALSE(f->sys.clipboard().picture().has_value());
}

TEST_F(GraphMenuTest, SaveWritesTheChartShownAsABmpPicture) {
    showCharts({2, 5});
    // Different values keep the two pictures apart; otherwise the inequality check below could not
    // tell which chart was saved.
    Fill(f->chtSummary[2], "3");
    Fill(f->chtSummary[5], "7");
    showPage(5);
    f->cdgFileDialog.initDir = "/somewhere";
    // The answer has no extension, yet the picture is read back from chart.bmp, so the default
    // extension must be added on the way.
    dialogs().expectFile(path("chart"));
    Click(f->mnuSaveGraph);

    const plat::FileRequest& request = sys.dialogs.shown().back().file;
    EXPECT_TRUE(request.save);
    EXPECT_EQ(request.fileName, "");
    EXPECT_EQ(request.filter, "Pictures (*.bmp)|*.bmp");
    EXPECT_EQ(request.defaultExt, "bmp");
    EXPECT_TRUE(f->cdgFileDialog.initDir.empty());

    const plat::Picture saved = plat::Picture::fromBmp(readBytes(path("chart.bmp")));
    const plat::Picture shown = f->chtSummary[5].render();
    EXPECT_EQ(saved.width, shown.width);
    EXPECT_EQ(saved.height, shown.height);
    EXPECT_EQ(saved.pixels, shown.pixels);
    EXPECT_NE(saved.pixels, f->chtSummary[2].render().pixels);
    // Save leaves the picture on the clipboard as well as in the file.
    ASSERT_TRUE(f->sys.clipboard().picture().has_value());
    EXPECT_EQ(f->sys.clipboard().picture()->pixels, shown.pixels);
}

TEST_F(GraphMenuTest, CopyAndPrintPutTheScoreChartOnTheClipboard) {
    showCharts({}, {0, 2});
    Fill(f->chtScores[2], "5");
    showPage(6);
    for (plat::MenuItem* item : {f->mnuCopyGraph, f->mnuPrintGraph}) {
        // A 1 by 1 picture replaces the clipboard before each click, so Print cannot pass on what
        // Copy left there.
        f->sys.clipboard().setPicture(plat::Picture(1, 1));
        Click(item);
        ASSERT_TRUE(f->sys.clipboard().picture().has_value());
        EXPECT_EQ(f->sys.clipboard().picture()->pixels, f->chtScores[2].render().pixels);
    }
    EXPECT_TRUE(sys.dialogs.shown().empty());
}

TEST_F(GraphMenuTest, TheCommandWordIgnoresLetterCase) {
    showCharts({0});
    showPage(5);
    MenuSelectionGraph(*f, "cOPY");
    EXPECT_TRUE(f->sys.clipboard().picture().has_value());
}

TEST_F(GraphMenuTest, CancelInTheSaveDialogShowsItsDescription) {
    showCharts({0});
    showPage(5);
    f->cdgFileDialog.initDir = "/somewhere";
    // An empty file name is the answer that counts as Cancel.
    dialogs().expectFile("");
    dialogs().expectMessage("Quarnel", "Cancel was selected.", plat::MsgResult::Ok, plat::MsgButtons::Ok,
                            plat::MsgIcon::None);
    Click(f->mnuSaveGraph);
    // The start folder is kept on Cancel, whereas a completed save empties it.
    EXPECT_EQ(f->cdgFileDialog.initDir, "/somewhere");
    EXPECT_FALSE(f->sys.clipboard().picture().has_value());
    EXPECT_TRUE(std::filesystem::is_empty(dir_));
}

TEST_F(GraphMenuTest, AFileThatCannotBeWrittenIsNamedAndTheProgramGoesOn) {
    showCharts({0});
    showPage(5);
    const std::string target = path("no folder/chart.bmp");
    dialogs().expectFile(target);
    dialogs().expectMessage(
        "Quarnel",
        "A file cannot be created in the folder \"" + path("no folder") + "\": No such file or directory.",
        plat::MsgResult::Ok, plat::MsgButtons::Ok, plat::MsgIcon::None);
    Click(f->mnuSaveGraph);
}

TEST_F(GraphMenuTest, ASaveThatFailsPartWayKeepsTheOldPictureWhole) {
    showCharts({0});
    showPage(5);
    const std::string target = writeFile("chart.bmp", "an earlier picture");
    dialogs().expectFile(target);
    dialogs().expectMessage("Quarnel", {}, plat::MsgResult::Ok, plat::MsgButtons::Ok, plat::MsgIcon::None);
    {
        // The limit lives only for this block, after the old picture is written and before the
        // checks read it.
        const FileSizeLimit limit(8);
        Click(f->mnuSaveGraph);
    }
    EXPECT_EQ(readBytes(target), "an earlier picture");
    // The one entry is the old picture itself; a leftover temporary file would make two.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir_), {}), 1) << "no temporary file is left";
}

TEST_F(GraphMenuTest, AChartThatCannotBeDrawnFailsEachCommandItsOwnWay) {
    showCharts({0});
    showPage(5);
    f->chtSummary[0].renderer = [](const plat::Chart&) -> plat::Picture {
        plat::raise(plat::kInvalidPicture, plat::kPlatformSource, "Invalid picture");
    };
    // No dialog is expected here: Copy passes over a drawing error silently, while Print and Save
    // below each report it.
    Click(f->mnuCopyGraph);
    dialogs().expectMessage("Printing error", "Unable to print the graph!");
    Click(f->mnuPrintGraph);
    dialogs().expectFile(path("chart.bmp"));
    dialogs().expectMessage("Quarnel", "Invalid picture", plat::MsgResult::Ok, plat::MsgButtons::Ok,
                            plat::MsgIcon::None);
    Click(f->mnuSaveGraph);
    EXPECT_FALSE(std::filesystem::exists(path("chart.bmp")));
}

// Out of memory while the chart is drawn is no failure of the copy: Copy and Print end the program
// with its fatal report, as any other command would, instead of passing it over or calling it a
// failed print.
TEST(GraphMenuOutOfMemory, CopyAndPrintReportItAsFatal) {
    // Each word gets a new system and form, since a terminated system would make the second pass
    // succeed without proof.
    for (const char* word : {"Copy", "Print"}) {
        plat::HeadlessSystem sys;
        ProjectState g;
        frmQuarnel f(sys, g);
        f.window.show();
        for (plat::Chart& chart : f.chtSummary) chart.setVisible(false);
        f.chtSummary[0].setVisible(true);
        f.mCurrentMainTab = 5;
        f.chtSummary[0].renderer = [](const plat::Chart&) -> plat::Picture { throw std::bad_alloc(); };

        // The exception must leave MenuSelectionGraph and reach dispatch, which turns it into the
        // fatal report.
        sys.dispatch([&] { MenuSelectionGraph(f, word); });

        EXPECT_TRUE(sys.terminated()) << word;
        // The text of what() differs between standard libraries, so it is taken from a fresh
        // exception.
        EXPECT_EQ(sys.fatalDescription(), std::bad_alloc().what()) << word;
        EXPECT_TRUE(sys.dialogs.shown().empty()) << word << ": no box of its own";
    }
}

}  // namespace
}  // namespace quarnel::testing
