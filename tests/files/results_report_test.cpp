// The results report of a selection run, built from the tables a run leaves behind.
#include "files/results_report.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <new>
#include <optional>
#include <string>
#include <vector>

#include "files/exchange_fixture.h"
#include "platform/numbers.h"
#include "platform/text_file.h"
#include "scoring/complementarity_coverage.h"
#include "support/file_size_limit.h"

namespace quarnel::testing {
namespace {

// The report keeps 25 characters of a name after its two-character code, so this one is cut:
// "Eurasian red squirrel of " is exactly 25 long with its final blank, and "pines" is lost.
constexpr const char* kSquirrel = "Eurasian red squirrel of pines";  // 30 characters

// One row of the selection table: its cells and how the run coloured it.
enum class Mark { None, Margin, Chosen, ChosenBest, Removed };
// A row's place in the vector is its grid row less one, since grid row 0 is the header. The mark
// stands apart from the cells because the report learns it from cell colours and not from text.
struct SelectionRow {
    std::vector<std::string> cells;  // columns 0 to 11; empty for a separator row
    Mark mark = Mark::None;
};

// The tests fill the tables and the state in g through these helpers, without making a selection
// run, then call resultsReportText for the text alone or exportResults for the whole command with
// its dialog and file. buildLists has to come first: setCoverage copies the unit names out of the
// lists it fills.
class ResultsReportTest : public ExchangeTest {
protected:
    // The lists a run is made on; every name is typed into its list.
    void buildLists(const std::vector<std::string>& species, const std::vector<std::string>& habitats,
                    const std::vector<std::string>& zones, const std::vector<std::string>& activities) {
        AddSpecies(species);
        // An empty list is skipped, so a run can be built without units of that kind. Species have
        // no such guard, and both callers give at least two.
        if (!habitats.empty()) addHabitatTypes(habitats);
        if (!zones.empty()) addJurisUnits(zones);
        if (!activities.empty()) addLandUses(activities);
    }

    // Scores stand in species order, score s in row s + 1, while rankOrder holds species numbers
    // counted from 1. In buildCompleteRun the scores {"2.5", "4"} go with {2, 1}: species 2 is
    // listed first and species 1 second, with its 2.5.
    void setScores(const std::vector<std::string>& aggregates, const std::vector<int>& rankOrder) {
        for (std::size_t s = 0; s < aggregates.size(); ++s) {
            f->NormalizedScores.setText(static_cast<int>(s) + 1, 2, aggregates[s]);
        }
        g.gSpeciesRankOrder = rankOrder;
    }

    // The margin is given in percent and printed with a % sign; the two representations are
    // printed as the plain fractions given here.
    void setThresholds(double margin, double threatRep, double ccsRep) {
        g.gErrorMargin = margin;
        g.gThreatRep = threatRep;
        g.gCCSRep = ccsRep;
    }

    // The count and the names are set independently, the names already joined with "; ", so the
    // caller keeps them in step: 2 goes with "Badger; Wildcat".
    void setExcluded(int count, const std::string& names) {
        g.gNumExcludedSpecies = count;
        g.gExcludedSpeciesList = names;
    }

    // A member's place in the suite, counted from 1, is the number the coverage tables refer to.
    // With {kSquirrel, "Lynx"} a coverage cell "2" means Lynx, whatever Lynx's number in the
    // species list.
    void setSuite(const std::vector<std::string>& members) {
        f->flxKTSuite.setRows(static_cast<int>(members.size()) + 1);
        for (std::size_t m = 0; m < members.size(); ++m) {
            const int r = static_cast<int>(m) + 1;
            f->flxKTSuite.setText(r, 0, std::to_string(r));
            f->flxKTSuite.setText(r, 1, members[m]);
            for (int c = 2; c <= 4; ++c) f->flxKTSuite.setText(r, c, "1");
        }
    }

