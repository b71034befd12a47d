// The Data menu's table choice and the export of tables as tab-separated text.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "files/exchange_fixture.h"
#include "support/file_size_limit.h"

namespace quarnel::testing {
namespace {

// ---- Which table a command acts on ----------------------------------------------------------

using TableOf = plat::Grid* (*)(frmQuarnel&);

// One row of the page-to-table rules: the page state to set first, then what GetCurrentGrid must
// report for it. Both TableChoice tests read the same rows. The meaning of sub depends on the
// page, and showCase ignores it on pages 1, 3, 5 and 7.
struct ChoiceCase {
    int page;
    int sub;             // land-characteristics option, summary sub-page or score display, by page
    int homeRange;       // page 2 only
    int compButton;      // page 7 only: the result option that is set
    std::string answer;  // of the two-table question; empty when none is asked
    // A function rather than a grid pointer, because kChoices is built before any test has a
    // window. The test calls it with its own window to get the address to compare.
    TableOf table;       // nullptr: no table
    std::int32_t importNumber;
    std::string fileName;
    std::int32_t headerKind;
};

// GoogleTest finds this by the type of its argument and prints it for a failing case. It must
// therefore stay in the namespace of ChoiceCase.
void PrintTo(const ChoiceCase& c, std::ostream* os) {
    *os << "page " << c.page << " sub " << c.sub << " answer \"" << c.answer << "\" -> " << c.fileName;
}

// The member name is pasted into a lambda without captures, and the plus sign turns that lambda
// into a plain function pointer, which is what TableOf holds.
#define TABLE(member) +[](frmQuarnel& w) -> plat::Grid* { return &w.member; }

// The rows with page 2 and sub 3 show that the bins count as a table for home range type 2, and
// not for 0 or 1. On page 7 the answer "1" gives the suite table, while "2" leaves the choice to
// the option button, so button 3 leads to ThreatsCovered. The answer " 2 " checks that blanks
// around the digit do no harm.
const std::vector<ChoiceCase> kChoices = {
    {1, 0, 0, 0, "", TABLE(flxCandidateSpecies), 1, "CandidateSpeciesData", 0},
    {2, 0, 0, 0, "", TABLE(flxHabitatTypes), 2, "HabitatData", 0},
    {2, 1, 0, 0, "", TABLE(flxJurisUnits), 3, "ManagZonesData", 0},
    {2, 2, 0, 0, "", TABLE(flxLandUses), 4, "HumanActivityData", 0},
    {2, 3, 2, 0, "", TABLE(flxBins), 5, "BinData", 0},
    {2, 3, 0, 0, "", nullptr, 0, "", 0},
    {2, 3, 1, 0, "", nullptr, 0, "", 0},
    {2, 4, 0, 0, "", TABLE(flxFunctions), 6, "FunctionData", 0},
    {3, 1, 0, 0, "", nullptr, 0, "", 0},
    {4, 1, 0, 0, "1", TABLE(HabitatHeterogeneitySummary), 0, "HabitatHeterogeneitySummary", 1},
    {4, 1, 0, 0, " 2 ", TABLE(ManagZonesHeterogeneitySummary), 0, "ManagZonesHeterogeneitySummary", 2},
    {4, 2, 0, 0, "1", TABLE(HabitatHeterogeneityDetailedSummary), 0, "HabitatHeterogeneityDetailedSummary",
     0},
    {4, 2, 0, 0, "2", TABLE(ManagZonesHeterogeneityDetailedSummary), 0,
     "ManagZonesHeterogeneityDetailedSummary", 0},
    {4, 3, 0, 0, "", TABLE(AreaSummary), 0, "AreaSummary", 0},
    {4, 4, 0, 0, "", TABLE(VulnerabilitySummary), 0, "VulnerabilitySummary", 3},
    {4, 5, 0, 0, "", TABLE(VulnerabilityBySpeciesSummary), 0, "VulnerabilityBySpeciesSummary", 0},
    {4, 6, 0, 0, "", TABLE(VulnerabilityByThreatSummary), 0, "VulnerabilityByThreatSummary", 0},
    {4, 7, 0, 0, "", TABLE(FunctionalitySummary), 0, "FunctionalitySummary", 0},
    {4, 8, 0, 0, "", TABLE(SocioEconSummary), 0, "SocioEconSummary", 0},
    {4, 9, 0, 0, "", TABLE(DataQualitySummary), 0, "DataQualitySummaryData", 0},
    {5, 1, 0, 0, "", nullptr, 0, "", 0},
    {6, 0, 0, 0, "", TABLE(SortedNormalizedScores), 0, "NormalizedScoresData", 0},
    {6, 1, 0, 0, "", TABLE(SortedOriginalScores), 0, "OriginalScoresData", 0},
    {7, 0, 0, 2, "1", TABLE(flxKTSuite), 0, "KTSuiteData", 0},
    {7, 0, 0, 0, "2", TABLE(OverallComplementarity), 0, "OverallComplementarityData", 0},
    {7, 0, 0, 1, "2", TABLE(HabitatsCovered), 0, "HabitatsCoveredData", 0},
    {7, 0, 0, 2, "2", TABLE(JurisUnitsCovered), 0, "JurisUnitsCoveredData", 0},
    {7, 0, 0, 3, "2", TABLE(ThreatsCovered), 0, "ThreatsCoveredData", 0},
};

#undef TABLE

class TableChoice : public ExchangeTest, public ::testing::WithParamInterface<ChoiceCase> {
protected:
    // Sets the state fields directly instead of clicking through the tabs, and touches just those
    // that matter on the page. The others keep the values of a new window.
    void showCase(const ChoiceCase& c) {
        f->mCurrentMainTab = c.page;
        if (c.page == 2) {
            f->mCurrentLandCharOption = c.sub;
            f->mHomeRangeType = c.homeRange;
        }
        if (c.page == 4) f->mCurrentSummaryTab = c.sub;
        if (c.page == 6) f->mScoreDisplayOption = c.sub;
        if (c.page == 7) f->optCompResults[static_cast<std::size_t>(c.compButton)].setValue(true);
    }
};

TEST_P(TableChoice, FollowsThePageShown) {
    const ChoiceCase& c = GetParam();
    showCase(c);
    // The answer has to be queued before GetCurrentGrid runs, because the question is asked and
    // answered inside that call.
    if (!c.answer.empty()) dialogs().expectInput("Select data grid to save", c.answer);
    std::int32_t importNumber = 0, headerKind = 0;
    // The word tells GetCurrentGrid which command is asking. With "Export" it may offer result
    // tables and ask which of two is meant; the next test passes "Import" for the same pages.
    std::string fileName, word = "Export";
    plat::Grid* grid = GetCurrentGrid(*f, importNumber, fileName, word, headerKind);
    // Compares addresses, so another table with the same contents would not pass. The check for a
    // null function comes first because rows without a table have nothing to call.
    EXPECT_EQ(grid, c.table ? c.table(*f) : nullptr);
    EXPECT_EQ(importNumber, c.importNumber);
    EXPECT_EQ(fileName, c.fileName);
    EXPECT_EQ(headerKind, c.headerKind);
}

// Runs the same rows as the export test, but no answer is queued, since an import has no choice
// between two tables to make.
TEST_P(TableChoice, GivesImportOnlyTheEntryLists) {
    const ChoiceCase& c = GetParam();
    showCase(c);
    std::int32_t importNumber = 0, headerKind = 0;
    std::string fileName, word = "Import";
    plat::Grid* grid = GetCurrentGrid(*f, importNumber, fileName, word, headerKind);
    // Pages 1 and 2 hold the entry lists, so grid and import number match the export there. From
    // page 3 on the result must be null and 0, even where an export would find a table.
    if (c.page <= 2) {
        EXPECT_EQ(grid, c.table ? c.table(*f) : nullptr);
        EXPECT_EQ(importNumber, c.importNumber);
    } else {
        EXPECT_EQ(grid, nullptr);
        EXPECT_EQ(importNumber, 0);
    }
    // Covers the rows that have an answer as well: the two-table question belongs to the export
    // and must not appear here.
    EXPECT_TRUE(sys.dialogs.shown().empty());
}

INSTANTIATE_TEST_SUITE_P(EveryPage, TableChoice, ::testing::ValuesIn(kChoices));

// An answer to the two-table question and the table it must lead to. With invalid set, a message
// has to follow the question and the table is the first of the two.
struct AnswerCase {
    int page;
    std::string answer;
    bool invalid;
    TableOf table;
};

class TwoTableQuestion : public ExchangeTest, public ::testing::WithParamInterface<AnswerCase> {};

TEST_P(TwoTableQuestion, TakesTheFirstTableForAnInvalidAnswer) {
    const AnswerCase& c = GetParam();
    f->mCurrentMainTab = c.page;
    // Both settings are made whichever page is tested. Summary sub-page 1 is one that asks on page
    // 4, and option 3 makes ThreatsCovered the second table on page 7.
    f->mCurrentSummaryTab = 1;
    f->optCompResults[3].setValue(true);
    const std::string prompt = c.page == 4 ? "Enter:" + kCRLF + "1 to save the habitat heterogeneity data " +
                                                 kCRLF + "2 to save the management zone heterogeneity data."
                                           : "Enter 1 to save the tarvel suite data " + kCRLF +
                                                 "and 2 to save the threats covered data.";
    dialogs().expectInput("Select data grid to save", c.answer, prompt);
    if (c.invalid) {
        dialogs().expectMessage("Invalid value",
                                c.page == 4
                                    ? "The value entered was invalid. The habitat heterogeneity data will "
                                      "be saved by default."
                                    : "The value entered was invalid. The tarvel suite data will be saved "
                                      "by default.");
    }
    std::int32_t importNumber = 0, headerKind = 0;
    std::string fileName, word = "Export";
    EXPECT_EQ(GetCurrentGrid(*f, importNumber, fileName, word, headerKind), c.table(*f));
    // Index 0 is the question itself, as the message about an invalid value can only follow it.
    // The box must open with "1" filled in, the same table that an invalid answer falls back to.
    EXPECT_EQ(sys.dialogs.shown()[0].defaultText, "1");
}

// The answer is compared as text after trimming, not as a number: "  2" is accepted, but "02" is
// invalid although it has the value 2. An empty answer also counts as invalid and gives the first
// table, rather than ending the command.
INSTANTIATE_TEST_SUITE_P(
    SummaryAndComplementarity, TwoTableQuestion,
    ::testing::Values(
        AnswerCase{4, "2", false,
                   +[](frmQuarnel& w) -> plat::Grid* { return &w.ManagZonesHeterogeneitySummary; }},
        AnswerCase{4, "3", true,
                   +[](frmQuarnel& w) -> plat::Grid* { return &w.HabitatHeterogeneitySummary; }},
        AnswerCase{4, "", true, +[](frmQuarnel& w) -> plat::Grid* { return &w.HabitatHeterogeneitySummary; }},
        AnswerCase{4, "1 2", true,
                   +[](frmQuarnel& w) -> plat::Grid* { return &w.HabitatHeterogeneitySummary; }},
        AnswerCase{7, "  2", false, +[](frmQuarnel& w) -> plat::Grid* { return &w.ThreatsCovered; }},
        AnswerCase{7, "two", true, +[](frmQuarnel& w) -> plat::Grid* { return &w.flxKTSuite; }},
        AnswerCase{7, "02", true, +[](frmQuarnel& w) -> plat::Grid* { return &w.flxKTSuite; }}));

// ---- Export files ---------------------------------------------------------------------------

class ExportTest : public ExchangeTest {
protected:
    // Two species, two habitat types (one with an accent), two zones and two human activities.
    void buildProject() {
        // The lists have to grow before any cell is set, because setText needs the rows, and the
        // summary tables filled below get their species and unit cells from the same growth.
        AddSpecies({"Red fox", "Badger"});
        f->flxCandidateSpecies.setText(1, 2, "Vulpes vulpes");
        f->flxCandidateSpecies.setText(2, 2, "Meles meles");
        addHabitatTypes(
            {"For\xC3\xAA"
             "t",
             "Lake"});
        f->flxHabitatTypes.setText(1, 2, "120.5");
        f->flxHabitatTypes.setText(2, 2, "30");
        addJurisUnits({"North", "South"});
        addLandUses({"Logging", "Roads"});
        f->flxLandUses.setText(1, 2, "2");
        f->flxLandUses.setText(1, 3, "0.5");
        // The two tables get different numbers, so an export that mixed them up would not match
        // its golden file. Read row by row, the habitat table holds 2, 3, 3, 0 and the zone table
        // 1, 2, 2, 0.
        for (int s = 1; s <= 2; ++s) {
            for (int u = 1; u <= 2; ++u) {
                f->HabitatHeterogeneitySummary.setText(s, u, std::to_string((s + u) % 4));
                f->ManagZonesHeterogeneitySummary.setText(s, u, std::to_string(s * u % 4));
            }
            f->VulnerabilitySummary.setText(s, 1, s == 1 ? "0.5" : "1");
            f->VulnerabilitySummary.setText(s, 3, s == 1 ? "4.5" : "0");
            f->VulnerabilitySummary.setText(s, 4, "1.25");
        }
    }

