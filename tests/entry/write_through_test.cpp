// Every accepted edit of an entry list or a per-species view reaches the summary and score tables.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "entry/entry_fixture.h"

namespace quarnel::testing {
namespace {

using Rows = std::vector<std::string>;

// Adds nothing to the main window fixture; it gives these tests a suite name and a base for the
// fixtures below.
class WriteThroughTest : public MainWindowTest {};

// The four use tables, which hold levels of use by habitat type or zone, keep the first 20
// characters; the others take all 25. Code that looks a species up by name must therefore not
// compare across the two groups.
TEST_F(WriteThroughTest, LongSpeciesNameIsCutToTwentyCharactersOnlyInTheUseTables) {
    AddHabitats(*f, 2);
    AddZones(*f, 2);
    AddActivities(*f, 2);
    AddSpecies(*f, 2);
    const std::string name = "Abcdefghijklmnopqrstuvwxy";  // 25 characters
    const std::string cut = "Abcdefghijklmnopqrst";

    f->flxCandidateSpecies.setText(2, 1, name);

    EXPECT_EQ(f->HabitatHeterogeneitySummary.text(2, 0), cut);
    EXPECT_EQ(f->ManagZonesHeterogeneitySummary.text(2, 0), cut);
    // With two units per species, species 2 starts at row (2 - 1) * 2 + 1 = 3.
    EXPECT_EQ(f->HabitatHeterogeneityDetailedSummary.text(3, 0), cut);
    EXPECT_EQ(f->ManagZonesHeterogeneityDetailedSummary.text(3, 0), cut);
    for (plat::Grid* table : {&f->AreaSummary, &f->VulnerabilitySummary, &f->FunctionalitySummary,
                              &f->SocioEconSummary, &f->DataQualitySummary, &f->NormalizedScores,
                              &f->OriginalScores, &f->SortedNormalizedScores, &f->SortedOriginalScores}) {
        EXPECT_EQ(table->text(2, 0), name) << table->name();
    }
    EXPECT_EQ(f->VulnerabilityBySpeciesSummary.text(3, 0), name);
    // This list is grouped the other way round, by activity and then species, so the name is
    // repeated: species 2 is in row 2 under the first activity and row 4 under the second.
    EXPECT_EQ(f->VulnerabilityByThreatSummary.text(2, 1), name);
    EXPECT_EQ(f->VulnerabilityByThreatSummary.text(4, 1), name);
    EXPECT_TRUE(f->mProjectChanged);
}

// Three habitat types make blocks of three rows, so species 2 owns rows 4 to 6 and its name goes
// to row 4 alone. The two rows under it stay blank in the name column.
TEST_F(WriteThroughTest, SpeciesNameGoesOnlyToTheHeadRowOfItsBlock) {
    AddHabitats(*f, 3);
    AddSpecies(*f, 3);
    f->flxCandidateSpecies.setText(2, 1, "Fox");
    EXPECT_EQ(dataRows(f->HabitatHeterogeneityDetailedSummary),
              (Rows{"||", "||", "||", "Fox||", "||", "||", "||", "||", "||"}));
}

// With no habitat types or activities each species still keeps one row, so here the row number
// equals the species number. The name must be stored in it already, or it would be missing once
// the first unit is added.
TEST_F(WriteThroughTest, SpeciesNameGoesToItsTemplateRowWhileThereAreNoUnits) {
    AddSpecies(*f, 3);
    f->flxCandidateSpecies.setText(2, 1, "Fox");
    EXPECT_EQ(dataRows(f->HabitatHeterogeneityDetailedSummary), (Rows{"||", "Fox||", "||"}));
    EXPECT_EQ(dataRows(f->VulnerabilityBySpeciesSummary).at(1), "Fox||||||");
    EXPECT_EQ(dataRows(f->VulnerabilityByThreatSummary).at(1), "|Fox|||");
}

TEST_F(WriteThroughTest, HabitatNameReachesTheViewAndTheItemRowOfEverySpecies) {
    AddSpecies(*f, 3);
    AddHabitats(*f, 4);
    const std::string name = "Mixed deciduous forest patches";

    f->flxHabitatTypes.setText(2, 1, name);

    EXPECT_EQ(f->flxHabitatHetero.text(2, 0), name);
    // Four habitat types per species put the second one in rows 2, 6 and 10. The view shows the
    // full 30 characters while the detailed table cuts the name to 20.
    for (int r = 1; r <= 12; ++r) {
        const bool item2 = r == 2 || r == 6 || r == 10;
        EXPECT_EQ(f->HabitatHeterogeneityDetailedSummary.text(r, 1), item2 ? "Mixed deciduous fore" : "")
            << r;
    }
}

// The first name is entered while there are no species, when the table holds one row per zone.
// Adding two species then has to carry North into both blocks, and the later edit of South has to
// reach both as well.
TEST_F(WriteThroughTest, ZoneNameReachesItsViewAndDetailedList) {
    AddZones(*f, 2);
    f->flxJurisUnits.setText(2, 1, "North");
    EXPECT_EQ(f->flxJurisUnitHetero.text(2, 0), "North");
    EXPECT_EQ(f->ManagZonesHeterogeneityDetailedSummary.text(2, 1), "North");
    AddSpecies(*f, 2);
    f->flxJurisUnits.setText(1, 1, "South");
    EXPECT_EQ(dataRows(f->ManagZonesHeterogeneityDetailedSummary),
              (Rows{"|South|", "|North|", "|South|", "|North|"}));
}

// Urgency and probability belong to the activity, so they are repeated for each species: activity
// 3 is row 3 of the first block and row 6 of the second. The by-threat list has no columns for
// them and must stay as it was, headings included.
TEST_F(WriteThroughTest, ActivityAttributesReachEverySpeciesBlockButNotTheByThreatList) {
    AddSpecies(*f, 2);
    AddActivities(*f, 3);
    const auto byThreat = allRows(f->VulnerabilityByThreatSummary);

    f->flxLandUses.setText(3, 2, "2");
    f->flxLandUses.setText(3, 3, "0.25");

    EXPECT_EQ(dataRows(f->VulnerabilityBySpeciesSummary),
              (Rows{"||||||", "||||||", "||2|0.25|||", "||||||", "||||||", "||2|0.25|||"}));
    EXPECT_EQ(allRows(f->VulnerabilityByThreatSummary), byThreat);
}

// Unlike habitat names, a 30-character activity name is not cut. In the by-threat list it heads
// its block, row (2 - 1) * 2 + 1 = 3, and row 4 stays blank; in the by-species list it is repeated
// in each species' block.
TEST_F(WriteThroughTest, ActivityNameIsCopiedWhole) {
    AddSpecies(*f, 2);
    AddActivities(*f, 2);
    const std::string name = "Road construction and widening";

    f->flxLandUses.setText(2, 1, name);

    EXPECT_EQ(f->flxLandUsesVulnerability.text(2, 0), name);
    EXPECT_EQ(f->VulnerabilityByThreatSummary.text(3, 0), name);
    EXPECT_EQ(f->VulnerabilityByThreatSummary.text(4, 0), "");
    EXPECT_EQ(f->VulnerabilityBySpeciesSummary.text(2, 1), name);
    EXPECT_EQ(f->VulnerabilityBySpeciesSummary.text(4, 1), name);
}

// The list runs downwards and the table across, so function 3 in row 3 becomes the heading of
// column 3.
TEST_F(WriteThroughTest, FunctionDescriptionHeadsItsColumn) {
    AddSpecies(*f, 1);
    typeInto(f->flxFunctions, 3, 1, "Nutrient cycling");
    EXPECT_EQ(f->flxFunctionality.text(3, 0), "Nutrient cycling");
    EXPECT_EQ(f->FunctionalitySummary.text(0, 3), "Nutrient cycling");
}

// An edit that matters to its own list alone. The list number is an index into the array built in
// the test, so the two must be kept in the same order.
struct ListOnlyCell {
    const char* name;
    int list;  // 0 species, 1 habitat types, 2 bins
    int row, col;
    const char* text;
};

class ListOnlyCellTest : public WriteThroughTest, public ::testing::WithParamInterface<ListOnlyCell> {};

TEST_P(ListOnlyCellTest, MarksTheProjectChangedAndCopiesNothing) {
    const ListOnlyCell& c = GetParam();
    AddSpecies(*f, 2);
    AddHabitats(*f, 2);
    f->optHomeRangeType[2].userClick();
    addBins(*f, 2);
    std::vector<Rows> before;
    for (const plat::Grid& t : f->flxSummary) before.push_back(allRows(t));
    // Cleared after the rows are set up, so that the edit below is what sets it.
    f->mProjectChanged = false;
    plat::Grid* lists[] = {&f->flxCandidateSpecies, &f->flxHabitatTypes, &f->flxBins};

    ASSERT_TRUE(typeInto(*lists[c.list], c.row, c.col, c.text));

    EXPECT_TRUE(f->mProjectChanged);
    for (std::size_t k = 0; k < f->flxSummary.size(); ++k) EXPECT_EQ(allRows(f->flxSummary[k]), before[k]);
}

INSTANTIATE_TEST_SUITE_P(Cells, ListOnlyCellTest,
                         ::testing::Values(ListOnlyCell{"ScientificName", 0, 1, 2, "Vulpes vulpes"},
                                           ListOnlyCell{"Area", 1, 2, 2, "12.5"},
                                           ListOnlyCell{"LevelOfUse", 1, 1, 3, "3"},
                                           ListOnlyCell{"Breakpoint", 2, 1, 1, "5"}),
                         [](const auto& info) { return std::string(info.param.name); });

// Here a write by the program is enough to set the flag; no typing is needed. Two rows are the
// heading and one bin, and column 0 holds the bin's number.
TEST_F(WriteThroughTest, ProgramWritesToTheBreakpointNumbersMarkTheProjectChanged) {
    f->flxBins.setRows(2);
    f->flxBins.setText(1, 0, "1");
    EXPECT_TRUE(f->mProjectChanged);
}

// Three species with two units of each kind, so unit u of species s is row (s - 1) * 2 + u in the
// tables grouped by species. The species shown is chosen by setting mCurrentSpeciesIndex directly,
// which leaves the views unfilled.
class ViewStoreTest : public WriteThroughTest {
protected:
    void SetUp() override {
        WriteThroughTest::SetUp();
        AddSpecies(*f, 3);
        AddHabitats(*f, 2);
        AddZones(*f, 2);
        AddActivities(*f, 2);
        f->mProjectChanged = false;
    }
};

// Each level is stored twice. Species 2 with habitat type 2 is row 4 of the detailed table and row
// 2, column 2 of the summary; zone 1 is row 3 there and row 2, column 1 here.
TEST_F(ViewStoreTest, HeterogeneityViewsStoreTheShownSpeciesLevels) {
    f->mCurrentSpeciesIndex = 2;
    ASSERT_TRUE(typeInto(f->flxHabitatHetero, 2, 1, "3"));
    EXPECT_EQ(f->HabitatHeterogeneityDetailedSummary.text(4, 2), "3");
    EXPECT_EQ(f->HabitatHeterogeneitySummary.text(2, 2), "3");
    EXPECT_TRUE(f->mProjectChanged);

    ASSERT_TRUE(typeInto(f->flxJurisUnitHetero, 1, 1, "1"));
    EXPECT_EQ(f->ManagZonesHeterogeneityDetailedSummary.text(3, 2), "1");
    EXPECT_EQ(f->ManagZonesHeterogeneitySummary.text(2, 1), "1");
}

// Filling the view for another species also writes to its cells. If those writes were stored,
// merely showing a species would mark the project changed.
TEST_F(ViewStoreTest, HeterogeneityViewsStoreOnlyWhatThePersonTyped) {
    f->mCurrentSpeciesIndex = 1;
    f->flxHabitatHetero.setText(1, 1, "2");
    EXPECT_EQ(f->HabitatHeterogeneityDetailedSummary.text(1, 2), "");
    EXPECT_FALSE(f->mProjectChanged);
}

// These writes come from the program and are stored all the same, unlike those in the
// heterogeneity views. Species 3 with activity 2 is row (3 - 1) * 2 + 2 = 6 by species and row (2
// - 1) * 3 + 3 = 6 by threat. View columns 1 to 3 become columns 4 to 6 in the first list and 2 to
// 4 in the second.
TEST_F(ViewStoreTest, VulnerabilityViewStoresIntoBothVulnerabilityLists) {
    f->mCurrentSpeciesIndex = 3;
    f->flxLandUsesVulnerability.setText(2, 1, "2");
    f->flxLandUsesVulnerability.setText(2, 3, "4");
    EXPECT_EQ(rowText(f->VulnerabilityBySpeciesSummary, 6), "||||2||4");
    EXPECT_EQ(rowText(f->VulnerabilityByThreatSummary, 6), "||2||4");
    // Through the summary tables' own change handling.
    EXPECT_TRUE(f->mProjectChanged);
}

// The views list the ratings downwards for one species, so the view's row becomes the column, and
// the species shown gives the row.
TEST_F(ViewStoreTest, FunctionalityAndSocioEconomicViewsStoreTheShownSpeciesRatings) {
    f->mCurrentSpeciesIndex = 2;
    ASSERT_TRUE(typeInto(f->flxFunctionality, 4, 1, "3"));
    ASSERT_TRUE(typeInto(f->flxSocioEcon, 5, 1, "2"));
    EXPECT_EQ(f->FunctionalitySummary.text(2, 4), "3");
    EXPECT_EQ(f->SocioEconSummary.text(2, 5), "2");
    EXPECT_TRUE(f->mProjectChanged);
}

// Index 0 means no species is shown. Storing anyway would aim at the heading row or at a row
// before the first block, so the text stays in the view and the project counts as unchanged.
TEST_F(ViewStoreTest, WithNoSpeciesShownTheViewsKeepTheirEditsToThemselves) {
    f->mCurrentSpeciesIndex = 0;
    std::vector<Rows> before;
    for (const plat::Grid& t : f->flxSummary) before.push_back(allRows(t));

    ASSERT_TRUE(typeInto(f->flxHabitatHetero, 1, 1, "3"));
    ASSERT_TRUE(typeInto(f->flxJurisUnitHetero, 1, 1, "3"));
    ASSERT_TRUE(typeInto(f->flxLandUsesVulnerability, 1, 2, "3"));
    ASSERT_TRUE(typeInto(f->flxFunctionality, 1, 1, "3"));
    ASSERT_TRUE(typeInto(f->flxSocioEcon, 1, 1, "2"));

    for (std::size_t k = 0; k < f->flxSummary.size(); ++k) EXPECT_EQ(allRows(f->flxSummary[k]), before[k]);
    EXPECT_FALSE(f->mProjectChanged);
    EXPECT_EQ(f->flxHabitatHetero.text(1, 1), "3");
}

// Three species and the heading make 4 rows, so species 4 would be row 4, one past the end. The
// table must not grow to take the value in.
TEST_F(ViewStoreTest, ASpeciesNumberPastTheListStoresNothing) {
    f->mCurrentSpeciesIndex = 4;
    ASSERT_TRUE(typeInto(f->flxSocioEcon, 1, 1, "2"));
    EXPECT_EQ(f->SocioEconSummary.rows(), 4);
    EXPECT_FALSE(f->mProjectChanged);
}

}  // namespace
}  // namespace quarnel::testing