    // The selection table with the colours the run paints: light green on the name of the best and
    // margin rows, light yellow or light red on columns 1 to 11 of a chosen or removed row.
    void setSelection(const std::vector<SelectionRow>& rows) {
        plat::Grid& t = f->OverallComplementarity;
        t.setRows(1);  // a run starts from the header row
        t.setRows(static_cast<int>(rows.size()) + 1);
        for (std::size_t i = 0; i < rows.size(); ++i) {
            const int r = static_cast<int>(i) + 1;
            // A separator row has no cells, so the loop writes nothing and the row stays blank.
            for (std::size_t c = 0; c < rows[i].cells.size(); ++c) {
                t.setText(r, static_cast<int>(c), rows[i].cells[c]);
            }
            const Mark mark = rows[i].mark;
            if (mark == Mark::Margin || mark == Mark::ChosenBest) {
                // The colour goes to the selected cells, so each select has to precede its
                // setCellBackColor. ChosenBest enters both branches and ends with light green on
                // column 0 and light yellow on columns 1 to 11.
                t.select(r, 0);
                t.setCellBackColor(kMarginSpeciesColor);
            }
            if (mark == Mark::Chosen || mark == Mark::ChosenBest || mark == Mark::Removed) {
                t.select(r, 1, r, 11);
                t.setCellBackColor(mark == Mark::Removed ? kRemovedSpeciesColor : kChosenSpeciesColor);
            }
        }
        // Leaves the selection on a fixed cell, so that its place after a report is the report's
        // own doing; ReadingTheColoursLeavesTheLastCellReadSelected relies on this.
        t.select(1, 1);
    }

    // Column 1 of a coverage table: the suite member that covers each unit, "" for none.
    static void setCoverage(plat::Grid& table, const plat::Grid& units,
                            const std::vector<std::string>& members) {
        // The table gets as many rows as there are members, not units, so the caller passes one
        // entry for each unit in list order. {"1", "2", ""} for Forest, Lake and Moor leaves only
        // Moor uncovered.
        table.setRows(static_cast<int>(members.size()) + 1);
        for (std::size_t u = 0; u < members.size(); ++u) {
            const int r = static_cast<int>(u) + 1;
            table.setText(r, 0, units.text(r, 1));
            table.setText(r, 1, members[u]);
        }
    }

    static std::vector<std::string> Cells(const std::string& name, const std::string& rank,
                                          const std::string& agg, const std::string& adds, int species) {
        // Columns 3 to 7, 9 and 10 hold the same values in every row. The species number in column
        // 11 belongs to the table but is not printed: a report line ends with column 10 and its
        // tab.
        return {name, rank, agg, "1", "0.5", "0.75", "1", "0.5", adds, "1", "0", std::to_string(species)};
    }

    // A run with two species excluded for their status, a removed candidate, a margin species and
    // units of two categories left uncovered.
    void buildPartialRun() {
        buildLists({"Lynx", kSquirrel, "Otter", "Badger", "Wildcat"}, {"Forest", "Lake", "Moor"},
                   {"North", "South"}, {"Logging", "Roads", "Fire"});
        setScores({"3.5", "4.25", "2", "1.5", "1"}, {2, 1, 3, 4, 5});
        setThresholds(5, 0.5, 0.75);
        setExcluded(2, "Badger; Wildcat");
        setSuite({kSquirrel, "Lynx"});
        // Two blocks, each closed by a separator. Lynx is a margin species in the first and the
        // chosen one in the second, which agrees with the suite order squirrel, then Lynx.
        setSelection({
            {Cells(kSquirrel, "1", "4.25", "2", 2), Mark::ChosenBest},
            {Cells("Lynx", "2", "4.1", "1", 1), Mark::Margin},
            {Cells("Otter", "3", "2", "1", 3), Mark::None},
            {{}, Mark::None},
            {Cells("Lynx", "1", "3.2", "1", 1), Mark::ChosenBest},
            {Cells("Otter", "2", "1.7", "0", 3), Mark::Removed},
            {{}, Mark::None},
        });
        // Moor is the one habitat left over, both zones are covered, and Roads and Fire are left
        // among the threats, so a covered category lies between two uncovered ones.
        setCoverage(f->HabitatsCovered, f->flxHabitatTypes, {"1", "2", ""});
        setCoverage(f->JurisUnitsCovered, f->flxJurisUnits, {"1", "1"});
        setCoverage(f->ThreatsCovered, f->flxLandUses, {"2", "", ""});
    }

