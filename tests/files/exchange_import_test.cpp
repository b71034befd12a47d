// Import of tab-separated files into the entry lists.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdio>
#include <string>
#include <tuple>
#include <vector>

#include "files/exchange_fixture.h"
#include "platform/numbers.h"
#include "support/bounded_run.h"

namespace quarnel::testing {
namespace {

// Gives the grid behind an import number and has to agree with showListOf in the fixture, which
// brings up the page for the same number. Numbers without a case of their own fall through to the
// functions.
plat::Grid& listGrid(frmQuarnel& f, std::int32_t list) {
    switch (list) {
        case kImportSpecies:
            return f.flxCandidateSpecies;
        case kImportHabitatTypes:
            return f.flxHabitatTypes;
        case kImportJurisUnits:
            return f.flxJurisUnits;
        case kImportLandUses:
            return f.flxLandUses;
        case kImportBins:
            return f.flxBins;
        default:
            return f.flxFunctions;
    }
}

// The project's own count for a list, kept apart from the grid's rows. A grid has one row more for
// its header, so three species mean a count of 3 and rows() of 4. Tests check both, because an
// import has to keep them in step.
int listCount(const ProjectState& g, std::int32_t list) {
    switch (list) {
        case kImportSpecies:
            return g.gNumSpecies;
        case kImportHabitatTypes:
            return g.gNumHabitatTypes;
        case kImportJurisUnits:
            return g.gNumJurisUnits;
        case kImportLandUses:
            return g.gNumLandUses;
        case kImportBins:
            return g.gNumBins;
        default:
            return g.gNumFunctions;
    }
}

// The names as the import summary words them, which differ from the identifiers: the bins are
// "breakpoints" and the land uses "human activities". A change of wording in the program has to be
// repeated here.
const char* listName(std::int32_t list) {
    switch (list) {
        case kImportSpecies:
            return "candidate species";
        case kImportHabitatTypes:
            return "habitat types";
        case kImportJurisUnits:
            return "management zones";
        case kImportLandUses:
            return "human activities";
        case kImportBins:
            return "breakpoints";
        default:
            return "functions";
    }
}

// ---- Which fields go to which columns, for every field count --------------------------------

struct FieldCase {
    // A single line of a file and the cells it must produce. An empty string in cells is an
    // expectation too: the cell must be empty, not merely unchecked.
    std::int32_t list;
    std::string line;
    std::vector<std::string> cells;  // columns 1, 2, ... of the new row
};

void PrintTo(const FieldCase& c, std::ostream* os) {
    *os << listName(c.list) << " \"" << c.line << "\"";
}

// The number of fields decides the columns. For species, one or two fields fill the columns from
// the first, three start with a row number that is dropped, and more than three add a row with
// empty cells. With two fields in the habitat and zone lists the first one decides: "Forest",
// "300" is name and area, but in "12", "300" the 12 is taken for a row number and 300 becomes the
// name. Bins and functions take the second field, if there is one, and ignore the rest.
const std::vector<FieldCase> kFieldCases = {
    {kImportSpecies, "Red fox", {"Red fox", ""}},
    {kImportSpecies, "Red fox\tVulpes vulpes", {"Red fox", "Vulpes vulpes"}},
    {kImportSpecies, "7\tRed fox\tVulpes vulpes", {"Red fox", "Vulpes vulpes"}},
    {kImportSpecies, "7\tRed fox\tVulpes vulpes\tnote", {"", ""}},
    {kImportSpecies, "7\tRed fox\tVulpes vulpes\tnote\tmore", {"", ""}},
    {kImportHabitatTypes, "Forest", {"Forest", "", ""}},
    {kImportHabitatTypes, "12\t300", {"300", "", ""}},
    {kImportHabitatTypes, "Forest\t300", {"Forest", "300", ""}},
    {kImportHabitatTypes, " 4 \tForest\t300", {"Forest", "300", ""}},
    {kImportHabitatTypes, "Forest\t300\t1", {"Forest", "300", "1"}},
    {kImportHabitatTypes, "4\tForest\t300\t3", {"Forest", "300", "3"}},
    {kImportHabitatTypes, "4\tForest\t300\t3\tnote", {"", "", ""}},
    {kImportJurisUnits, "North", {"North", "", ""}},
    {kImportJurisUnits, "2\tNorth", {"North", "", ""}},
    {kImportJurisUnits, "North\t40.5", {"North", "40.5", ""}},
    {kImportJurisUnits, "2\tNorth\t40.5", {"North", "40.5", ""}},
    {kImportJurisUnits, "North\t40.5\t0", {"North", "40.5", "0"}},
    {kImportJurisUnits, "2\tNorth\t40.5\t2", {"North", "40.5", "2"}},
    {kImportJurisUnits, "2\tNorth\t40.5\t2\t\t", {"", "", ""}},
    {kImportLandUses, "Logging", {"Logging", "", ""}},
    {kImportLandUses, "Logging\t2", {"", "", ""}},
    {kImportLandUses, "Logging\t2\t0.5", {"Logging", "2", "0.5"}},
    {kImportLandUses, "1\tLogging\t3\t1", {"Logging", "3", "1"}},
    {kImportLandUses, "1\tLogging\t3\t1\tnote", {"", "", ""}},
    {kImportBins, "5", {"5"}},
    {kImportBins, "1\t5", {"5"}},
    {kImportBins, "1\t5\t9", {"5"}},
    {kImportBins, "1\t5\t9\t10", {"5"}},
    {kImportBins, "1\t5\t9\t10\t11", {"5"}},
    {kImportFunctions, "Seed dispersal", {"Seed dispersal"}},
    {kImportFunctions, "7\tSeed dispersal", {"Seed dispersal"}},
    {kImportFunctions, "7\tSeed dispersal\tnote", {"Seed dispersal"}},
    {kImportFunctions, "7\tSeed dispersal\tnote\tmore", {"Seed dispersal"}},
    {kImportFunctions, "7\tSeed dispersal\tnote\tmore\tend", {"Seed dispersal"}},
};

// The flag in the tuple says whether the file starts with a header line, so each field case is
// tried with and without one.
class ImportFields : public ExchangeTest,
                     public ::testing::WithParamInterface<std::tuple<FieldCase, bool>> {};

TEST_P(ImportFields, FillsTheColumnsOfTheFieldCountAndStopsAtTheEmptyLine) {
    const auto& [c, header] = GetParam();
    showListOf(c.list);
    plat::Grid& grid = listGrid(*f, c.list);
    const int before = grid.rows() - 1;  // the functions list starts with its six defaults

    // The tested line is followed by an empty line and then by one more record. That record must
    // not arrive, because an empty line ends the import.
    std::string file = header ? "No.\tName\tValue\r\n" : "";
    file += c.line + "\r\n\r\nNot\tread\r\n";
    Import(writeFile("list.txt", file), header);

    // One row for the header and exactly one new row. An assertion, because the checks below read
    // that new row.
    ASSERT_EQ(grid.rows(), before + 2);
    const int row = before + 1;
    EXPECT_EQ(listCount(g, c.list), row);
    EXPECT_EQ(grid.text(row, 0), std::to_string(row));
    for (std::size_t i = 0; i < c.cells.size(); ++i) {
        EXPECT_EQ(grid.text(row, static_cast<int>(i) + 1), c.cells[i]) << "column " << i + 1;
    }
    const int emptyLine = header ? 3 : 2;
    // The count of one must use the singular wording, "1 row was", while the other tests expect
    // "rows were" for 0, 2 and 3.
    EXPECT_NE(lastPrompt().find(std::string("1 row was added to the ") + listName(c.list) + "."),
              std::string::npos);
    EXPECT_NE(lastPrompt().find("The import stopped at the empty line " + std::to_string(emptyLine) +
                                "; the lines after it were not read."),
              std::string::npos)
        << lastPrompt();
}

INSTANTIATE_TEST_SUITE_P(EveryListAndFieldCount, ImportFields,
                         ::testing::Combine(::testing::ValuesIn(kFieldCases), ::testing::Bool()));

// ---- What the growth and write-through make of imported rows --------------------------------

using ImportTest = ExchangeTest;

TEST_F(ImportTest, SpeciesAreAppendedAfterTheExistingOnesAndReachTheSummaryTables) {
    AddSpecies({"Badger", "Otter"});
    addHabitatTypes({"Forest"});
    showPage(1);
    Import(writeFile("species.txt", "No.\tCommon Name\tScientific Name\r\n5\tRed fox\tVulpes vulpes\r\n"),
           true);

    ASSERT_EQ(g.gNumSpecies, 3);
    // The file numbers its species 5, but the new row takes the next number of the list, 3.
    EXPECT_EQ(f->flxCandidateSpecies.text(3, 0), "3");
    EXPECT_EQ(f->flxCandidateSpecies.text(3, 1), "Red fox");
    EXPECT_EQ(f->flxCandidateSpecies.text(3, 2), "Vulpes vulpes");
    EXPECT_EQ(f->AreaSummary.text(3, 0), "Red fox");
    EXPECT_EQ(f->HabitatHeterogeneitySummary.text(3, 0), "Red fox");
    // The detailed table has one row for each pair of species and habitat type: the header plus
    // three species times one type makes 4 rows. Row 3 is therefore the imported species with
    // "Forest".
    EXPECT_EQ(f->HabitatHeterogeneityDetailedSummary.rows(), 4);
    EXPECT_EQ(f->HabitatHeterogeneityDetailedSummary.text(3, 0), "Red fox");
    EXPECT_EQ(f->HabitatHeterogeneityDetailedSummary.text(3, 1), "Forest");
    // An import changes the project, unlike an export, which must leave this flag alone.
    EXPECT_TRUE(f->mProjectChanged);
}

TEST_F(ImportTest, AnExportedListReadsBackWithItsHeaderSkipped) {
    // The activities are exported and then imported into the same list, so the original rows 1 and
    // 2 are there to compare with their copies in rows 3 and 4.
    addLandUses({"Logging", "Roads"});
    f->flxLandUses.setText(1, 2, "3");
    f->flxLandUses.setText(1, 3, "1");
    f->flxLandUses.setText(2, 2, "1");
    f->flxLandUses.setText(2, 3, "0.25");
    showPage(2, 2);
    const std::string exported = path("HumanActivityData.txt");
    dialogs().expectFile(exported);
    Click(f->mnuExportData);

    Import(exported, true);

    ASSERT_EQ(g.gNumLandUses, 4);
    for (int r = 1; r <= 2; ++r) {
        for (int c = 1; c <= 3; ++c) EXPECT_EQ(f->flxLandUses.text(r + 2, c), f->flxLandUses.text(r, c));
    }
    // Row 4 is the copy of "Roads". Its 0.25 must also reach the summary table, so imported cells
    // have to pass through the same updates as typed ones.
    EXPECT_EQ(f->VulnerabilityBySpeciesSummary.text(4, 3), "0.25");
    EXPECT_EQ(f->flxLandUsesVulnerability.text(3, 0), "Logging");
}

TEST_F(ImportTest, AFileWithOnlyAHeaderLineAddsNothing) {
    showPage(2, 0);
    dialogs().expectFile(writeFile("header.txt", "No.\tHabitat Name\tArea\tLevel of Use\r\n"));
    dialogs().expectQuestion("Header Data", "", true);
    // The line end after the header does not count as an empty line, so the summary must not say
    // that the import stopped early.
    expectImportSummary("0 rows were added to the habitat types.");
    Click(f->mnuImportData);
    EXPECT_EQ(g.gNumHabitatTypes, 0);
    EXPECT_EQ(f->flxHabitatTypes.rows(), 1);
}

TEST_F(ImportTest, AnEmptyFirstLineTakenForTheHeaderEndsTheImport) {
    showPage(1);
    dialogs().expectFile(writeFile("gap.txt", "\r\nFox\r\n"));
    dialogs().expectQuestion("Header Data", "", true);
    expectImportSummary("0 rows were added to the candidate species." + kCRLF + kCRLF +
                        "The import stopped at the empty line 1; the lines after it were not read.");
    Click(f->mnuImportData);
    EXPECT_EQ(g.gNumSpecies, 0);
}

TEST_F(ImportTest, ASummaryCountsTheRowsAdded) {
    showPage(2, 4);
    dialogs().expectFile(writeFile("functions.txt", "Seed dispersal\nGrazing\n"));
    dialogs().expectQuestion("Header Data", "", false);
    plat::ExpectedBox box;
    box.title = "Import summary";
    box.prompt = "2 rows were added to the functions.";
    // A summary with nothing to point out has no icon. The test with fields left empty expects an
    // exclamation mark instead.
    box.icon = plat::MsgIcon::None;
    dialogs().expect(box);
    Click(f->mnuImportData);
    // The six default functions plus the two from the file. In FunctionalitySummary the functions
    // are columns, so the eighth one appears in header cell 8.
    EXPECT_EQ(g.gNumFunctions, 8);
    EXPECT_EQ(f->flxFunctions.text(8, 1), "Grazing");
    EXPECT_EQ(f->FunctionalitySummary.text(0, 8), "Grazing");
}

// ---- Values that would fail later are left empty --------------------------------------------

TEST_F(ImportTest, AHeaderLineAnsweredNoLeavesItsTextsOutOfTheNumericColumns) {
    // With "No" as the answer the header line is imported as row 1. Its four fields match the
    // four-field form: "No." is dropped as the row number, "Habitat Name" is a valid name, and the
    // two headings that remain are no numbers, so their cells stay empty and are listed.
    showPage(2, 0);
    dialogs().expectFile(
        writeFile("habitats.txt", "No.\tHabitat Name\tArea\tLevel of Use\r\n1\tForest\t120\t2\r\n"));
    dialogs().expectQuestion("Header Data", "", false);
    plat::ExpectedBox box;
    box.title = "Import summary";
    box.prompt = "2 rows were added to the habitat types." + kCRLF + kCRLF +
                 "These fields were left empty:" + kCRLF + "Line 1, Area: \"Area\" is not a number." + kCRLF +
                 "Line 1, Level of Use: \"Level of Use\" is not a number.";
    box.icon = plat::MsgIcon::Exclamation;
    dialogs().expect(box);
    Click(f->mnuImportData);

    ASSERT_EQ(g.gNumHabitatTypes, 2);
    EXPECT_EQ(f->flxHabitatTypes.text(1, 1), "Habitat Name");
    EXPECT_EQ(f->flxHabitatTypes.text(1, 2), "");
    EXPECT_EQ(f->flxHabitatTypes.text(1, 3), "");
    EXPECT_EQ(f->flxHabitatTypes.text(2, 2), "120");
    EXPECT_EQ(f->flxHabitatTypes.text(2, 3), "2");
}

// One value for one numeric column. When kept is false the cell must end up empty. A value can be
// both kept and doubtful, in which case it is stored as it stands and mentioned in the summary.
struct NumberCase {
    std::int32_t list;
    int col;
    std::string value;
    bool kept;
    bool doubtful = false;  // a number outside its column's scale, named in the summary
};

class ImportNumbers : public ExchangeTest, public ::testing::WithParamInterface<NumberCase> {};

// Numbers are added as they stand, as Open loads them; only a text that is no number is left out.
TEST_P(ImportNumbers, KeepNumbersAsTheyStandAndLeaveOutWhatIsNone) {
    const NumberCase& c = GetParam();
    showListOf(c.list);
    // Four fields put the row number first, so the index of a field equals its grid column, and
    // replacing fields[col] places the value in the column under test.
    std::vector<std::string> fields = {"1", "Name", "1", "1"};
    fields[static_cast<std::size_t>(c.col)] = c.value;
    Import(
        writeFile("numbers.txt", fields[0] + "\t" + fields[1] + "\t" + fields[2] + "\t" + fields[3] + "\n"),
        false);
    plat::Grid& grid = listGrid(*f, c.list);
    ASSERT_EQ(grid.rows(), 2);
    EXPECT_EQ(grid.text(1, c.col), c.kept ? c.value : "");
    const bool noted = lastPrompt().find("These fields were left empty:") != std::string::npos;
    // A note is due only if something was lost. A field of blanks leaves the cell empty as well,
    // but it is trimmed to nothing and must not be reported.
    EXPECT_EQ(noted, !c.kept && !plat::trimBlanks(c.value).empty()) << lastPrompt();
    // The value number counts fields of the line, with the row number as the first, hence col + 1.
    // An area of -3 in column 2 is looked for as "Area" value 3: "-3", followed by an opening
    // bracket.
    const bool named =
        lastPrompt().find("\"" + grid.text(0, c.col) + "\" value " + std::to_string(c.col + 1) + ": \"" +
                          c.value + "\" (") != std::string::npos;
    EXPECT_EQ(named, c.doubtful) << lastPrompt();
}

// The rows sit on both sides of each limit: level 3 passes quietly and 4 is named, and probability
// 1 passes while 1.01 is named. "1e999" is too large for a double, so it counts as no number, as
// do "12 ha" and "50%" with their trailing text.
INSTANTIATE_TEST_SUITE_P(
    AreasLevelsUrgenciesProbabilities, ImportNumbers,
    ::testing::Values(
        NumberCase{kImportHabitatTypes, 2, "250.5", true}, NumberCase{kImportHabitatTypes, 2, "0", true},
        NumberCase{kImportHabitatTypes, 2, "-3", true, true},
        NumberCase{kImportHabitatTypes, 2, "-5", true, true},
        NumberCase{kImportHabitatTypes, 2, "large", false},
        NumberCase{kImportHabitatTypes, 2, "1e999", false}, NumberCase{kImportHabitatTypes, 2, "   ", false},
        NumberCase{kImportHabitatTypes, 3, "3", true}, NumberCase{kImportHabitatTypes, 3, "4", true, true},
        NumberCase{kImportHabitatTypes, 3, "1.5", true}, NumberCase{kImportJurisUnits, 3, "1e12", true, true},
        NumberCase{kImportJurisUnits, 3, "-1", true, true}, NumberCase{kImportJurisUnits, 2, "12 ha", false},
        NumberCase{kImportLandUses, 2, "0", true}, NumberCase{kImportLandUses, 2, "2.5", true},
        NumberCase{kImportLandUses, 2, "4", true, true}, NumberCase{kImportLandUses, 2, "high", false},
        NumberCase{kImportLandUses, 3, "1", true}, NumberCase{kImportLandUses, 3, "1.5", true, true},
        NumberCase{kImportLandUses, 3, "1.01", true, true}, NumberCase{kImportLandUses, 3, "50%", false}));

TEST_F(ImportTest, ANumericColumnOfTheDecimalCommaLocaleTakesItsNumbers) {
    // The decimal comma applies until this object goes out of scope at the end of the test, so
    // later tests are not affected.
    plat::LocaleScope locale(plat::Locale(',', "."));
    showPage(2, 2);
    Import(writeFile("activities.txt", "Logging\t2\t0,5\r\nRoads\t1\t0.5\r\n"), false);
    // The cell keeps the text as the file has it, with its comma. It is checked as a number but
    // not rewritten.
    EXPECT_EQ(f->flxLandUses.text(1, 3), "0,5");
    EXPECT_EQ(f->flxLandUses.text(2, 3), "");
}

// A spreadsheet of another locale writes "120.75"; under a decimal comma the full stop groups only
// three digits, so the area is no number there and is left empty with its note, never read as the
// number 12075. Grouped thousands still read as such.
TEST_F(ImportTest, AnAreaWithAFullStopBeforeTwoDigitsIsNoNumberUnderADecimalComma) {
    plat::LocaleScope locale(plat::Locale(',', "."));
    showPage(2, 0);
    // Each line has three fields and starts with a name, so the second field is the area. The
    // three areas are no number, a grouped thousand and a decimal comma, in that order.
    Import(writeFile("habitats.txt", "Heath\t120.75\t2\r\nMoor\t1.500\t2\r\nFen\t7,25\t2\r\n"), false);
    ASSERT_EQ(g.gNumHabitatTypes, 3);
    EXPECT_EQ(f->flxHabitatTypes.text(1, 2), "");
    EXPECT_EQ(f->flxHabitatTypes.text(2, 2), "1.500");
    EXPECT_EQ(f->flxHabitatTypes.text(3, 2), "7,25");
    EXPECT_NE(lastPrompt().find("These fields were left empty:"), std::string::npos) << lastPrompt();
    EXPECT_NE(lastPrompt().find("Line 1"), std::string::npos) << lastPrompt();
    EXPECT_EQ(lastPrompt().find("Line 2"), std::string::npos) << lastPrompt();
}

// ---- Text that the project file could not hold ----------------------------------------------

TEST_F(ImportTest, CommasAndLineBreaksInTextBecomeSemicolonsAndBlanks) {
    showPage(1);
    // A spreadsheet quotes a cell that holds a TAB, a quote or a comma.
    const std::string file =
        "1\t\"Fox, red\"\tVulpes\r\n"
        "2\t\"Two\tcolumns\"\t\"say \"\"hi\"\"\"\r\n"
        "3\t\"Tab\there\"\tx\r\n"
        "\r\n"
        "4\tNot read\r\n";
    dialogs().expectFile(writeFile("names.txt", file));
    dialogs().expectQuestion("Header Data", "", false);
    // The three fields counted are "Fox, red" with its comma and the two names that contain a tab.
    // The field with doubled quotes is unquoted but has nothing replaced, so it does not count.
    expectImportSummary(
        "3 rows were added to the candidate species." + kCRLF + kCRLF +
        "Commas were replaced by semicolons, and line breaks and tabs by blanks, in 3 fields." + kCRLF +
        kCRLF + "The import stopped at the empty line 4; the lines after it were not read.");
    Click(f->mnuImportData);

    ASSERT_EQ(g.gNumSpecies, 3);
    EXPECT_EQ(f->flxCandidateSpecies.text(1, 1), "Fox; red");
    EXPECT_EQ(f->flxCandidateSpecies.text(1, 2), "Vulpes");
    EXPECT_EQ(f->flxCandidateSpecies.text(2, 1), "Two columns");
    EXPECT_EQ(f->flxCandidateSpecies.text(2, 2), "say \"hi\"");
    EXPECT_EQ(f->flxCandidateSpecies.text(3, 1), "Tab here");
    // The summary table must get the name after the replacement, the same text that the list
    // shows.
    EXPECT_EQ(f->AreaSummary.text(1, 0), "Fox; red");
}

struct QuoteCase {
    const char* what;
    std::string text;
    // The outer list has one entry for each line of the text, the inner one the fields of that
    // line.
    std::vector<std::vector<std::string>> records;
};

// Tests ImportFile alone, without a window, so the fields are seen as read, before commas and tabs
// are replaced for the lists.
TEST(ImportFields, OnlyAFieldThatStartsAndEndsWithAQuoteIsQuotedAndNoFieldJoinsTwoLines) {
    // A quote pair counts when it encloses the whole field, up to the next tab or line end. Then
    // the outer quotes go and doubled ones become single, while a single quote inside stays, so
    // "a"b" gives a"b. In other fields the quotes are ordinary text, and a line end closes the
    // record even inside quotes.
    const QuoteCase cases[] = {
        {"an opening quote that its line does not close",
         "\"Red fox\tVulpes vulpes\r\nOtter\tLutra lutra\r\n\"Badger\"\tMeles meles\r\n",
         {{"\"Red fox", "Vulpes vulpes"}, {"Otter", "Lutra lutra"}, {"Badger", "Meles meles"}}},
        {"a quoted comma", "\"Fox, red\"\tVulpes\r\n", {{"Fox, red", "Vulpes"}}},
        {"doubled quotes", "\"say \"\"hi\"\"\"\tx\r\n", {{"say \"hi\"", "x"}}},
        {"a quoted TAB", "\"Tab\there\"\tx\n", {{"Tab\there", "x"}}},
        {"an empty quoted field", "\"\"\tx\r\n", {{"", "x"}}},
        {"a lone quote", "\"\r\n", {{"\""}}},
        {"a quote inside", "Fox \"red\"\tx\r\n", {{"Fox \"red\"", "x"}}},
        {"a quote at the end only", "Fox\"\tx\r\n", {{"Fox\"", "x"}}},
        {"text after the closing quote", "\"Fox\" red\tx\r\n", {{"\"Fox\" red", "x"}}},
        {"a lone quote inside a quoted field", "\"a\"b\"\tx\r\n", {{"a\"b", "x"}}},
        {"a quoted line break stays two lines", "\"Two\r\nlines\"\tx\r\n", {{"\"Two"}, {"lines\"", "x"}}},
        {"a quote closed on a later line", "\"One\tA\rTwo\"\tB\n", {{"\"One", "A"}, {"Two\"", "B"}}},
        {"the last field of a line", "x\t\"Vulpes\"", {{"x", "Vulpes"}}},
    };
    for (const QuoteCase& c : cases) {
        ImportFile file;
        file.openText(c.text);
        std::vector<std::vector<std::string>> records;
        std::vector<int> lines;
        std::vector<std::string> fields;
        // The end is tested before each read, so a last line without a line end still gives a
        // record, and a final line end does not add an empty one.
        while (!file.eof()) {
            file.readRecord(fields);
            records.push_back(fields);
            lines.push_back(file.recordLine());
        }
        EXPECT_EQ(records, c.records) << c.what;
        // As no record spans two lines, record i must start on line i + 1. This would fail if a
        // quoted line break joined two lines, even if the fields happened to match.
        for (std::size_t i = 0; i < lines.size(); ++i) EXPECT_EQ(lines[i], static_cast<int>(i) + 1) << c.what;
    }
}

TEST_F(ImportTest, AnOpeningQuoteWithoutItsCloseGivesOneSpeciesPerLine) {
    showPage(1);
    // The quote that a later line opens does not close the first line's.
    Import(
        writeFile("species.txt",
                  "\"Red fox\tVulpes vulpes\r\nOtter\tLutra lutra\r\n\"Badger, European\"\tMeles meles\r\n"),
        false);
    // Three lines give three species. If the open quote ran on to the next one in the file,
    // "Otter" would vanish into the first name.
    ASSERT_EQ(g.gNumSpecies, 3);
    EXPECT_EQ(f->flxCandidateSpecies.text(1, 1), "\"Red fox");
    EXPECT_EQ(f->flxCandidateSpecies.text(1, 2), "Vulpes vulpes");
    EXPECT_EQ(f->flxCandidateSpecies.text(2, 1), "Otter");
    // The quotes around this field are removed first, and then its comma becomes a semicolon, as a
    // comma cannot stand in a name.
    EXPECT_EQ(f->flxCandidateSpecies.text(3, 1), "Badger; European");
    EXPECT_EQ(f->flxCandidateSpecies.text(3, 2), "Meles meles");
}

// There is no second quote in the whole file, so a reader that searched for one would reach the
// end. The first line must still give two fields and the second its own row.
TEST_F(ImportTest, AQuoteThatNeverClosesIsReadAsText) {
    showPage(1);
    Import(writeFile("quote.txt", "\"Fox\tVulpes\r\nBadger\r\n"), false);
    ASSERT_EQ(g.gNumSpecies, 2);
    EXPECT_EQ(f->flxCandidateSpecies.text(1, 1), "\"Fox");
    EXPECT_EQ(f->flxCandidateSpecies.text(1, 2), "Vulpes");
    EXPECT_EQ(f->flxCandidateSpecies.text(2, 1), "Badger");
}

// ---- Line ends and encodings ----------------------------------------------------------------

struct EncodingCase {
    // Names the form of the file in test output, where the bytes themselves would be hard to read.
    const char* what;
    std::string bytes;
};

void PrintTo(const EncodingCase& c, std::ostream* os) {
    *os << c.what;
}

// Writes the little-endian byte-order mark and then each character followed by a zero byte, so "A"
// becomes FF FE 41 00. This is right for ASCII text only, as the high byte is fixed at zero.
std::string utf16Le(const std::string& ascii) {
    std::string out = "\xFF\xFE";
    for (char c : ascii) {
        out += c;
        // Added as a character, since a string literal holding just a zero byte would append
        // nothing.
        out += '\0';
    }
    return out;
}

class ImportEncodings : public ExchangeTest, public ::testing::WithParamInterface<EncodingCase> {};

// All cases hold the same two habitat types below a header, so one set of expectations serves
// every line end and encoding.
TEST_P(ImportEncodings, GiveTheSameRows) {
    showPage(2, 0);
    Import(writeFile("habitats.txt", GetParam().bytes), true);
    // Stops the test if the lines were split wrongly, because the checks below read rows 1 and 2.
    ASSERT_EQ(g.gNumHabitatTypes, 2) << lastPrompt();
    EXPECT_EQ(f->flxHabitatTypes.text(1, 1), "Forest");
    EXPECT_EQ(f->flxHabitatTypes.text(1, 2), "120");
    EXPECT_EQ(f->flxHabitatTypes.text(1, 3), "2");
    EXPECT_EQ(f->flxHabitatTypes.text(2, 1), "Lake");
    EXPECT_EQ(f->flxHabitatTypes.text(2, 2), "30");
    EXPECT_EQ(f->flxHabitatTypes.text(2, 3), "1");
}

INSTANTIATE_TEST_SUITE_P(
    LineEndsAndByteOrderMarks, ImportEncodings,
    ::testing::Values(
        EncodingCase{"CR LF", "No.\tName\tArea\tLevel\r\n1\tForest\t120\t2\r\n2\tLake\t30\t1\r\n"},
        EncodingCase{"LF", "No.\tName\tArea\tLevel\n1\tForest\t120\t2\n2\tLake\t30\t1\n"},
        EncodingCase{"CR", "No.\tName\tArea\tLevel\r1\tForest\t120\t2\r2\tLake\t30\t1\r"},
        EncodingCase{"no end on the last line", "No.\tName\tArea\tLevel\n1\tForest\t120\t2\n2\tLake\t30\t1"},
        EncodingCase{"mixed", "No.\tName\tArea\tLevel\r\n1\tForest\t120\t2\r2\tLake\t30\t1\n"},
        EncodingCase{"UTF-8 mark",
                     "\xEF\xBB\xBF"
                     "No.\tName\tArea\tLevel\r\n1\tForest\t120\t2\r\n2\tLake\t30\t1\r\n"},
        EncodingCase{"UTF-16 mark",
                     utf16Le("No.\tName\tArea\tLevel\r\n1\tForest\t120\t2\r\n2\tLake\t30\t1\r\n")}));

TEST_F(ImportTest, AccentedNamesReadFromUtf8AndFromTheWindowsCodePage) {
    showPage(2, 1);
    // Three imports in a row, each adding one zone below the last. The byte EA followed by "t" is
    // not valid UTF-8, so the second file has to be read in the Windows code page, and it must
    // give the same UTF-8 text as the first.
    Import(writeFile("utf8.txt",
                     "For\xC3\xAA"
                     "t\n"),
           false);
    Import(writeFile("ansi.txt",
                     "For\xEA"
                     "t\n"),
           false);
    Import(writeFile("bom.txt",
                     "\xEF\xBB\xBF"
                     "Caf\xC3\xA9\n"),
           false);
    ASSERT_EQ(g.gNumJurisUnits, 3);
    EXPECT_EQ(f->flxJurisUnits.text(1, 1),
              "For\xC3\xAA"
              "t");
    EXPECT_EQ(f->flxJurisUnits.text(2, 1),
              "For\xC3\xAA"
              "t");
    // The byte-order mark must not become part of the name, where it would be invisible but make
    // the text unequal.
    EXPECT_EQ(f->flxJurisUnits.text(3, 1), "Caf\xC3\xA9");
}

// ---- Files that cannot be read, and commands that do nothing --------------------------------

TEST_F(ImportTest, AFileThatCannotBeReadIsNamedAndTheProgramGoesOn) {
    AddSpecies({"Badger"});
    showPage(1);
    const std::string missing = path("missing.txt");
    dialogs().expectFile(missing);
    // The header question comes before the file is opened, so it has to be queued even for a file
    // that does not exist.
    dialogs().expectQuestion("Header Data", "", false);
    dialogs().expectMessage(
        "File error", "The file \"" + missing + "\" could not be read." + kCRLF + "Reason: File not found");
    Click(f->mnuImportData);

    // The scratch folder itself, with a trailing separator. Opening a folder must give its own
    // reason and not pass for an empty file.
    const std::string folder = path("");
    dialogs().expectFile(folder);
    dialogs().expectQuestion("Header Data", "", false);
    dialogs().expectMessage("File error", "The file \"" + folder + "\" could not be read." + kCRLF +
                                              "Reason: It is a folder, not a file.");
    Click(f->mnuImportData);

    // Both failures must leave the one species that was there before, in the count as well as in
    // the grid.
    EXPECT_EQ(g.gNumSpecies, 1);
    EXPECT_EQ(f->flxCandidateSpecies.rows(), 2);
    EXPECT_TRUE(f->cdgFileDialog.initDir.empty());
}

TEST_F(ImportTest, OnlyRegularFilesAreReadAndTheRestIsRefusedAtOnce) {
    AddSpecies({"Badger"});
    showPage(1);
    // Opening a pipe for reading normally waits until somebody opens it for writing, which nobody
    // does here. The import has to look at the kind of file before it opens it.
    ASSERT_EQ(::mkfifo(path("pipe.txt").c_str(), 0644), 0);
    struct Case {
        const char* what;
        std::string file;
    };
    // The endless device under a name the file dialog takes as it stands.
    std::filesystem::create_symlink("/dev/zero", path("zero.txt"));
    const Case cases[] = {{"a named pipe nobody writes to", path("pipe.txt")},
                          {"an endless device", path("zero.txt")}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The time limit turns a hang into a failed test: a read from the endless device would not
        // reach an end of file, and the pipe would block at opening.
        expectEndsInTime([&] {
            dialogs().expectFile(c.file);
            dialogs().expectQuestion("Header Data", "", false);
            dialogs().expectMessage("File error", "The file \"" + c.file + "\" could not be read." + kCRLF +
                                                      "Reason: It is a device or a named pipe, not a file.");
            Click(f->mnuImportData);
            // The lambda reports through its return value alone, so the reasons for a failure are
            // printed here first.
            for (const std::string& failure : dialogs().failures())
                std::fprintf(stderr, "%s\n", failure.c_str());
            return dialogs().allAnswered() && dialogs().failures().empty() && g.gNumSpecies == 1 &&
                   f->flxCandidateSpecies.rows() == 2;
        });
    }
}

TEST_F(ImportTest, AFileThatIsNoTextAddsNothing) {
    AddSpecies({"Badger"});
    showPage(1);
    // The first bytes of a PNG picture.
    const std::string png("\x89PNG\r\n\x1A\n\0\0\0\rIHDR\0\0\0\x10\0\0\0\x10\x08\x06\0\0\0\x1F\xF3\xFF\x61",
                          33);
    // The answer to the header question must make no difference, since the whole file is refused
    // before any row is added.
    for (bool header : {false, true}) {
        const std::string file = writeFile("picture.png", png);
        dialogs().expectFile(file);
        dialogs().expectQuestion("Header Data", "", header);
        dialogs().expectMessage("File error",
                                "The file \"" + file + "\" could not be read." + kCRLF +
                                    "Reason: Line 3 holds a NUL character, so this is not a text "
                                    "file. Nothing has been added.");
        Click(f->mnuImportData);
        EXPECT_EQ(g.gNumSpecies, 1);
        EXPECT_EQ(f->flxCandidateSpecies.rows(), 2);
        EXPECT_EQ(f->AreaSummary.rows(), 2);
    }
}

// The counts stand for lists that large; the refusal comes before any table is touched.
TEST_F(ImportTest, AnImportPastTheProjectsLimitsIsRefusedBeforeARowIsAdded) {
    struct Case {
        const char* what;
        std::int32_t list;
        // Pointers to members let a row name the count to raise, so one loop can serve every list.
        // A second count is used where the limit depends on two lists together and is null
        // otherwise.
        int ProjectState::*count;
        int before;
        int ProjectState::*otherCount;
        int other;
        const char* problem;
    };
    // Each import brings three rows. 99999 species become 100002, above the limit of 100000 for
    // one list. 1000 habitat types become 1003, which is allowed for the list, but with 1999
    // species a table would need 1999 * 1003 = 2004997 rows, above 2000000.
    const Case cases[] = {
        {"species", kImportSpecies, &ProjectState::gNumSpecies, 99999, nullptr, 0,
         "The candidate species list would hold 100002 entries; a project holds at most 100000 in one list."},
        {"habitat types", kImportHabitatTypes, &ProjectState::gNumHabitatTypes, 1000,
         &ProjectState::gNumSpecies, 1999,
         "With 1999 species and 1003 habitat types a table of the project would need 2004997 rows; a project "
         "holds at most 2000000."},
        {"functions", kImportFunctions, &ProjectState::gNumFunctions, 99998, nullptr, 0,
         "The function list would hold 100001 entries; a project holds at most 100000 in one list."},
    };
    // Three rows after the header; the empty line ends the import before the fourth.
    const std::string file = writeFile("rows.txt", "Name\r\nOne\r\nTwo\r\nThree\r\n\r\nFour\r\n");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        showListOf(c.list);
        // Just the counts are raised, so for a while they do not fit the tables. The copy is put
        // back at the end of the round, before the next list is shown.
        const ProjectState saved = g;
        g.*c.count = c.before;
        if (c.otherCount) g.*c.otherCount = c.other;
        // The raised count does not change the grid, so its real number of rows is taken here to
        // show later that nothing was added.
        const int rows = listGrid(*f, c.list).rows();
        dialogs().expectFile(file);
        dialogs().expectQuestion("Header Data", "", true);
        dialogs().expectMessage("Project size limit",
                                std::string(c.problem) + kCRLF + kCRLF + "Nothing has been added.");
        Click(f->mnuImportData);
        EXPECT_TRUE(dialogs().allAnswered());
        EXPECT_EQ(listGrid(*f, c.list).rows(), rows);
        EXPECT_EQ(g.*c.count, c.before);
        g = saved;
    }
}

TEST_F(ImportTest, PagesWithoutAnEntryListRefuseTheImport) {
    for (int page : {3, 4, 5, 6, 7}) {
        showPage(page);
        dialogs().expectMessage("Grid error", "Cannot import data into current grid.");
        Click(f->mnuImportData);
    }
    // One message for each of the five pages, and no file dialog among them.
    EXPECT_EQ(sys.dialogs.shown().size(), 5u);
}

// Home range types 0 and 1 have no bins for the user to enter. The import then returns without a
// message, whereas the export of the same sub-page reports a grid error.
TEST_F(ImportTest, TheHomeRangeSubPageWithoutUserBinsDoesNothing) {
    for (int type : {0, 1}) {
        f->mHomeRangeType = type;
        showPage(2, 3);
        Click(f->mnuImportData);
    }
    EXPECT_TRUE(sys.dialogs.shown().empty());
}

TEST_F(ImportTest, CancelInTheFileDialogEndsWithoutAWord) {
    showPage(1);
    f->cdgFileDialog.initDir = "/somewhere";
    dialogs().expectFile("");
    Click(f->mnuImportData);
    // The header question must not follow a cancelled file dialog, so there is just the one box.
    ASSERT_EQ(sys.dialogs.shown().size(), 1u);
    const plat::FileRequest& request = sys.dialogs.shown()[0].file;
    EXPECT_FALSE(request.save);
    // No name is proposed for opening a file, while the export fills in the name of its table.
    EXPECT_EQ(request.fileName, "");
    EXPECT_EQ(request.filter, "Grid Data Files (*.txt)|*.txt");
    EXPECT_EQ(request.defaultExt, ".txt");
    EXPECT_EQ(f->cdgFileDialog.initDir, "/somewhere");
    EXPECT_EQ(g.gNumSpecies, 0);
}

}  // namespace
}  // namespace quarnel::testing
