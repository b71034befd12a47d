// The project file reader: the key rules of a file read line by line, the older format, the
// checks that refuse a file whole, and what an opened file puts into the window.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "files/project_reader.h"
#include "files/project_test_support.h"
#include "platform/numbers.h"
#include "platform/text_file.h"
#include "tables/table_schemas.h"

namespace quarnel {
namespace {

using namespace std::string_literals;
using testing::projectGolden;
using testing::readBytes;

ReaderSettings settings() {
    return ReaderSettings{kDefaultFunctions, 5, 5};
}

StagedProject parse(const std::string& bytes) {
    return parseProjectBytes(bytes, "test.qrl", settings());
}

std::string goldenText(const std::string& name) {
    return readBytes(projectGolden(name));
}

// The text with the line of `key` replaced (or removed when `line` is empty).
std::string replaced(std::string text, const std::string& key, const std::string& line) {
    const std::size_t start = text.find("\r\n" + key + " =") + 2;
    const std::size_t end = text.find("\r\n", start) + 2;
    text.replace(start, end - start, line.empty() ? "" : line + "\r\n");
    return text;
}

std::vector<std::string> scientificNames(const StagedProject& p) {
    std::vector<std::string> names;
    for (const auto& s : p.species) names.push_back(s.scientificName);
    return names;
}

std::vector<std::string> commonNames(const StagedProject& p) {
    std::vector<std::string> names;
    for (const auto& s : p.species) names.push_back(s.commonName);
    return names;
}

// ---- Key rules --------------------------------------------------------------------------------

struct FillCase {
    const char* text;
    std::vector<std::string> scientific;
};

TEST(ProjectReaderKeys, FillLinesFillOnlyTheRowsThatExistWhenTheyAreRead) {
    const FillCase cases[] = {
        // Before its rows exist a fill line fills nothing.
        {"Scientific Name = a,b\r\nCommon Name = X,Y\r\n", {"", ""}},
        // More values than rows: the rest is dropped; fewer: the first rows only.
        {"Common Name = X,Y\r\nScientific Name = a,b,c\r\n", {"a", "b"}},
        {"Common Name = X,Y\r\nScientific Name = a\r\n", {"a", ""}},
        // Blanks around the value go; blanks inside it stay.
        {"Common Name = X,Y\r\nScientific Name =   a , b  \r\n", {"a ", " b"}},
    };
    for (const FillCase& c : cases) EXPECT_EQ(scientificNames(parse(c.text)), c.scientific) << c.text;
}

TEST(ProjectReaderKeys, ASecondListLineReplacesTheListByItsOwnCount) {
    const StagedProject p = parse(
        "Common Name = A,B,C\r\nScientific Name = a,b,c\r\nArea Dispersal = Y,N,Y\r\nCommon Name = X,Y\r\n");
    EXPECT_EQ(commonNames(p), (std::vector<std::string>{"X", "Y"}));
    EXPECT_EQ(scientificNames(p), (std::vector<std::string>{"a", "b"}));
    ASSERT_EQ(p.area.size(), 2u);
    EXPECT_EQ(p.area[1][0], "N");
}

TEST(ProjectReaderKeys, KeysAndHomeRangeLabelsIgnoreLetterCase) {
    const StagedProject p =
        parse("common NAME = A\r\nHOME-RANGE DEFINITION = DEFAULT Bins\r\nfunctions = a,b\r\n");
    EXPECT_EQ(commonNames(p), (std::vector<std::string>{"A"}));
    EXPECT_EQ(p.homeRangeType, 1);
    EXPECT_EQ(p.homeRangeOption, 1);
    EXPECT_EQ(p.functions, (std::vector<std::string>{"a", "b"}));
}

TEST(ProjectReaderKeys, UnknownHomeRangeLabelKeepsTheTypeAndSetsNoOption) {
    const StagedProject p =
        parse("Home-range definition = default bins\r\nHome-range definition = other\r\n");
    EXPECT_EQ(p.homeRangeType, 1);
    EXPECT_EQ(p.homeRangeOption, 1);
    const StagedProject q = parse("Common Name = A\r\nHome-range definition = other\r\n");
    EXPECT_EQ(q.homeRangeType, 0);
    EXPECT_EQ(q.homeRangeOption, -1);
    EXPECT_TRUE(q.homeRangeRead);
}

TEST(ProjectReaderKeys, UserDefinedBinsWithoutBreakpointsGiveNone) {
    const StagedProject p = parse("Home-range definition = user-defined bins\r\n");
    EXPECT_EQ(p.homeRangeType, 2);
    EXPECT_TRUE(p.breakpointsRead);
    EXPECT_TRUE(p.breakpoints.empty());
}

TEST(ProjectReaderKeys, ColumnKeysTakeTheirNumberFromAfterTheWord) {
    const StagedProject p =
        parse("Common Name = A,B\r\nFunction3=2,1\r\nSocio-Econ 5 = 1,2\r\ndata quality02 = 6\r\n");
    EXPECT_EQ(p.functionality.get(1, 3), "2");
    EXPECT_EQ(p.functionality.get(2, 3), "1");
    EXPECT_EQ(p.socioEcon.get(2, 5), "2");
    EXPECT_EQ(p.dataQuality.get(1, 2), "6");
}

TEST(ProjectReaderKeys, ColumnLinesNeverResizeThePerSpeciesTables) {
    const StagedProject p = parse("Common Name = A,B\r\nFunction1 = 1,2,3,3\r\nFunction2 = 1\r\n");
    EXPECT_EQ(p.functionality.rows(), 2);
    EXPECT_EQ(p.functionality.get(2, 1), "2");
    EXPECT_EQ(p.functionality.get(2, 2), "");
}

TEST(ProjectReaderKeys, EmptyFunctionsLineMeansNoFunctionsOnlyInACurrentFile) {
    EXPECT_EQ(parse("Functions =\r\nCommon Name = A\r\n").numFunctions(), 6);
    const StagedProject p = parse(replaced(
        replaced(
            replaced(replaced(goldenText("filled_project.qrl"), "Functions", "Functions ="), "Function1", ""),
            "Function2", ""),
        "Function3", ""));
    EXPECT_TRUE(p.functionsRead);
    EXPECT_EQ(p.numFunctions(), 0);
}

// ---- The older format -------------------------------------------------------------------------

TEST(ProjectReaderOlderFormat, UseLevelsOfOneBecomeTwoAndEmptyOnesZero) {
    const StagedProject p = parse(
        "Common Name = A,B\r\nHabitat Type = h1,h2\r\nHabitat Area = 5,\r\nHeteroHabitat Population = "
        "1,0,,3\r\n");
    EXPECT_TRUE(p.olderFormat());
    EXPECT_EQ(p.habitatUse.get(1, 1), "2");
    EXPECT_EQ(p.habitatUse.get(1, 2), "0");
    EXPECT_EQ(p.habitatUse.get(2, 1), "0");
    EXPECT_EQ(p.habitatUse.get(2, 2), "3");
    // The older format knew no required level: every unit it names requires the usual one.
    EXPECT_EQ(p.habitats[0].level, "2");
    EXPECT_EQ(p.habitats[1].level, "2");
}

TEST(ProjectReaderOlderFormat, OnlyLinesBeforeTheVersionLineAreConverted) {
    std::string text = goldenText("filled_project.qrl");
    text.erase(0, text.find("\r\n") + 2);
    text += "Project Version = VERSION2\r\n";
    const StagedProject p = parse(text);
    EXPECT_FALSE(p.olderFormat());
    EXPECT_EQ(p.habitatUse.get(1, 2), "2") << "read before the version line";

    const StagedProject current = parse(goldenText("filled_project.qrl"));
    EXPECT_EQ(current.habitatUse.get(1, 2), "1");
    EXPECT_EQ(current.zones[1].level, "1");
}

// ---- Encodings, marks and blanks --------------------------------------------------------------

TEST(ProjectReaderText, AByteOrderMarkOrBlanksDoNotHideTheVersionLine) {
    const std::string golden = goldenText("filled_project.qrl");
    const std::string body = golden.substr(golden.find("\r\n"));
    const std::string utf8Golden = [&] {
        std::string t = golden;
        const std::size_t at = t.find('\xC9');
        return t.replace(at, 1, "\xC3\x89");
    }();
    const std::string variants[] = {
        "\xEF\xBB\xBF" + golden,
        "\xEF\xBB\xBF" + utf8Golden,
        "   Project Version = VERSION2" + body,
        "\tProject Version = VERSION2" + body,
        "\r\n\r\n" + golden,
    };
    for (const std::string& text : variants) {
        const StagedProject p = parse(text);
        EXPECT_EQ(p.version, "VERSION2");
        EXPECT_EQ(p.habitatUse.get(1, 2), "1") << "no older-format conversion";
        EXPECT_EQ(p.species[2].commonName,
                  "\xC3\x89"
                  "cureuil roux");
    }
}

// A file an editor saved in UTF-8 without a mark keeps its letters; any other file is Windows-1252.
TEST(ProjectReaderText, AFileWithoutAMarkIsUtf8WhenItsBytesAreAndWindows1252Otherwise) {
    const StagedProject utf8 = parse(
        "Common Name = \xC3\x89"
        "cureuil,\xC5\x81osi,Gr\xC3\xBCnling\r\n");
    EXPECT_EQ(utf8.species[0].commonName,
              "\xC3\x89"
              "cureuil");
    EXPECT_EQ(utf8.species[1].commonName, "\xC5\x81osi");
    EXPECT_EQ(utf8.species[2].commonName, "Gr\xC3\xBCnling");
    const StagedProject cp1252 = parse(
        "Common Name = \xC9"
        "cureuil,Gr\xFCnling\r\n");
    EXPECT_EQ(cp1252.species[0].commonName,
              "\xC3\x89"
              "cureuil");
    EXPECT_EQ(cp1252.species[1].commonName, "Gr\xC3\xBCnling");
}

TEST(ProjectReaderText, NumbersComeBackInTheLocalesForm) {
    const plat::LocaleScope comma(plat::Locale(',', "."));
    const StagedProject p = parse(goldenText("filled_project.qrl"));
    EXPECT_EQ(p.habitats[0].area, "120,5");
    EXPECT_EQ(p.landUses[0].probability, "0,5");
    EXPECT_EQ(p.area[0][3], "0,75");
    EXPECT_EQ(p.area[0][2], "10 - 25 km2");
    const StagedProject bins = parse(goldenText("user_bins_project.qrl"));
    EXPECT_EQ(bins.breakpoints, (std::vector<std::string>{"0,5", "5", "20"}));
    EXPECT_EQ(bins.area[0][2], "0,5 - 5 km2");
}

TEST(ProjectReaderText, SpeciesWithoutHumanActivitiesKeepTheirTemplateRows) {
    const StagedProject p = parse(goldenText("user_bins_project.qrl"));
    EXPECT_EQ(p.severity.rows(), 2);
    EXPECT_EQ(p.severity.cols(), 1);
    const StagedProject q = parse("Common Name = A,B\r\nVulnerabilitybySpecies Severity = 3,1\r\n");
    EXPECT_EQ(q.severity.get(2, 1), "1");
}

// ---- Files refused whole ----------------------------------------------------------------------

struct Refusal {
    std::string text;
    int line;
    const char* reason;
};

std::string Items(int n, const char* item) {
    std::string s;
    for (int i = 0; i < n; ++i) s += std::string(i ? "," : "") + item;
    return s;
}

TEST(ProjectReaderRefusal, NamesTheLineAndTheReason) {
    const Refusal cases[] = {
        {"Common Name = A\r\nFunctionality = 1\r\n", 2,
         "The key \"Functionality\" has no column number after \"Function\"."},
        {"Common Name = A\r\nFunction7 = 1\r\n", 2,
         "The key \"Function7\" names column 7, but the project has 6 functions."},
        {"Common Name = A\r\nFunction 0 = 1\r\n", 2, "names column 0"},
        {"Common Name = A\r\nSocio-Econ6 = 1\r\n", 2, "but the project has 5 socio-economic items."},
        {"Common Name = A\r\nData QualityX = 1\r\n", 2, "has no column number"},
        {"Common Name = A\r\nFunction99999999999 = 1\r\n", 2, "is too large"},
        {"Common Name = A\r\nHabitat Type = h\r\nHeteroHabitat Population = yes\r\n", 3,
         "Value 1 of the \"HeteroHabitat Population\" line, \"yes\", is not a number."},
        {"Common Name = A\r\nLand Use = a\0b\r\n"s, 2, "NUL character"},
        {"", 0, "The file is empty."},
        {"hello = world\r\nno key here\r\n", 0, "not a project file"},
        {"Common Name = " + Items(kMaxListItems + 1, "x") + "\r\n", 1, "at most 100000 are possible."},
        {"Common Name = " + Items(2000, "s") + "\r\nHabitat Type = " + Items(1001, "h") + "\r\n", 2,
         "would need 2002000 rows"},
    };
    for (const Refusal& c : cases) {
        try {
            parse(c.text);
            ADD_FAILURE() << "accepted: " << c.text.substr(0, 80);
        } catch (const ProjectFileError& e) {
            EXPECT_EQ(e.file(), "test.qrl");
            EXPECT_EQ(e.line(), c.line) << c.reason;
            EXPECT_TRUE(testing::contains(e.reason(), c.reason)) << c.text.substr(0, 80);
        }
    }
}

TEST(ProjectReaderRefusal, FunctionsInCapitalsIsTheListNotAColumn) {
    EXPECT_EQ(parse("FUNCTIONS = a\r\n").functions, (std::vector<std::string>{"a"}));
}

TEST(ProjectReaderRefusal, AFileCutShortAnywhereOpensWithANoteUnlessItHoldsNoKey) {
    for (const char* name : {"filled_project.qrl", "user_bins_project.qrl", "new_project.qrl"}) {
        const std::string golden = goldenText(name);
        EXPECT_TRUE(parse(golden).notes.empty()) << name;
        const std::size_t firstKey = golden.find('=');
        // Cut before the final LF the file is still whole: its last line ends with CR.
        for (std::size_t cut = 0; cut + 1 < golden.size(); ++cut) {
            if (cut <= firstKey) {
                EXPECT_THROW(parse(golden.substr(0, cut)), ProjectFileError) << name << " cut at " << cut;
                continue;
            }
            StagedProject p;
            ASSERT_NO_THROW(p = parse(golden.substr(0, cut))) << name << " cut at " << cut;
            EXPECT_FALSE(p.notes.empty()) << name << " cut at " << cut;
        }
    }
}

// ---- Values and lines the program would not write ----------------------------------------------

struct Doubtful {
    std::string text;
    int line;
    const char* key;
    std::size_t position;
    const char* value;
    const char* reason;
    // Where the value lands: as it stands.
    std::string (*stored)(const StagedProject&);
};

TEST(ProjectReaderDoubtful, ValuesOutsideTheirColumnAreLoadedAsTheyStandAndNoted) {
    const Doubtful cases[] = {
        {"Habitat Type = h,i\r\nHabitat Area = 4,abc\r\n", 2, "Habitat Area", 2, "abc", "not a number",
         [](const StagedProject& p) { return p.habitats[1].area; }},
        {"Habitat Type = h\r\nHabitat UseLevel = 5\r\n", 2, "Habitat UseLevel", 1, "5", "outside 0 to 3",
         [](const StagedProject& p) { return p.habitats[0].level; }},
        {"Habitat Type = h\r\nHabitat UseLevel = abc\r\n", 2, "Habitat UseLevel", 1, "abc", "not a number",
         [](const StagedProject& p) { return p.habitats[0].level; }},
        {"Habitat Type = h\r\nHabitat Area = -1\r\n", 2, "Habitat Area", 1, "-1", "below 0",
         [](const StagedProject& p) { return p.habitats[0].area; }},
        {"Land Use = t\r\nProbability of occurence = 1.5\r\n", 2, "Probability of occurence", 1, "1.5",
         "outside 0 to 1", [](const StagedProject& p) { return p.landUses[0].probability; }},
        {"Common Name = A\r\nData Quality1 = 7\r\n", 2, "Data Quality1", 1, "7", "outside 1 to 6",
         [](const StagedProject& p) { return p.dataQuality.get(1, 1); }},
        {"Common Name = A\r\nHome ranges = big\r\n", 2, "Home ranges", 1, "big", "not a number",
         [](const StagedProject& p) { return p.area[0][2]; }},
        // Home ranges are checked against the home-range type the file ends with.
        {"Common Name = A,B\r\nHome-range definition = default bins\r\nHome ranges = ,0 - 1 km2\r\n"
         "Home-range definition = continuous\r\n",
         3, "Home ranges", 2, "0 - 1 km2", "not a number",
         [](const StagedProject& p) { return p.area[1][2]; }},
        {"Common Name = A\r\nLandscape Occupied = 1e999\r\n", 2, "Landscape Occupied", 1, "1e999",
         "too large", [](const StagedProject& p) { return p.area[0][3]; }},
        {"Common Name = A\r\nConservation Status = -0.5\r\n", 2, "Conservation Status", 1, "-0.5",
         "outside 0 to 1", [](const StagedProject& p) { return p.conservationStatus[0]; }},
        {"Home-range definition = user-defined bins,5,x\r\n", 1, "Home-range definition", 3, "x",
         "not a number", [](const StagedProject& p) { return p.breakpoints[1]; }},
        {"Common Name = A\r\nLand Use = t,u\r\nVulnerabilitybySpecies Severity = 0,4\r\n", 3,
         "VulnerabilitybySpecies Severity", 2, "4", "outside 0 to 3",
         [](const StagedProject& p) { return p.severity.get(1, 2); }},
        {"Common Name = A\r\nFunction2 = 3.5\r\n", 2, "Function2", 1, "3.5", "outside 0 to 3",
         [](const StagedProject& p) { return p.functionality.get(1, 2); }},
        // The older format's conversion leaves a level it does not know as it is.
        {"Common Name = A\r\nHabitat Type = h\r\nHeteroHabitat Population = 7\r\n", 3,
         "HeteroHabitat Population", 1, "7", "outside 0 to 3",
         [](const StagedProject& p) { return p.habitatUse.get(1, 1); }},
    };
    for (const Doubtful& c : cases) {
        StagedProject p;
        ASSERT_NO_THROW(p = parse(c.text)) << c.text;
        EXPECT_EQ(c.stored(p), c.value) << c.text;
        ASSERT_EQ(p.notes.doubtfulCount, 1) << c.text;
        const DoubtfulValue& d = p.notes.doubtful.at(0);
        EXPECT_EQ(d.line, c.line) << c.text;
        EXPECT_EQ(d.key, c.key);
        EXPECT_EQ(d.position, c.position) << c.text;
        EXPECT_EQ(d.value, c.value);
        EXPECT_EQ(d.reason, c.reason);
        EXPECT_TRUE(testing::contains(describeReadNotes(p.notes), "Line " + std::to_string(c.line) + ", \"" +
                                                                      c.key + "\" value " +
                                                                      std::to_string(c.position) + ": \"" +
                                                                      c.value + "\" (" + c.reason + ")"));
    }
}

TEST(ProjectReaderDoubtful, TheMessageListsTheFirstTwentyAndCountsTheRest) {
    const StagedProject p =
        parse("Common Name = " + Items(25, "s") + "\r\nData Quality1 = " + Items(25, "9") + "\r\n");
    EXPECT_EQ(p.notes.doubtfulCount, 25);
    EXPECT_EQ(p.notes.doubtful.size(), 20u);
    const std::string text = describeReadNotes(p.notes);
    EXPECT_TRUE(testing::contains(text, "Line 2, \"Data Quality1\" value 20: \"9\" (outside 1 to 6)"));
    EXPECT_FALSE(testing::contains(text, "value 21:"));
    EXPECT_TRUE(testing::contains(text, "... and 5 more."));
}

TEST(ProjectReaderDoubtful, AFileWithoutItsLastLineEndOpensWhole) {
    const std::string golden = goldenText("filled_project.qrl");
    const StagedProject whole = parse(golden);
    const StagedProject p = parse(golden.substr(0, golden.size() - 2));
    EXPECT_EQ(p.notes.lastLineWithoutEnd, 37);
    EXPECT_TRUE(p.notes.missingLines.empty());
    EXPECT_EQ(p.notes.doubtfulCount, 0);
    EXPECT_EQ(p.dataQuality.get(3, 5), whole.dataQuality.get(3, 5));
    EXPECT_TRUE(testing::contains(describeReadNotes(p.notes), "Its last line (line 37) has no line end"));
}

TEST(ProjectReaderDoubtful, ACutFileKeepsWhatItHoldsAndNamesTheLinesItLacks) {
    const std::string golden = goldenText("filled_project.qrl");
    // Cut after the "Function2" line, and in the middle of the "Home ranges" line.
    const std::size_t afterFunction2 = golden.find("\r\n", golden.find("Function2 =")) + 2;
    StagedProject p = parse(golden.substr(0, afterFunction2));
    EXPECT_EQ(p.functionality.get(2, 2), "2");
    EXPECT_EQ(p.notes.lastLineWithoutEnd, 0);
    std::vector<std::string> lacking = {"Function3"};
    for (const char* word : {"Socio-Econ", "Data Quality"}) {
        for (int j = 1; j <= 5; ++j) lacking.push_back(word + std::to_string(j));
    }
    EXPECT_EQ(p.notes.missingLines, lacking);
    const std::string text = describeReadNotes(p.notes);
    EXPECT_TRUE(testing::contains(text, "The file lacks these lines"));
    EXPECT_TRUE(testing::contains(text, "\"Function3\"\r\n\"Socio-Econ1\""));

    // Many lines missing: the first twenty are named.
    EXPECT_TRUE(
        testing::contains(describeReadNotes(parse(golden.substr(0, golden.find("Habitat Area"))).notes),
                          "\"VulnerabilitybySpecies Proportion\"\r\n... and 16 more."));

    const std::size_t inHomeRanges = golden.find("Home ranges = ") + 20;
    p = parse(golden.substr(0, inHomeRanges));
    EXPECT_EQ(p.notes.lastLineWithoutEnd, 19);
    EXPECT_EQ(p.area[0][2], "10 - 2");
    EXPECT_EQ(p.notes.missingLines.front(), "Landscape Occupied");
    EXPECT_EQ(p.area[0][0], "Y");
}

TEST(ProjectReaderRefusal, AFileThatCannotBeReadIsRefusedWithItsName) {
    testing::ScratchFolder folder;
    const std::pair<std::string, const char*> cases[] = {
        {folder.file("missing.qrl"), "The file does not exist."},
        {folder.file("no/such/folder.qrl"), "Its folder does not exist."},
        {folder.path(), "cannot be read"},
    };
    for (const auto& [path, reason] : cases) {
        try {
            readProjectFile(path, settings());
            ADD_FAILURE() << path;
        } catch (const ProjectFileError& e) {
            EXPECT_EQ(e.file(), path);
            EXPECT_TRUE(testing::contains(e.reason(), reason));
        }
    }
}

// ---- What an opened file puts into the window -------------------------------------------------

class ProjectOpenTest : public testing::ProjectWindowTest {};

TEST_F(ProjectOpenTest, FilledProjectReachesEveryTable) {
    const std::string path = scratch.copyOf("filled_project.qrl");
    Open(path);
    ASSERT_EQ(g.gNumSpecies, 3);
    EXPECT_EQ(g.gNumHabitatTypes, 2);
    EXPECT_EQ(g.gNumJurisUnits, 2);
    EXPECT_EQ(g.gNumLandUses, 2);
    EXPECT_EQ(g.gNumFunctions, 3);
    EXPECT_EQ(g.gProjectVersion, "VERSION2");

    EXPECT_EQ(f->flxCandidateSpecies.text(3, 0), "3");
    EXPECT_EQ(f->flxCandidateSpecies.text(3, 1),
              "\xC3\x89"
              "cureuil roux");
    EXPECT_EQ(f->flxCandidateSpecies.text(2, 2), "Ursus arctos");
    EXPECT_EQ(f->flxHabitatTypes.text(1, 2), "120.5");
    EXPECT_EQ(f->flxHabitatTypes.text(2, 3), "3");
    EXPECT_EQ(f->flxJurisUnits.text(2, 3), "1");
    EXPECT_EQ(f->flxLandUses.text(2, 1), "Road building");
    EXPECT_EQ(f->flxLandUses.text(1, 3), "0.5");

    // Species s and habitat type h at block row (s - 1) x 2 + h, and in the matrix.
    const char* habitatUse[] = {"3", "1", "2", "0", "1", "2"};
    const char* zoneUse[] = {"2", "2", "0", "1", "3", "0"};
    ASSERT_EQ(f->HabitatHeterogeneityDetailedSummary.rows(), 7);
    for (int i = 1; i <= 6; ++i) {
        EXPECT_EQ(f->HabitatHeterogeneityDetailedSummary.text(i, 2), habitatUse[i - 1]) << i;
        EXPECT_EQ(f->HabitatHeterogeneitySummary.text((i - 1) / 2 + 1, (i - 1) % 2 + 1), habitatUse[i - 1]);
        EXPECT_EQ(f->ManagZonesHeterogeneityDetailedSummary.text(i, 2), zoneUse[i - 1]) << i;
    }
    EXPECT_EQ(f->HabitatHeterogeneityDetailedSummary.text(4, 1), "Wetland");
    EXPECT_EQ(f->HabitatHeterogeneityDetailedSummary.text(3, 0), "Brown bear");

    EXPECT_EQ(f->AreaSummary.text(1, 1), "Y");
    EXPECT_EQ(f->AreaSummary.text(3, 2), "");
    EXPECT_EQ(f->AreaSummary.text(2, 3), "100+ km2");
    EXPECT_EQ(f->AreaSummary.text(3, 4), "0.05");
    EXPECT_EQ(f->VulnerabilitySummary.text(1, 1), "0.5");

    // The by-species rows, and the same pairs in activity-major order.
    const char* severity[] = {"3", "2", "1", "0", "2", "3"};
    const char* recovery[] = {"2", "2", "1", "1", "0", "3"};
    const char* proportion[] = {"4", "3", "2", "1", "0", "4"};
    for (int s = 1; s <= 3; ++s) {
        for (int t = 1; t <= 2; ++t) {
            const int bySpecies = (s - 1) * 2 + t, byThreat = (t - 1) * 3 + s;
            const int k = bySpecies - 1;
            EXPECT_EQ(f->VulnerabilityBySpeciesSummary.text(bySpecies, 4), severity[k]);
            EXPECT_EQ(f->VulnerabilityBySpeciesSummary.text(bySpecies, 6), proportion[k]);
            EXPECT_EQ(f->VulnerabilityByThreatSummary.text(byThreat, 2), severity[k]) << s << "," << t;
            EXPECT_EQ(f->VulnerabilityByThreatSummary.text(byThreat, 3), recovery[k]) << s << "," << t;
            EXPECT_EQ(f->VulnerabilityByThreatSummary.text(byThreat, 4), proportion[k]) << s << "," << t;
        }
    }
    EXPECT_EQ(f->VulnerabilityBySpeciesSummary.text(4, 3), "1");
    EXPECT_EQ(f->VulnerabilityByThreatSummary.text(4, 0), "Road building");

    EXPECT_EQ(f->FunctionalitySummary.cols(), 4);
    EXPECT_EQ(f->FunctionalitySummary.text(0, 3), "Grazing");
    EXPECT_EQ(f->FunctionalitySummary.text(3, 3), "2");
    EXPECT_EQ(f->flxFunctionality.rows(), 4);
    EXPECT_EQ(f->flxFunctionality.text(1, 0), "Predation");
    EXPECT_EQ(f->SocioEconSummary.text(2, 4), "2");
    EXPECT_EQ(f->DataQualitySummary.text(3, 5), "1");

    EXPECT_TRUE(f->optHomeRangeType[1].value());
    EXPECT_EQ(f->mHomeRangeType, 1);
    EXPECT_EQ(f->cbxSpeciesName.listCount(), 3);
    EXPECT_FALSE(f->mLoadingProject);
    EXPECT_FALSE(f->mProjectChanged);
}

// A file edited by hand: blanks before a comma and a TAB at the end of a line. The reader keeps
// every item as it stands; each is still the number it reads as, for the reader's notes, the totals
// of Summary Tables and the scores alike.
TEST_F(ProjectOpenTest, BlanksBeforeACommaAndATabAtTheLineEndStillGiveNumbers) {
    std::string text = "\r\n" + goldenText("filled_project.qrl");
    text = replaced(text, "HeteroHabitat Population", "HeteroHabitat Population = 3 ,1,2  ,0,1,2\t");
    text = replaced(text, "Landscape Occupied", "Landscape Occupied = 0.75 ,0.2,0.05\t");
    text = replaced(text, "Area Connectivity", "Area Connectivity = N,Y,Y");  // complete, to score
    const std::string path = scratch.file("edited.qrl");
    testing::writeBytes(path, text.substr(2));

    Open(path);  // no box: no value is doubtful

    EXPECT_EQ(f->HabitatHeterogeneityDetailedSummary.text(1, 2), "3 ");
    EXPECT_EQ(f->HabitatHeterogeneityDetailedSummary.text(6, 2), "2\t");
    f->tabQuarnel.userSelect(4);
    const plat::Grid& use = f->HabitatHeterogeneitySummary;
    const int total = use.cols() - 2;
    const char* totals[] = {"4", "2", "3"};
    for (int s = 1; s <= 3; ++s) EXPECT_EQ(use.text(s, total), totals[s - 1]) << "species " << s;
    EXPECT_EQ(use.text(use.rows() - 2, 1), "6") << "Forest, all species";

    f->tabQuarnel.userSelect(6);
    ASSERT_TRUE(g.gScoresCalculated);
    // Heterogeneity: twice the habitat levels plus the zone levels.
    const char* hetero[] = {"12", "5", "9"};
    for (int s = 1; s <= 3; ++s) EXPECT_EQ(f->OriginalScores.text(s, 1), hetero[s - 1]) << "species " << s;
}

TEST_F(ProjectOpenTest, UserDefinedBinsComeBackWithTheirIntervals) {
    Open(scratch.copyOf("user_bins_project.qrl"));
    EXPECT_TRUE(f->optHomeRangeType[2].value());
    EXPECT_EQ(f->mHomeRangeType, 2);
    EXPECT_EQ(g.gNumBins, 3);
    EXPECT_EQ(f->flxBins.text(3, 0), "3");
    EXPECT_EQ(f->mBreakpoints, (std::vector<std::string>{"0.5", "5", "20"}));
    EXPECT_EQ(g.gUserDefBinLabels, (std::vector<std::string>{"0.5 - 5 km2", "5 - 20 km2", "20+ km2"}));
    ASSERT_EQ(f->cbxUserDefBinsHR.listCount(), 3);
    EXPECT_EQ(f->cbxUserDefBinsHR.item(2), "20+ km2");
    EXPECT_TRUE(f->cmdUpdateBins.enabled());
    EXPECT_EQ(f->AreaSummary.text(1, 3), "0.5 - 5 km2");
    EXPECT_EQ(f->VulnerabilityBySpeciesSummary.rows(), 3) << "one template row per species";
}

TEST_F(ProjectOpenTest, BinsWithoutBreakpointsLeaveTheListsEmpty) {
    std::string text = goldenText("user_bins_project.qrl");
    text = replaced(text, "Home-range definition", "Home-range definition = user-defined bins");
    text = replaced(text, "Home ranges", "Home ranges = ,");
    const std::string path = scratch.file("no_breakpoints.qrl");
    testing::writeBytes(path, text);
    Open(path);
    EXPECT_EQ(f->flxBins.rows(), 1);
    EXPECT_EQ(g.gNumBins, 0);
    EXPECT_EQ(f->cbxUserDefBinsHR.listCount(), 0);
    EXPECT_TRUE(g.gUserDefBinLabels.empty());
}

TEST_F(ProjectOpenTest, OlderFormatIsCompletedWithDefaultsAndSaysSo) {
    Open(scratch.copyOf("older_format_project.qrl"), "Version 1 poject file",
         "As this is an early project files default values will be put in the 'Proportion of Landscape "
         "Occupied', 'Current Conservation Status', 'Habitat Level of Use', and 'Management Level of Use' "
         "fields. Remember to update these values.");
    EXPECT_EQ(g.gProjectVersion, "");
    for (int h = 1; h <= 3; ++h) EXPECT_EQ(f->flxHabitatTypes.text(h, 3), "2");
    const char* levels[] = {"2", "0", "3", "0", "0", "0"};
    for (int i = 1; i <= 6; ++i) EXPECT_EQ(f->HabitatHeterogeneityDetailedSummary.text(i, 2), levels[i - 1]);
    // Areas not given: two of three habitat types used; none used and no zones: 0.
    EXPECT_FALSE(g.gHabitatAreasGiven);
    EXPECT_EQ(f->AreaSummary.text(1, 4), "0.667");
    EXPECT_EQ(f->AreaSummary.text(2, 4), "0");
    EXPECT_EQ(f->VulnerabilitySummary.text(1, 1), "1");
    EXPECT_EQ(f->VulnerabilitySummary.text(2, 1), "1");
    EXPECT_EQ(f->VulnerabilitySummary.text(0, 1), "CCS");
    EXPECT_EQ(f->FunctionalitySummary.text(0, 1), "Browsing");
    EXPECT_EQ(f->AreaSummary.text(1, 3), "12.5");
}

TEST_F(ProjectOpenTest, OlderFormatAfterACurrentFileIsStillCompleted) {
    Open(scratch.copyOf("filled_project.qrl"));
    Open(scratch.copyOf("older_format_project.qrl"), "Version 1 poject file");
    EXPECT_EQ(f->AreaSummary.text(1, 4), "0.667");
}

TEST_F(ProjectOpenTest, OlderFormatWithGivenAreasUsesTheirShares) {
    std::string text = goldenText("older_format_project.qrl");
    text = replaced("\r\n" + text, "Habitat Area", "Habitat Area = 50,30,20").substr(2);
    const std::string path = scratch.file("areas.qrl");
    testing::writeBytes(path, text);
    Open(path, "Version 1 poject file");
    EXPECT_TRUE(g.gHabitatAreasGiven);
    EXPECT_EQ(g.gHabitatAreaTotal, 100);
    EXPECT_EQ(f->AreaSummary.text(1, 4), "0.7");
}

}  // namespace
}  // namespace quarnel