    void buildCompleteRun() {
        buildLists({"Red fox", "Otter"}, {"Forest"}, {"North"}, {"Logging"});
        setScores({"2.5", "4"}, {2, 1});
        setThresholds(10, 0, 1);
        setExcluded(0, "");
        setSuite({"Otter"});
        // The separator is grid row 3, the last one. The tests on separator lines and on the final
        // selection depend on that position.
        setSelection({
            {Cells("Otter", "1", "4", "1", 2), Mark::ChosenBest},
            {Cells("Red fox", "2", "2.5", "1", 1), Mark::None},
            {{}, Mark::None},
        });
        setCoverage(f->HabitatsCovered, f->flxHabitatTypes, {"1"});
        setCoverage(f->JurisUnitsCovered, f->flxJurisUnits, {"1"});
        setCoverage(f->ThreatsCovered, f->flxLandUses, {"1"});
    }

    // Runs the command with the file chosen in the dialog; returns the file's bytes.
    std::string Export(const std::string& chosen) {
        // The answer is queued before the command starts, because the dialog opens while dispatch
        // is running. The bytes are read back under the name as chosen, so a test with an
        // extensionless name reads the real file itself.
        dialogs().expectFile(chosen);
        sys.dispatch([&] { exportResults(*f); });
        return readBytes(chosen);
    }

