// Whole selection runs, pressed through "Select Tarvel", on landscapes small enough to follow by hand.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <utility>
#include <vector>

#include "platform/error.h"
#include "platform/grid.h"
#include "scoring/complementarity.h"
#include "scoring/complementarity_coverage.h"
#include "scoring/complementarity_fixture.h"

namespace quarnel::testing {
namespace {

using Table = std::vector<std::vector<std::string>>;

const std::string kAllCovered =
    "All habitat types, management zones and threats are covered by the current suite of tarvel.";
// The report continues with one category line that ends in its own \r, so a test appends for
// example "Habitat types: Marsh\r" to this text.
const std::string kNotCovered = "The following are not covered by the current suite of tarvel:\r";

// This is the wording for Owl, dropped from below the best row. The Lynx tests expect a longer
// text, "with the highest aggregate score", because there the species removed heads its block.
std::string Omitted(const std::string& name) {
    return name + " has been removed as it covers no additional habitats, management zones or threats.";
}

// Twelve cells, then the name colour and the colour of columns 1 to 11.
std::vector<std::string> R(std::vector<std::string> cells, std::string nameColour, std::string valuesColour) {
    // The two colours become cells 12 and 13, which some tests read by index. Green in cell 12
    // marks the best row and those tied with it; in cell 13 yellow marks the species chosen, red
    // one removed and "-" neither.
    cells.push_back(std::move(nameColour));
    cells.push_back(std::move(valuesColour));
    return cells;
}

// The Heath run with the default thresholds: Bear first, then Owl removed and Fox chosen.
const Table kHeathOverall = {
    R({"Bear", "1", "3.5", "1", "0.5", "1", "0.5", "0.5", "1", "1", "1", "3"}, "green", "yellow"),
    R({"Fox", "2", "2.6", "0.5", "1", "0.6", "0.25", "0.25", "1", "0", "1", "2"}, "-", "-"),
    R({"Owl", "3", "2", "0.8", "0.2", "0.4", "0.3", "0.3", "1", "0", "0", "1"}, "-", "-"),
    Separator(),
    // Heterogeneity 4 and 2 over Meadow alone; vulnerability 9.5 and 1 over Roads alone.
    R({"Fox", "1", "3.5", "1", "1", "1", "0.25", "0.25", "1", "0", "1", "2"}, "green", "yellow"),
    R({"Owl", "2", "1.405", "0.5", "0.2", "0.105", "0.3", "0.3", "0", "0", "0", "1"}, "-", "red"),
    Separator(),
};

// In the second block Owl's heterogeneity is 2 / 4 = 0.5 and its vulnerability 1 / 9.5 = 0.105.
// The aggregate is the sum of the five scores: 0.5 + 0.2 + 0.105 + 0.3 + 0.3 = 1.405. Owl adds no
// habitat, zone or threat there, so it is removed while Fox is chosen.
TEST_F(SelectionRunTest, CoversEverythingInTwoSteps) {
    load(heathLandscape());
    dialogs().expectMessage("Species Omitted", Omitted("Owl")).expectMessage("Selection Report", kAllCovered);

    press();

    EXPECT_EQ(overallRows(f->OverallComplementarity), kHeathOverall);
    // The three counts are what a member added when it was chosen, not all it reaches. Fox shows 0
    // zones because Bear had already covered North.
    EXPECT_EQ(Rows(f->flxKTSuite), (Table{{"1", "Bear", "1", "1", "1"}, {"2", "Fox", "1", "0", "1"}}));
    // Columns 2 to 4 carry the colour GetCellColor gives for the member number, and the name
    // column keeps the default.
    for (int c = 2; c <= 4; ++c) {
        EXPECT_EQ(f->flxKTSuite.cellBackColorAt(1, c), 0x0032C8u);
        EXPECT_EQ(f->flxKTSuite.cellBackColorAt(2, c), 0x0096FFu);
    }
    EXPECT_EQ(f->flxKTSuite.cellBackColorAt(1, 1), plat::kDefaultCellBack);
    // The second column holds the number of the member that first covered the row, painted in that
    // member's colour, so a row can be traced back to its line in the suite table.
    EXPECT_EQ(Rows(f->HabitatsCovered), (Table{{"Forest", "1"}, {"Meadow", "2"}}));
    EXPECT_EQ(Rows(f->JurisUnitsCovered), (Table{{"North", "1"}}));
    EXPECT_EQ(Rows(f->ThreatsCovered), (Table{{"Logging", "1"}, {"Roads", "2"}}));
    EXPECT_EQ(f->HabitatsCovered.cellBackColorAt(1, 1), 0x0032C8u);
    EXPECT_EQ(f->HabitatsCovered.cellBackColorAt(2, 1), 0x0096FFu);
    EXPECT_EQ(f->ThreatsCovered.cellBackColorAt(2, 1), 0x0096FFu);
    EXPECT_EQ(f->HabitatsCovered.cellBackColorAt(1, 0), plat::kDefaultCellBack);
}

// Five species over five habitat types and two zones, no threats, every status 0 (so every
// recounted vulnerability is 1): a run of four steps with two to five candidates each, worked out
// by hand below. From the second step on the choice turns on the recounted heterogeneity, so a
// step that summed a candidate's levels (or counted its additions) from another species' rows
// would choose another species, tie, or remove one.
Landscape valleyLandscape() {
    Landscape l;
    // The second value is the level of use a species must reach. Beaver alone reaches 3 for Bog
    // and Otter alone reaches 2 for North, while Vole and Newt both reach Stream, so the last step
    // still has a real choice to make.
    l.habitats = {{"Bog", "3"}, {"Heath", "2"}, {"Reeds", "2"}, {"Meadow", "2"}, {"Stream", "1"}};
    l.zones = {{"North", "2"}, {"South", "1"}};
    // The helper fixes the status at "0" and leaves the threat scores and factors empty, which has
    // to match the landscape having no threats.
    auto species = [](const char* name, std::vector<std::string> habitats, std::vector<std::string> zones,
                      std::array<std::string, 6> scores) {
        return SpeciesRow{name, std::move(habitats), std::move(zones), "0", {}, {}, std::move(scores)};
    };
    // The six scores are the aggregate followed by the five it sums. For Otter 0.5 + 0.4 + 1 +
    // 0.75 + 1 = 3.65. An edit to one of the five needs the first changed with it.
    l.species = {
        species("Otter", {"2", "1", "0", "1", "0"}, {"2", "2"}, {"3.65", "0.5", "0.4", "1", "0.75", "1"}),
        species("Vole", {"0", "0", "0", "0", "2"}, {"0", "1"}, {"3.35", "0.6", "1", "1", "0.5", "0.25"}),
        species("Heron", {"1", "2", "3", "3", "0"}, {"0", "1"}, {"3.95", "1", "0.2", "1", "0.75", "1"}),
        species("Newt", {"0", "0", "2", "2", "1"}, {"0", "1"}, {"3.3", "0.3", "0.5", "1", "0.5", "1"}),
        species("Beaver", {"3", "1", "0", "1", "0"}, {"0", "1"}, {"3.5", "0.5", "1", "1", "0.75", "0.25"}),
    };
    return l;
}

TEST_F(SelectionRunTest, FiveSpeciesInFourStepsEachRecountedOverWhatIsLeft) {
    load(valleyLandscape());
    f->txtErrorMargin.setText("0");  // no step asks: no two candidates of a block tie
    // No "Species Omitted" box is expected, because in each step the candidates still add at least
    // one habitat or zone. Newt is never chosen, yet it is not removed either: the run ends once
    // Vole has covered Stream.
    dialogs().expectMessage("Selection Report", kAllCovered);

    press();

    EXPECT_EQ(
        overallRows(f->OverallComplementarity),
        (Table{
            // Step 1, the scores as they stand: Heron reaches Heath, Reeds, Meadow and South.
            R({"Heron", "1", "3.95", "1", "0.2", "1", "0.75", "1", "3", "1", "0", "3"}, "green", "yellow"),
            R({"Otter", "2", "3.65", "0.5", "0.4", "1", "0.75", "1", "0", "2", "0", "1"}, "-", "-"),
            R({"Beaver", "3", "3.5", "0.5", "1", "1", "0.75", "0.25", "1", "1", "0", "5"}, "-", "-"),
            R({"Vole", "4", "3.35", "0.6", "1", "1", "0.5", "0.25", "1", "1", "0", "2"}, "-", "-"),
            R({"Newt", "5", "3.3", "0.3", "0.5", "1", "0.5", "1", "3", "1", "0", "4"}, "-", "-"),
            Separator(),
            // Step 2, over Bog, Stream and North: twice the habitat levels plus the zone level,
            // Otter 2 x 2 + 2 = 6, Vole 2 x 2 = 4, Newt 2 x 1 = 2, Beaver 2 x 3 = 6; divided by 6.
            R({"Otter", "1", "4.15", "1", "0.4", "1", "0.75", "1", "0", "1", "0", "1"}, "green", "yellow"),
            R({"Beaver", "2", "4", "1", "1", "1", "0.75", "0.25", "1", "0", "0", "5"}, "-", "-"),
            R({"Vole", "3", "3.417", "0.667", "1", "1", "0.5", "0.25", "1", "0", "0", "2"}, "-", "-"),
            R({"Newt", "4", "3.333", "0.333", "0.5", "1", "0.5", "1", "1", "0", "0", "4"}, "-", "-"),
            Separator(),
            // Step 3, over Bog and Stream: Vole 4, Newt 2, Beaver 6; still divided by 6.
            R({"Beaver", "1", "4", "1", "1", "1", "0.75", "0.25", "1", "0", "0", "5"}, "green", "yellow"),
            R({"Vole", "2", "3.417", "0.667", "1", "1", "0.5", "0.25", "1", "0", "0", "2"}, "-", "-"),
            R({"Newt", "3", "3.333", "0.333", "0.5", "1", "0.5", "1", "1", "0", "0", "4"}, "-", "-"),
            Separator(),
            // Step 4, over Stream alone: Vole 4, Newt 2.
            R({"Vole", "1", "3.417", "0.667", "1", "1", "0.5", "0.25", "1", "0", "0", "2"}, "green",
              "yellow"),
            R({"Newt", "2", "3.333", "0.333", "0.5", "1", "0.5", "1", "1", "0", "0", "4"}, "-", "-"),
            Separator(),
        }));
    // The additions must account for each row exactly once: 3 + 0 + 1 + 1 gives the five habitat
    // types and 1 + 1 + 0 + 0 the two zones.
    EXPECT_EQ(Rows(f->flxKTSuite), (Table{{"1", "Heron", "3", "1", "0"},
                                          {"2", "Otter", "0", "1", "0"},
                                          {"3", "Beaver", "1", "0", "0"},
                                          {"4", "Vole", "1", "0", "0"}}));
    EXPECT_EQ(Rows(f->HabitatsCovered),
              (Table{{"Bog", "3"}, {"Heath", "1"}, {"Reeds", "1"}, {"Meadow", "1"}, {"Stream", "4"}}));
    EXPECT_EQ(Rows(f->JurisUnitsCovered), (Table{{"North", "2"}, {"South", "1"}}));
}

TEST_F(SelectionRunTest, LeavesThePageReadyAndTheScoresInSpeciesOrder) {
    load(heathLandscape());
    dialogs().expectMessage("Species Omitted").expectMessage("Selection Report");
    // The button is switched off first, so finding it enabled afterwards shows that the run did
    // it.
    f->cmdExportResults.setEnabled(false);

    press();

    // These are the texts of the threshold boxes as the run read them: margin 5, threat
    // representation 0.5 and status 1.
    EXPECT_EQ(g.gErrorMargin, 5);
    EXPECT_EQ(g.gThreatRep, 0.5);
    EXPECT_EQ(g.gCCSRep, 1);
    EXPECT_EQ(g.gNumExcludedSpecies, 0);
    EXPECT_EQ(g.gExcludedSpeciesList, "");
    EXPECT_FALSE(g.gReportExcludedSpecies);
    // Column 8 holds the species number. Before a run the table is ordered by score, with Bear
    // first; after it the rows must stand in species order again, 1 to 3 with Owl first.
    for (int s = 1; s <= 3; ++s) EXPECT_EQ(f->SortedNormalizedScores.text(s, 8), str(s));
    EXPECT_EQ(f->SortedNormalizedScores.text(1, 0), "Owl");
    for (const plat::OptionButton& option : f->optCompResults) EXPECT_TRUE(option.enabled());
    EXPECT_TRUE(f->optCompResults[0].value());
    EXPECT_TRUE(f->OverallComplementarity.visible());
    for (int k = 1; k <= 3; ++k) EXPECT_FALSE(f->flxCompResults[static_cast<std::size_t>(k)].visible());
    EXPECT_TRUE(f->cmdExportResults.enabled());
    EXPECT_TRUE(f->OverallComplementarity.redraw());
}

// The scores do not read the required levels; the selection does, and asks for a missing one before
// it writes anything, the results of the run before included.
TEST_F(SelectionRunTest, ARequiredLevelItCannotReadIsAskedForAndNothingRuns) {
    // The flag picks the table to spoil, habitat types or management zones. The levels cover
    // empty, blank, a word and the two sides of the range: 4 and -1 are refused, while other tests
    // here run with 0 and with 3.
    struct Case {
        bool habitat;
        const char* level;
        const char* message;
    } cases[] = {
        {false, "", "Enter a level of use for the 'North' management zone before proceeding."},
        {true, "   ", "Enter a level of use for the 'Meadow' habitat type before proceeding."},
        {true, "two", "Enter a level of use for the 'Meadow' habitat type before proceeding."},
        {false, "4", "Enter a level of use for the 'North' management zone before proceeding."},
        {true, "-1", "Enter a level of use for the 'Meadow' habitat type before proceeding."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        load(heathLandscape());
        // The first press is a complete run, so there are real results and thresholds that the
        // refused press could wrongly overwrite.
        dialogs().expectMessage("Species Omitted").expectMessage("Selection Report");
        press();
        const Table overall = overallRows(f->OverallComplementarity), suite = Rows(f->flxKTSuite);
        const Table habitats = Rows(f->HabitatsCovered);
        const double margin = g.gErrorMargin;
        // Column 3 is the required level. Row 2 is Meadow among the habitat types and row 1 is
        // North among the zones, the names the messages must quote.
        quietWrite(c.habitat ? f->flxHabitatTypes : f->flxJurisUnits,
                   [&](plat::Grid& t) { t.setText(c.habitat ? 2 : 1, 3, c.level); });
        // The typed margin must differ from the one the first press stored, or the last check
        // would pass even if the refused press had stored it too. A stored 7 takes "8" and
        // anything else takes "7", which also covers later rounds that start from the margin typed
        // in the round before.
        f->txtErrorMargin.setText(margin == 7 ? "8" : "7");

        dialogs().expectMessage("Invalid value", c.message);
        press();

        // The check is made in each round, so a message that failed to appear is reported under
        // the level that caused it.
        EXPECT_TRUE(dialogs().allAnswered());
        EXPECT_EQ(overallRows(f->OverallComplementarity), overall);
        EXPECT_EQ(Rows(f->flxKTSuite), suite);
        EXPECT_EQ(Rows(f->HabitatsCovered), habitats);
        EXPECT_EQ(g.gErrorMargin, margin) << "the thresholds of the run before stay";
    }
}

TEST_F(SelectionRunTest, DoesNothingBeforeAScoringRunHasCompleted) {
    load(heathLandscape());
    // Clearing this one flag is enough to stop the press, although the score tables are filled and
    // a run would otherwise be possible.
    g.gScoresCalculated = false;
    f->OverallComplementarity.setRows(2);
    f->OverallComplementarity.setText(1, 0, "from before");
    // The stored margin must stay 0 despite the 7 in the box, which shows that the press returns
    // before it reads the thresholds.
    f->txtErrorMargin.setText("7");

    press();

    EXPECT_EQ(f->OverallComplementarity.rows(), 2);
    EXPECT_EQ(f->OverallComplementarity.text(1, 0), "from before");
    EXPECT_EQ(g.gErrorMargin, 0);
    // Bear heads the table by score. Had the selection started, the rows would have ended in
    // species order with Owl first.
    EXPECT_EQ(f->SortedNormalizedScores.text(1, 0), "Bear");
    EXPECT_TRUE(dialogs().shown().empty());
}

// The comparison is strict: a status has to be greater than the threshold to exclude a species, so
// Fox at exactly 0.5 stays.
TEST_F(SelectionRunTest, ExcludesASpeciesAboveTheStatusThresholdAndKeepsOneEqualToIt) {
    load(heathLandscape());
    f->txtCCSRep.setText("0.5");  // Owl 1 is above it, Fox 0.5 equal to it
    dialogs()
        .expectMessage(
            "Excluded species",
            "The following species was excluded due to its high Current Conservation Status value:\rOwl")
        .expectMessage("Selection Report", kAllCovered);

    press();

    // Owl is missing from both blocks, and so is its "Species Omitted" box. The first block still
    // shows Fox with heterogeneity 0.5 and vulnerability 0.6, as loaded; in the second Fox is the
    // lone candidate, sets both maxima itself and gets 1.
    EXPECT_EQ(
        overallRows(f->OverallComplementarity),
        (Table{R({"Bear", "1", "3.5", "1", "0.5", "1", "0.5", "0.5", "1", "1", "1", "3"}, "green", "yellow"),
               R({"Fox", "2", "2.6", "0.5", "1", "0.6", "0.25", "0.25", "1", "0", "1", "2"}, "-", "-"),
               Separator(),
               R({"Fox", "1", "3.5", "1", "1", "1", "0.25", "0.25", "1", "0", "1", "2"}, "green", "yellow"),
               Separator()}));
    EXPECT_EQ(Rows(f->flxKTSuite), (Table{{"1", "Bear", "1", "1", "1"}, {"2", "Fox", "1", "0", "1"}}));
    EXPECT_EQ(g.gNumExcludedSpecies, 1);
    EXPECT_EQ(g.gExcludedSpeciesList, "Owl");
}

struct ExclusionCase {
    const char* threshold;
    std::vector<std::string> statuses;  // Owl, Fox, Bear
    std::string message;                // "" when nobody is excluded
    std::string names;
    // Owl is the species these runs remove for adding nothing. The count is 1 when Owl takes part
    // and 0 when it has already been excluded.
    int omitted;  // "Species Omitted" boxes of the rest of the run
};

class ExclusionMessage : public SelectionRunTest, public ::testing::WithParamInterface<ExclusionCase> {};

TEST_P(ExclusionMessage, NamesTheExcludedSpeciesTrimmedInSpeciesOrder) {
    Landscape l = heathLandscape();
    // The spaces are there to be trimmed: the message and the stored list must both say "Owl".
    l.species[0].name = "  Owl ";
    for (std::size_t i = 0; i < 3; ++i) l.species[i].status = GetParam().statuses[i];
    load(l);
    f->txtCCSRep.setText(GetParam().threshold);
    // The expected boxes are lined up as the run shows them: first the exclusions, then the
    // omissions met while choosing, and the report last.
    if (!GetParam().message.empty()) dialogs().expectMessage("Excluded species", GetParam().message);
    for (int i = 0; i < GetParam().omitted; ++i) dialogs().expectMessage("Species Omitted");
    dialogs().expectMessage("Selection Report");

    press();

    EXPECT_EQ(g.gExcludedSpeciesList, GetParam().names);
}

// With threshold 0.9 the blank status of Owl, taken as 1, lies above it and Owl goes. With 0.3 Fox
// at 0.5 goes too, and the names are joined by "; " in species order. The wording changes with the
// number: a single species is announced without a count, two with one.
INSTANTIATE_TEST_SUITE_P(
    Thresholds, ExclusionMessage,
    ::testing::Values(
        // A blank status counts as 1, which the default threshold 1 keeps.
        ExclusionCase{"1", {"", "0.5", "0.2"}, "", "", 1},
        ExclusionCase{
            "0.9",
            {"", "0.5", "0.2"},
            "The following species was excluded due to its high Current Conservation Status value:\rOwl",
            "Owl",
            0},
        ExclusionCase{"0.3",
                      {"1", "0.5", "0.2"},
                      "The following 2 species was excluded due to their high Current Conservation Status "
                      "value:\rOwl; Fox",
                      "Owl; Fox",
                      0},
        // Bear's status equals the threshold.
        ExclusionCase{"0.2",
                      {"1", "0.5", "0.2"},
                      "The following 2 species was excluded due to their high Current Conservation Status "
                      "value:\rOwl; Fox",
                      "Owl; Fox",
                      0}));

TEST_F(SelectionRunTest, EveryoneExcludedEndsWithTheReportOfAllHabitatTypes) {
    load(heathLandscape());
    // The statuses 1, 0.5 and 0.2 are all greater than 0, so no candidate is left for the first
    // step.
    f->txtCCSRep.setText("0");
    dialogs()
        .expectMessage("Excluded species",
                       "The following 3 species was excluded due to their high Current Conservation Status "
                       "value:\rOwl; Fox; Bear")
        .expectMessage("Selection Report", kNotCovered + "Habitat types: Forest, Meadow\r");

    press();

    // A block without candidates still writes its separator row, and the suite keeps its numbered
    // blank row.
    EXPECT_EQ(overallRows(f->OverallComplementarity), (Table{Separator()}));
    EXPECT_EQ(Rows(f->flxKTSuite), (Table{{"1", "", "", "", ""}}));
    EXPECT_EQ(Rows(f->HabitatsCovered), (Table{{"Forest", ""}, {"Meadow", ""}}));
    EXPECT_EQ(Rows(f->ThreatsCovered), (Table{{"Logging", ""}, {"Roads", ""}}));
    EXPECT_EQ(g.gNumExcludedSpecies, 3);
    // The run counts as finished even with an empty suite, so the result options are enabled as
    // usual.
    EXPECT_TRUE(f->optCompResults[3].enabled());
}

// Lynx reaches nothing: Fen and East ask for level 2, and Fire's largest score belongs to the
// excluded Stoat.
Landscape fenLandscape() {
    // The largest score for Fire is Stoat's 4, so with the default representation 0.5 a species
    // needs 2 to cover it and Lynx has 1. The excluded species still counts towards that maximum;
    // were it ignored, Lynx would cover Fire with its own 1.
    Landscape l;
    l.habitats = {{"Fen", "2"}};
    l.zones = {{"East", "2"}};
    l.threats = {{"Fire", "1", "1"}};
    l.species = {
        {"Lynx", {"1"}, {"1"}, "0.3", {"1"}, {{{"1", "1", "1"}}}, {"2", "1", "0.5", "0.5", "0", "0"}},
        {"Stoat", {"3"}, {"3"}, "0.9", {"4"}, {{{"2", "2", "2"}}}, {"3", "1", "1", "1", "0", "0"}},
    };
    return l;
}

TEST_F(SelectionRunTest, TheOnlyCandidateReachingNothingIsRemovedAndTheSuiteStaysEmpty) {
    load(fenLandscape());
    // The threshold 0.5 lies between Lynx at 0.3 and Stoat at 0.9, so Lynx is the one candidate
    // left.
    f->txtCCSRep.setText("0.5");
    dialogs()
        .expectMessage(
            "Excluded species",
            "The following species was excluded due to its high Current Conservation Status value:\rStoat")
        .expectMessage("Species Omitted",
                       "Lynx with the highest aggregate score has been removed as it covers no "
                       "additional habitats, management zones or threats.")
        .expectMessage("Selection Report", kNotCovered + "Habitat types: Fen\r");

    press();

    // The row carries both marks, green as the best of its block and red as removed. The counts in
    // the three columns before the species number are all 0, which is the reason for the removal.
    EXPECT_EQ(overallRows(f->OverallComplementarity),
              (Table{R({"Lynx", "1", "2", "1", "0.5", "0.5", "0", "0", "0", "0", "0", "1"}, "green", "red"),
                     Separator()}));
    // A removed species takes no suite number, so number 1 stays blank.
    EXPECT_EQ(Rows(f->flxKTSuite), (Table{{"1", "", "", "", ""}}));
    EXPECT_EQ(Rows(f->HabitatsCovered), (Table{{"Fen", ""}}));
    EXPECT_EQ(Rows(f->ThreatsCovered), (Table{{"Fire", ""}}));
}

TEST_F(SelectionRunTest, ASingleSpeciesWithoutThreatsNeedsNoMarginTest) {
    Landscape l = fenLandscape();
    l.species.pop_back();
    // The list of threats and the species' threat scores and factors are emptied together, because
    // they run in parallel, one entry per threat.
    l.threats.clear();
    l.species[0].threatScores.clear();
    l.species[0].factors.clear();
    load(l);
    // The widest margin the box allows would take in any rival, yet no input box is expected,
    // because a lone candidate has nobody to be compared with.
    f->txtErrorMargin.setText("100");
    dialogs()
        .expectMessage("Species Omitted",
                       "Lynx with the highest aggregate score has been removed as it covers no "
                       "additional habitats, management zones or threats.")
        .expectMessage("Selection Report", kNotCovered + "Habitat types: Fen\r");

    press();

    // The three rows are the header, Lynx and the separator. The threat table is left with its
    // header alone.
    EXPECT_EQ(f->OverallComplementarity.rows(), 3);
    EXPECT_EQ(f->ThreatsCovered.rows(), 1);
}

TEST_F(SelectionRunTest, AnUnreachableHabitatKeepsTheRunGoingUntilNoCandidateIsLeft) {
    Landscape l = heathLandscape();
    l.habitats.push_back({"Marsh", "3"});
    // The levels follow the species order Owl, Fox, Bear, and all lie below the 3 that Marsh asks
    // for. Marsh therefore stays uncovered and cannot add to a species' count, but its levels
    // still raise the recounted heterogeneity.
    const char* marsh[] = {"2", "1", "0"};
    for (std::size_t i = 0; i < 3; ++i) l.species[i].habitatUse.push_back(marsh[i]);
    load(l);
    dialogs()
        .expectMessage("Species Omitted", Omitted("Owl"))
        .expectMessage("Selection Report", kNotCovered + "Habitat types: Marsh\r");

    press();

    // Owl and Fox both reach 6 over Meadow and Marsh: the equal value leaves the maximum at 6.
    const Table overall = overallRows(f->OverallComplementarity);
    // The rows below are read by index, so the size is asserted first to stop the test rather than
    // read past the end. The second block starts at index 4, after three species and a separator.
    ASSERT_EQ(overall.size(), 7u);
    EXPECT_EQ(overall[4],
              R({"Fox", "1", "3.5", "1", "1", "1", "0.25", "0.25", "1", "0", "1", "2"}, "green", "yellow"));
    // Owl's level 2 for Marsh adds 2 x 2 = 4 to the 2 it had over Meadow, and Fox's level 1 adds 2
    // to its 4, so both arrive at 6 and score 6 / 6 = 1. Owl still covers nothing new, since 2 is
    // below the required 3, and is removed.
    EXPECT_EQ(overall[5],
              R({"Owl", "2", "1.905", "1", "0.2", "0.105", "0.3", "0.3", "0", "0", "0", "1"}, "-", "red"));
    EXPECT_EQ(Rows(f->HabitatsCovered), (Table{{"Forest", "1"}, {"Meadow", "2"}, {"Marsh", ""}}));
    EXPECT_EQ(Rows(f->flxKTSuite).size(), 2u);
}

TEST_F(SelectionRunTest, OnlyTheFirstIncompleteCategoryIsNamed) {
    Landscape l = heathLandscape();
    l.zones.push_back({"South", "3"});  // nobody reaches it
    // The level 2 reaches North but not the 3 that South asks for. The entry is needed for each
    // species, because the uses run parallel to the zones.
    for (SpeciesRow& s : l.species) s.zoneUse.push_back("2");
    // Owl, excluded, still sets Roads' largest score: Fox's 3 no longer reaches half of it.
    l.species[0].threatScores[1] = "8";
    load(l);
    f->txtCCSRep.setText("0.5");
    dialogs()
        .expectMessage("Excluded species")
        .expectMessage("Selection Report", kNotCovered + "Management Zones: South\r");

    press();

    EXPECT_EQ(Rows(f->JurisUnitsCovered), (Table{{"North", "1"}, {"South", ""}}));
    // Roads is uncovered as well: the largest score is 8, half of it is 4 and Fox has 3. The
    // report still names only South, as zones are looked at before threats.
    EXPECT_EQ(Rows(f->ThreatsCovered), (Table{{"Logging", "1"}, {"Roads", ""}}));
}

TEST_F(SelectionRunTest, ThreatRepresentationZeroLetsTheFirstMemberCoverEveryThreat) {
    load(heathLandscape());
    // The score a species needs is this share of the largest one, so 0 asks for a score of 0 and
    // each species covers both threats in the first block.
    f->txtThreatRep.setText("0");
    dialogs().expectMessage("Species Omitted", Omitted("Owl")).expectMessage("Selection Report", kAllCovered);

    press();

    const Table overall = overallRows(f->OverallComplementarity);
    ASSERT_EQ(overall.size(), 7u);
    // Cell 10 is the number of additional threats.
    EXPECT_EQ(overall[0][10], "2");
    EXPECT_EQ(overall[1][10], "2");
    EXPECT_EQ(overall[2][10], "2");
    // With every threat covered, Owl's vulnerability is 1 - 1 = 0 and Fox's 1 - 0.5, the maximum.
    EXPECT_EQ(overall[4],
              R({"Fox", "1", "3.5", "1", "1", "1", "0.25", "0.25", "1", "0", "0", "2"}, "green", "yellow"));
    // Without uncovered threats the vulnerability is 1 minus the status, 0 for Owl and 0.5 for
    // Fox. Divided by the maximum 0.5 they become 0 and 1, and Owl's aggregate is 0.5 + 0.2 + 0 +
    // 0.3 + 0.3 = 1.3.
    EXPECT_EQ(overall[5],
              R({"Owl", "2", "1.3", "0.5", "0.2", "0", "0.3", "0.3", "0", "0", "0", "1"}, "-", "red"));
    EXPECT_EQ(Rows(f->flxKTSuite), (Table{{"1", "Bear", "1", "1", "2"}, {"2", "Fox", "1", "0", "0"}}));
    EXPECT_EQ(Rows(f->ThreatsCovered), (Table{{"Logging", "1"}, {"Roads", "1"}}));
}

TEST_F(SelectionRunTest, ARequiredLevelOfZeroIsCoveredByTheFirstMember) {
    Landscape l = heathLandscape();
    // A required level of 0 is a valid entry and is met by a use of 0. The row is still assigned
    // to a member like the others: Bear, chosen first, gets it and counts two habitats instead of
    // one.
    l.habitats.push_back({"Scree", "0"});
    for (SpeciesRow& s : l.species) s.habitatUse.push_back("");  // blank counts as 0
    load(l);
    dialogs().expectMessage("Species Omitted").expectMessage("Selection Report", kAllCovered);

    press();

    EXPECT_EQ(Rows(f->HabitatsCovered), (Table{{"Forest", "1"}, {"Meadow", "2"}, {"Scree", "1"}}));
    EXPECT_EQ(Rows(f->flxKTSuite)[0], (std::vector<std::string>{"1", "Bear", "2", "1", "1"}));
}

// Fox ties with Bear at 3.5; Fox comes first in species order and so heads the sorted block.
Landscape tiedHeath() {
    Landscape l = heathLandscape();
    // The new scores are 1 + 1 + 1 + 0.25 + 0.25 = 3.5, the same sum as Bear's. The uses, threat
    // scores and factors stay as in the plain Heath landscape, so what Fox covers does not change.
    l.species[1].scores = {"3.5", "1", "1", "1", "0.25", "0.25"};
    return l;
}

// Every pair in braces follows the order of the names, Fox then Bear. The three pairs in the
// closing note are the additional habitats, zones and threats, the same numbers the first block
// shows in cells 8 to 10.
const std::string kTiePrompt =
    "To select between \r{Fox; Bear}\ruse either (scores for each species shown in brackets):\r"
    "(a)   the aggregate score {3.5; 3.5}\r(b)   the heterogeneity score {1; 1}\r"
    "(c)   the threats score {1; 1}\r(d)   the socio-economic value or {0.25; 0.5}\r"
    "(e)   select the species yourself\r\rNOTE: Each species covers\r"
    "      {1; 1} additional habitats\r      {0; 1} additional management zones\r"
    "      {1; 1} additional threats\r";

TEST_F(SelectionRunTest, ATieAtMarginZeroAsksAndTheDefaultAnswerTakesTheEarlierSpecies) {
    load(tiedHeath());
    // A margin of 0 does not switch the question off; it narrows it to equal scores, here 3.5 and
    // 3.5. Answer "a" compares those same scores again, finds no difference and falls to the
    // species that comes first.
    f->txtErrorMargin.setText("0");
    dialogs()
        .expectInput("Species with aggregate score within the set margin of error", "a", kTiePrompt)
        .expectMessage("Selection Report", kAllCovered);

    press();

    EXPECT_EQ(dialogs().shown().front().defaultText, "a");
    // Bear's first row is green because it ties with the best, but lacks yellow because Fox was
    // taken. In the second block Owl's heterogeneity is 4 / 7 = 0.571 and its vulnerability 2 /
    // 36.8 = 0.054. Owl still reaches Forest there, so it is not removed, and the run ends once
    // Bear has covered the rest.
    EXPECT_EQ(
        overallRows(f->OverallComplementarity),
        (Table{R({"Fox", "1", "3.5", "1", "1", "1", "0.25", "0.25", "1", "0", "1", "2"}, "green", "yellow"),
               R({"Bear", "2", "3.5", "1", "0.5", "1", "0.5", "0.5", "1", "1", "1", "3"}, "green", "-"),
               R({"Owl", "3", "2", "0.8", "0.2", "0.4", "0.3", "0.3", "1", "0", "0", "1"}, "-", "-"),
               Separator(),
               // Heterogeneity 7 and 4, vulnerability 36.8 and 2, over Forest, North and Logging.
               R({"Bear", "1", "3.5", "1", "0.5", "1", "0.5", "0.5", "1", "1", "1", "3"}, "green", "yellow"),
               R({"Owl", "2", "1.425", "0.571", "0.2", "0.054", "0.3", "0.3", "1", "0", "0", "1"}, "-", "-"),
               Separator()}));
    EXPECT_EQ(Rows(f->flxKTSuite), (Table{{"1", "Fox", "1", "0", "1"}, {"2", "Bear", "1", "1", "1"}}));
}

TEST_F(SelectionRunTest, ChoosingTheSecondTiedSpeciesByNumberMakesItTheFirstMember) {
    load(tiedHeath());
    f->txtErrorMargin.setText("0");
    // Answer "e" leads to a second box, and its number refers to the list in that box, not to the
    // species number: 2 is Bear, whose species number is 3.
    dialogs()
        .expectInput("Species with aggregate score within the set margin of error", "e")
        .expectInput("Select the species within the margin or error", "2",
                     "Enter the number of the candidate species\r1: Fox\r2: Bear\r")
        .expectMessage("Species Omitted", Omitted("Owl"))
        .expectMessage("Selection Report", kAllCovered);

    press();

    const Table overall = overallRows(f->OverallComplementarity);
    ASSERT_EQ(overall.size(), 7u);
    EXPECT_EQ(overall[0][12], "green");  // the best row keeps its mark, without the chosen colour
    EXPECT_EQ(overall[0][13], "-");
    // Bear is chosen although it stands second, so the suite follows the answer and not the rank.
    // From here the run goes on like the plain Heath run, with Owl removed and Fox as member 2.
    EXPECT_EQ(overall[1],
              R({"Bear", "2", "3.5", "1", "0.5", "1", "0.5", "0.5", "1", "1", "1", "3"}, "green", "yellow"));
    EXPECT_EQ(Rows(f->flxKTSuite), (Table{{"1", "Bear", "1", "1", "1"}, {"2", "Fox", "1", "0", "1"}}));
}

TEST_F(SelectionRunTest, ASecondRunWithAnotherThresholdStartsFromScratch) {
    load(heathLandscape());
    dialogs().expectMessage("Species Omitted").expectMessage("Selection Report");
    press();
    f->txtCCSRep.setText("0.5");
    // Excluding Owl leaves a shorter table, five rows instead of seven, so remains of the first
    // run would show below or in the colours.
    dialogs().expectMessage("Excluded species").expectMessage("Selection Report", kAllCovered);

    press();

    EXPECT_EQ(overallRows(f->OverallComplementarity).size(), 5u);
    // Row 5 counts the header as row 0. In the first run it was Fox's yellow row; now it is the
    // closing separator, which must not have kept the colour.
    EXPECT_EQ(f->OverallComplementarity.cellBackColorAt(5, 1), plat::kDefaultCellBack);  // yellow before
    EXPECT_EQ(Rows(f->flxKTSuite).size(), 2u);
    EXPECT_EQ(g.gNumExcludedSpecies, 1);
    EXPECT_EQ(g.gExcludedSpeciesList, "Owl");
}

TEST_F(SelectionRunTest, RepeatingARunGivesTheSameTables) {
    load(heathLandscape());
    dialogs().expectMessage("Species Omitted").expectMessage("Selection Report");
    press();
    // The boxes are registered again because the second press has to ask for the same ones as the
    // first.
    dialogs().expectMessage("Species Omitted").expectMessage("Selection Report");

    press();

    // Coverage and member numbers must restart as well: if Forest or North still counted as
    // covered from the first run, Bear's additions would come out smaller than in the expected
    // table.
    EXPECT_EQ(overallRows(f->OverallComplementarity), kHeathOverall);
    EXPECT_EQ(Rows(f->ThreatsCovered), (Table{{"Logging", "1"}, {"Roads", "2"}}));
}

TEST_F(SelectionRunTest, AFactorOfACoveredThreatIsNeverReadAndABlankOneCountsAsZero) {
    Landscape l = heathLandscape();
    // The first block takes the vulnerability as loaded without reading factors, and by the second
    // block Logging is covered. The unreadable texts are therefore never parsed; the same kind of
    // text for an uncovered threat ends the run, as the failure cases below show.
    l.species[1].factors[0] = {"high", "?", ""};  // Fox and Logging, covered by Bear in step 1
    l.species[0].factors[1] = {"", "0", "1"};     // Owl and Roads: severity blank, product 0
    load(l);
    dialogs().expectMessage("Species Omitted").expectMessage("Selection Report", kAllCovered);

    press();

    // Owl's vulnerability is now 1 - 1 + 0: normalised 0.
    EXPECT_EQ(overallRows(f->OverallComplementarity)[5][5], "0");
}

struct FailureCase {
    const char* what;
    plat::Grid& (*table)(frmQuarnel&);
    int row, col;
    const char* text;
    std::string source;
    int overallRows;  // rows of OverallComplementarity when the run stopped
};

class SelectionFailure : public SelectionRunTest, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(SelectionFailure, EndsTheRunThereWithTheReportOfTheFailingProcedure) {
    load(heathLandscape());
    const FailureCase& c = GetParam();
    // The cell is spoiled after loading, so the failure belongs to the selection run and not to
    // the scoring.
    quietWrite(c.table(*f), [&](plat::Grid& t) { t.setText(c.row, c.col, c.text); });

    try {
        press();
        // ADD_FAILURE records the failure without throwing, so the checks after the try block
        // still run.
        ADD_FAILURE() << "the run did not fail";
    } catch (const plat::AppError& e) {
        // The source names the procedure in which the reading failed, not the handler that started
        // the run, while the error number is the same for all cases.
        EXPECT_EQ(e.source, "Quarnel." + c.source);
        EXPECT_EQ(e.number, plat::kObjectErrorBase + 9999);
    }
    // The row count shows how far the run got, and the rows written by then stay in the table.
    EXPECT_EQ(f->OverallComplementarity.rows(), c.overallRows);
    // The options are enabled at the end of a completed run, so after a failure they stay disabled
    // and the partial tables cannot be selected.
    for (const plat::OptionButton& option : f->optCompResults) EXPECT_FALSE(option.enabled());
}

plat::Grid& Vulnerability(frmQuarnel& w) {
    return w.VulnerabilitySummary;
}
plat::Grid& HabitatUse(frmQuarnel& w) {
    return w.HabitatHeterogeneityDetailedSummary;
}
plat::Grid& factors(frmQuarnel& w) {
    return w.VulnerabilityBySpeciesSummary;
}

// A block's rows, separator included, are already in the table when its numbers are read. A
// failure in the first block leaves 1 header + 3 species + 1 separator = 5 rows, and one in the
// second 5 + 2 + 1 = 8. A failure before any block leaves the header alone.
INSTANTIATE_TEST_SUITE_P(
    BadCells, SelectionFailure,
    ::testing::Values(
        FailureCase{"status", Vulnerability, 3, 1, "high", "Quarnel.cmdComplement_Click", 1},
        // Read for the largest threat scores, before any block.
        FailureCase{"threat_score", Vulnerability, 1, 4, "x", "QuarnelUtilities.cmdComplement_Click", 1},
        // Fox and Forest, read in the first block.
        FailureCase{"level_of_use", HabitatUse, 3, 2, "two", "QuarnelUtilities.GetUnitsUsed", 5},
        // Owl and Roads, first read in the second block.
        FailureCase{"factor_of_an_uncovered_threat", factors, 2, 6, "many",
                    "QuarnelUtilities.RecalcVulnerabilityScore", 8}),
    [](const ::testing::TestParamInfo<FailureCase>& info) { return std::string(info.param.what); });

// A summary table changed after a run: the next run reads the new numbers, as a first run would.
struct EditBetweenRuns {
    const char* what;
    plat::Grid& (*table)(frmQuarnel&);
    int row, col;
    const char* text;
    // The titles differ between cases because an edit can decide whether Owl still gets removed.
    std::vector<const char*> boxes;  // titles of the boxes of a run on the edited tables
};

class SelectionAfterAnEdit : public SelectionRunTest, public ::testing::WithParamInterface<EditBetweenRuns> {
protected:
    void edit() {
        const EditBetweenRuns& e = GetParam();
        quietWrite(e.table(*f), [&](plat::Grid& t) { t.setText(e.row, e.col, e.text); });
    }
    // Every box of one press, answered Ok.
    std::vector<std::string> pressNoting() {
        // The list of shown boxes grows over the whole test, so the size before the press marks
        // where the new ones begin. The boxes of earlier presses are left out that way.
        const std::size_t before = dialogs().shown().size();
        press();
        std::vector<std::string> boxes;
        for (std::size_t i = before; i < dialogs().shown().size(); ++i)
            boxes.push_back(dialogs().shown()[i].title + ": " + dialogs().shown()[i].prompt);
        return boxes;
    }
};

// The run after the edit is compared with a third run on the same tables, made after the kept
// inputs are dropped. If the second run had used numbers read before the edit, its boxes, its
// overall table or its suite would differ from the third. No expected tables have to be written
// out for the edited landscapes.
TEST_P(SelectionAfterAnEdit, ReadsTheNewNumbers) {
    load(heathLandscape());
    dialogs().expectMessage("Species Omitted").expectMessage("Selection Report");
    press();
    edit();
    for (const char* title : GetParam().boxes) dialogs().expectMessage(title);
    // The first results are copied before the next press, which overwrites the tables.
    const std::vector<std::string> boxes = pressNoting();
    const Table overall = overallRows(f->OverallComplementarity);
    const Table suite = Rows(f->flxKTSuite);

    // The same run with nothing kept from earlier runs.
    f->mKept.get<SelectionMemo>().inputs.reset();
    for (const char* title : GetParam().boxes) dialogs().expectMessage(title);

    // Title and prompt are both compared, so a different species named in a box is noticed even
    // when the number of boxes is the same.
    EXPECT_EQ(pressNoting(), boxes);
    EXPECT_EQ(overallRows(f->OverallComplementarity), overall);
    EXPECT_EQ(Rows(f->flxKTSuite), suite);
}

// Raising Owl's level for Meadow to 3 or its score for Roads to 9 lets it cover something in the
// second step, so its removal box disappears. A higher severity or another status for Fox changes
// the recounted vulnerability but not what Owl covers, so the box stays and the difference shows
// in the overall table.
INSTANTIATE_TEST_SUITE_P(
    Tables, SelectionAfterAnEdit,
    ::testing::Values(
        EditBetweenRuns{
            "OwlsMeadowLevel", HabitatUse, 2, DetailedSummaryCol::LevelOfUse, "3", {"Selection Report"}},
        EditBetweenRuns{"OwlsRoadsSeverity",
                        factors,
                        2,
                        VulnerabilityBySpeciesSummaryCol::Severity,
                        "4",
                        {"Species Omitted", "Selection Report"}},
        EditBetweenRuns{"OwlsRoadsScore",
                        Vulnerability,
                        1,
                        VulnerabilitySummaryCol::Separator + 2,
                        "9",
                        {"Selection Report"}},
        EditBetweenRuns{"FoxsStatus",
                        Vulnerability,
                        2,
                        VulnerabilitySummaryCol::CCS,
                        "0.9",
                        {"Species Omitted", "Selection Report"}}),
    [](const ::testing::TestParamInfo<EditBetweenRuns>& info) { return std::string(info.param.what); });

}  // namespace
}  // namespace quarnel::testing