    // Runs Export on the page shown and returns the file's bytes.
    std::string Export(const std::string& name) {
        // The path is queued before the click, since the command opens the file dialog while it
        // runs. The name needs its extension: the same path is read back, and a file that was not
        // written would come back as an empty string.
        const std::string file = path(name);
        dialogs().expectFile(file);
        Click(f->mnuExportData);
        return readBytes(file);
    }
};

TEST_F(ExportTest, AnEntryListIsWrittenWholeInTheWindowsCodePage) {
    buildProject();
    showPage(2, 0);
    expectGolden("HabitatData.txt", Export("HabitatData.txt"));
    // The file dialog is still the last box shown, which also means that a successful export
    // reports nothing afterwards.
    const plat::FileRequest& request = sys.dialogs.shown().back().file;
    EXPECT_TRUE(request.save);
    EXPECT_EQ(request.fileName, "HabitatData");
    EXPECT_EQ(request.filter, "Grid Data Files (*.txt)|*.txt");
    EXPECT_EQ(request.defaultExt, ".txt");
    // The dialog's starting folder stays unset although a file was chosen in another folder.
    EXPECT_TRUE(f->cdgFileDialog.initDir.empty());
}

TEST_F(ExportTest, ANameTypedWithoutExtensionGetsTxt) {
    showPage(1);
    // Queues the dialog by hand instead of calling Export, because the file read back has another
    // name than the one typed. The project is empty, so the file holds just the header row and its
    // line end.
    dialogs().expectFile(path("species"));
    Click(f->mnuExportData);
    EXPECT_EQ(readBytes(path("species.txt")), "No.\tCommon Name\tScientific Name\r\n");
}

// One table whose export is compared with a golden file. The golden name also serves as the name
// of the exported file and as the label of the case in test output.
struct MatrixCase {
    const char* golden;
    int summaryTab;
    std::string answer;
    TableOf table;
    std::vector<int> numberedCols;  // the header cells that hold unit numbers in the table
};

void PrintTo(const MatrixCase& c, std::ostream* os) {
    *os << c.golden;
}

class ExportMatrix : public ExportTest, public ::testing::WithParamInterface<MatrixCase> {};

TEST_P(ExportMatrix, HeadsTheUnitColumnsWithNamesInTheFileOnly) {
    const MatrixCase& c = GetParam();
    buildProject();
    // Cleared after the project is built, so that a set flag at the end can only come from the
    // export.
    f->mProjectChanged = false;
    showPage(4);
    f->mCurrentSummaryTab = c.summaryTab;
    if (!c.answer.empty()) dialogs().expectInput("Select data grid to save", c.answer);
    expectGolden(c.golden, Export(c.golden));

    plat::Grid& table = *c.table(*f);
    // The file gets unit names as headings, but the table on screen must keep its numbers. For
    // VulnerabilitySummary, columns 3 and 4 must still read "1" and "2" after the export.
    for (std::size_t i = 0; i < c.numberedCols.size(); ++i) {
        EXPECT_EQ(table.text(0, c.numberedCols[i]), std::to_string(i + 1));
    }
    EXPECT_FALSE(f->mProjectChanged);
}

// The first three rows cover the header kinds 1, 2 and 3 of kChoices. The last has kind 0 and no
// numbered columns, so there the golden file and the unchanged project flag are what is checked.
INSTANTIATE_TEST_SUITE_P(
    HeaderKinds, ExportMatrix,
    ::testing::Values(
        MatrixCase{"HabitatHeterogeneitySummary.txt",
                   1,
                   "1",
                   +[](frmQuarnel& w) -> plat::Grid* { return &w.HabitatHeterogeneitySummary; },
                   {1, 2}},
        MatrixCase{"ManagZonesHeterogeneitySummary.txt",
                   1,
                   "2",
                   +[](frmQuarnel& w) -> plat::Grid* { return &w.ManagZonesHeterogeneitySummary; },
                   {1, 2}},
        MatrixCase{"VulnerabilitySummary.txt",
                   4,
                   "",
                   +[](frmQuarnel& w) -> plat::Grid* { return &w.VulnerabilitySummary; },
                   {3, 4}},
        MatrixCase{"VulnerabilityBySpeciesSummary.txt",
                   5,
                   "",
                   +[](frmQuarnel& w) -> plat::Grid* { return &w.VulnerabilityBySpeciesSummary; },
                   {}}));

TEST_F(ExportTest, TheSelectionTableKeepsItsHiddenColumn) {
    buildProject();
    plat::Grid& overall = f->OverallComplementarity;
    // Leaves room for the header and two species. Row 1 is filled below and row 2 stays as it is,
    // so the golden file also shows how an unfilled row is written.
    overall.setRows(3);
    const std::vector<std::string> row = {"Red fox", "1",   "2.5", "1", "0.8", "1",
                                          "1",       "0.5", "2",   "1", "1",   "1"};
    // Stops at the shorter of the table and the value list, so a change in the number of columns
    // shows up as a golden file difference and not as an access out of range.
    for (int c = 0; c < overall.cols() && c < static_cast<int>(row.size()); ++c) {
        overall.setText(1, c, row[static_cast<std::size_t>(c)]);
    }
    showPage(7);
    f->optCompResults[0].setValue(true);
    dialogs().expectInput("Select data grid to save", "2");
    expectGolden("OverallComplementarityData.txt", Export("OverallComplementarityData.txt"));
}

TEST_F(ExportTest, PagesWithoutATableRefuseTheExport) {
    for (int page : {3, 5}) {
        showPage(page);
        dialogs().expectMessage("Grid error", "Cannot export current data grid.");
        Click(f->mnuExportData);
    }
    // Home range type 1 leaves page 2, sub-page 3 without a table, so a page that can normally be
    // exported is refused as well.
    f->mHomeRangeType = 1;
    showPage(2, 3);
    dialogs().expectMessage("Grid error", "Cannot export current data grid.");
    Click(f->mnuExportData);
    // Three refusals and nothing else: the file dialog must not open when there is no table to
    // save.
    EXPECT_EQ(sys.dialogs.shown().size(), 3u);
}

TEST_F(ExportTest, AFileThatCannotBeWrittenIsNamedAndTheProgramGoesOn) {
    buildProject();
    showPage(1);
    const std::string target = path("no such folder/species.txt");
    dialogs().expectFile(target);
    dialogs().expectMessage("File error", "The file \"" + target + "\" could not be written." + kCRLF +
                                              "Reason: A file cannot be created in the folder \"" +
                                              path("no such folder") + "\": No such file or directory.");
    Click(f->mnuExportData);

    // Joining an empty name gives the scratch folder with a trailing separator. The message must
    // repeat it unchanged, without an added extension.
    const std::string folder = path("");
    dialogs().expectFile(folder);
    dialogs().expectMessage("File error", "The file \"" + folder + "\" could not be written." + kCRLF +
                                              "Reason: It is a folder, not a file.");
    Click(f->mnuExportData);
    // The failed exports must leave the project in memory as it was, with both species.
    EXPECT_EQ(g.gNumSpecies, 2);
}

TEST_F(ExportTest, AnExportThatFailsPartWayKeepsTheOldFileWhole) {
    buildProject();
    showPage(1);
    const std::string target = writeFile("species.txt", "an earlier export");
    dialogs().expectFile(target);
    dialogs().expectMessage("File error");
    {
        // The header line alone is longer than 8 characters, so writing fails after the export has
        // begun. The inner block ends the limit before the checks that follow.
        const FileSizeLimit limit(8);
        Click(f->mnuExportData);
    }
    EXPECT_EQ(readBytes(target), "an earlier export");
    // The old species.txt must be the single entry in the folder. A second one would be a partly
    // written file left behind by the failed export.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir_), {}), 1) << "no temporary file is left";
}

TEST_F(ExportTest, CancelInTheFileDialogEndsWithoutAWord) {
    showPage(4);
    f->mCurrentSummaryTab = 3;
    // A value that differs from the default, so the check at the end can tell an untouched folder
    // from one that was reset.
    f->cdgFileDialog.initDir = "/somewhere";
    // An empty file name stands for Cancel. The file dialog must then be the last box, with the
    // proposed name still in its request.
    dialogs().expectFile("");
    Click(f->mnuExportData);
    EXPECT_EQ(sys.dialogs.shown().back().file.fileName, "AreaSummary");
    EXPECT_EQ(f->cdgFileDialog.initDir, "/somewhere");
}

}  // namespace
}  // namespace quarnel::testing