    // Splits at each CR LF. Text after the last one is dropped, and an extra carriage return stays
    // in its line: "a\r\r\nb" gives the single line "a\r".
    static std::vector<std::string> Lines(const std::string& text) {
        std::vector<std::string> lines;
        std::size_t start = 0;
        for (std::size_t end; (end = text.find("\r\n", start)) != std::string::npos; start = end + 2) {
            lines.push_back(text.substr(start, end - start));
        }
        return lines;
    }
};

TEST_F(ResultsReportTest, ARunWithExclusionsRemovalsAndMarginSpecies) {
    buildPartialRun();
    expectGolden("ResultsPartialRun.txt", Export(path("ResultsData.txt")));
    // The file dialog is the last one the export showed, so back() is its request.
    const plat::FileRequest& request = sys.dialogs.shown().back().file;
    EXPECT_TRUE(request.save);
    EXPECT_EQ(request.fileName, "ResultsData.txt");
    EXPECT_EQ(request.filter, "Text Files (*.txt)|*.txt");
    EXPECT_EQ(request.defaultExt, ".txt");
}

TEST_F(ResultsReportTest, ARunThatCoversEverything) {
    buildCompleteRun();
    expectGolden("ResultsCompleteRun.txt", Export(path("complete.txt")));
}

TEST_F(ResultsReportTest, TheExclusionLineFollowsTheNumberExcluded) {
    buildCompleteRun();
    setExcluded(1, "Wolf");
    std::vector<std::string> lines = Lines(resultsReportText(*f));
    // An assertion that stops the test, because the lines below index up to 3 and would read past
    // the end of a shorter vector.
    ASSERT_GE(lines.size(), 4u);
    EXPECT_EQ(lines[0],
              "The following species was excluded due to its high Current Conservation Status value:");
    EXPECT_EQ(lines[1], "Wolf");
    EXPECT_EQ(lines[2], "");
    EXPECT_EQ(lines[3], "Tarvel by Rank with Aggregate Score:");

    // The wording depends on the count: one species has no number and "its", three have the number
    // and "their".
    setExcluded(3, "Wolf; Bear; Elk");
    lines = Lines(resultsReportText(*f));
    EXPECT_EQ(lines[0],
              "The following 3 species was excluded due to their high Current Conservation Status value:");
}

TEST_F(ResultsReportTest, CodeAndNameFillExactlyTwentySevenCharacters) {
    buildCompleteRun();
    struct Case {
        std::string name;
        Mark mark;
        std::string field;
    };
    // The code and its blank take 2 of the 27 characters: "S Lynx" is 6, so 21 blanks follow. The
    // accented name counts characters and not bytes: its first letter takes two bytes, yet it gets
    // the same 21 blanks as Lynx. ChosenBest gives S although its name cell has the margin colour.
    const std::vector<Case> cases = {
        {kSquirrel, Mark::ChosenBest, std::string("S ") + "Eurasian red squirrel of "},
        {"Lynx", Mark::Chosen, "S Lynx" + std::string(21, ' ')},
        {"Lynx", Mark::Margin, "M Lynx" + std::string(21, ' ')},
        {"Lynx", Mark::Removed, "X Lynx" + std::string(21, ' ')},
        {"Lynx", Mark::None, "  Lynx" + std::string(21, ' ')},
        {"\xC3\x89lan", Mark::None, "  \xC3\x89lan" + std::string(21, ' ')},
        {"", Mark::None, std::string(27, ' ')},
    };
    for (const Case& c : cases) {
        // Replaces the table with this single row, so a match cannot come from an earlier case.
        setSelection({{Cells(c.name, "1", "1", "1", 1), c.mark}});
        const std::vector<std::string> lines = Lines(resultsReportText(*f));
        const std::string expected = c.field + "1\t1\t1\t0.5\t0.75\t1\t0.5\t1\t1\t0\t";
        EXPECT_NE(std::find(lines.begin(), lines.end(), expected), lines.end()) << c.name;
    }
}

TEST_F(ResultsReportTest, ASeparatorRowIsBlanksAndOneTabPerColumn) {
    buildCompleteRun();
    const std::vector<std::string> lines = Lines(resultsReportText(*f));
    // Columns 1 to 10 are empty here but keep their tabs, which makes ten after the 27 blanks of
    // the code and name field.
    EXPECT_NE(std::find(lines.begin(), lines.end(), std::string(27, ' ') + std::string(10, '\t')),
              lines.end());
}

TEST_F(ResultsReportTest, OnlyUncoveredThreatsGiveOneListLine) {
    buildCompleteRun();
    // Habitats and zones stay covered as buildCompleteRun set them, so threats are the only
    // category left to list.
    setCoverage(f->ThreatsCovered, f->flxLandUses, {""});
    const std::string text = resultsReportText(*f);
    const std::string tail =
        "\r\n\r\nThe following are not covered by the current suite of tarvel:\r\r\nThreats: Logging\r\n";
    // Both sizes are unsigned: with a text shorter than the tail the subtraction below would wrap
    // round and substr would throw.
    ASSERT_GE(text.size(), tail.size());
    EXPECT_EQ(text.substr(text.size() - tail.size()), tail);
}

TEST_F(ResultsReportTest, ReadingTheColoursLeavesTheLastCellReadSelected) {
    buildCompleteRun();
    resultsReportText(*f);
    // The last row is the separator: its column 1 was read, then its column 0.
    EXPECT_EQ(f->OverallComplementarity.row(), 3);
    EXPECT_EQ(f->OverallComplementarity.col(), 0);
}

TEST_F(ResultsReportTest, ThresholdsUseTheLocalesDecimalSeparator) {
    buildCompleteRun();
    // All three values have a fraction, so each line has to show the separator. The 10, 0 and 1 of
    // the complete run would print the same in either locale.
    setThresholds(2.5, 0.25, 0.5);
    plat::LocaleScope locale(plat::Locale(',', "."));
    const std::vector<std::string> lines = Lines(resultsReportText(*f));
    EXPECT_NE(std::find(lines.begin(), lines.end(), "2,5 % Error margin"), lines.end());
    EXPECT_NE(std::find(lines.begin(), lines.end(), "0,25 Threat representation"), lines.end());
    EXPECT_NE(std::find(lines.begin(), lines.end(), "0,5 Conservation status representation"), lines.end());
}

TEST_F(ResultsReportTest, ANameTypedWithoutExtensionGetsTxt) {
    buildCompleteRun();
    Export(path("results"));
    // The expected bytes are the report in code page 1252, the form used when every character of
    // the text exists there.
    EXPECT_EQ(readBytes(path("results.txt")), plat::utf8ToCp1252(resultsReportText(*f)));
}

TEST_F(ResultsReportTest, NamesOutsideTheCodePageKeepEveryCharacter) {
    buildCompleteRun();
    // This letter, a Z with a dot above, has no place in code page 1252, so the whole file is
    // expected in UTF-8 behind a byte order mark instead of with a substitute for the letter.
    f->flxCandidateSpecies.setText(1, 1, "\u017Bubr");
    const std::string bytes = Export(path("results.txt"));
    EXPECT_EQ(bytes, "\xEF\xBB\xBF" + resultsReportText(*f));
    EXPECT_NE(bytes.find("2. \u017Bubr  (2.5)\r\n"), std::string::npos);
}

TEST_F(ResultsReportTest, CancelWritesNothingAndSaysNothing) {
    buildCompleteRun();
    // An empty name stands for a cancelled dialog. The count of one below means that no message
    // followed it.
    dialogs().expectFile("");
    sys.dispatch([&] { exportResults(*f); });
    EXPECT_EQ(sys.dialogs.shown().size(), 1u);
    EXPECT_TRUE(std::filesystem::is_empty(dir_));
}

TEST_F(ResultsReportTest, AFailingTableReadEndsSilentlyWithoutAFile) {
    buildCompleteRun();
    // The complete run has two species, so reading the order for the second one fails. No message
    // is queued, since the command is expected to end without one, and no file may appear, not
    // even an empty one.
    g.gSpeciesRankOrder = {1};  // shorter than the species list
    dialogs().expectFile(path("ResultsData.txt"));
    sys.dispatch([&] { exportResults(*f); });
    EXPECT_FALSE(std::filesystem::exists(path("ResultsData.txt")));
}

TEST_F(ResultsReportTest, AReportThatFailsPartWayKeepsTheOldFileWhole) {
    buildCompleteRun();
    // Written before the limit below takes hold, because its 17 bytes are themselves more than the
    // 8 allowed.
    const std::string target = writeFile("ResultsData.txt", "an earlier report");
    dialogs().expectFile(target);
    dialogs().expectMessage("File error");
    {
        // Eight bytes are fewer than any report needs, so the write breaks off part way. The inner
        // block confines the limit to the export.
        const FileSizeLimit limit(8);
        sys.dispatch([&] { exportResults(*f); });
    }
    EXPECT_EQ(readBytes(target), "an earlier report");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir_), {}), 1) << "no temporary file is left";
}

TEST_F(ResultsReportTest, AFileThatCannotBeWrittenIsNamedAndTheProgramGoesOn) {
    buildCompleteRun();
    const std::string target = path("missing folder/ResultsData.txt");
    dialogs().expectFile(target);
    // The message names the file asked for, then the folder with the system's own reason, so the
    // user can see which of the two is at fault.
    dialogs().expectMessage("File error", "The file \"" + target + "\" could not be written." + kCRLF +
                                              "Reason: A file cannot be created in the folder \"" +
                                              path("missing folder") + "\": No such file or directory.");
    sys.dispatch([&] { exportResults(*f); });
}

// Out of memory is none of the failures the command passes over: it reaches the program's fatal
// report, as it would from any other command, rather than ending the export as if cancelled.
TEST(ResultsReportOutOfMemory, IsReportedAsFatalNotPassedOverSilently) {
    // Throws from inside the command, at the moment it asks for a file, so the exception has to
    // pass through the command's own error handling before dispatch sees it.
    class OutOfMemoryDialogs : public plat::ScriptedDialogs {
    public:
        std::optional<std::string> chooseFile(const plat::FileRequest&) override { throw std::bad_alloc(); }
    };
    class Sys : public plat::System {
    public:
        // The base class is constructed before dialogs and clipboard, so its constructor may keep
        // references to them but must not use them yet.
        Sys() : System(dialogs, clipboard) {}
        // Swallows the fatal report; the test reads the outcome from terminated and
        // fatalDescription instead.
        void showFatal(std::int32_t, const std::string&) override {}
        OutOfMemoryDialogs dialogs;
        plat::MemoryClipboard clipboard;
    } sys;
    ProjectState g;
    frmQuarnel f(sys, g);
    f.window.show();

    sys.dispatch([&] { exportResults(f); });

    EXPECT_TRUE(sys.terminated());
    EXPECT_EQ(sys.fatalDescription(), std::bad_alloc().what());
}

}  // namespace
}  // namespace quarnel::testing
