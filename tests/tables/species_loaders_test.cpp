/*
 * Checks the loaders that copy one species' values out of the project-wide summary tables into the
 * small views and controls of a form. The grid loaders are fed tables whose cells hold their own
 * row and column, so the expected text shows which block the species number selected. The area
 * loader gets a fixture with real combo boxes, text boxes and a label, and its tests look at the
 * resulting selections, the texts and the order of the events. A species number of 0 means that no
 * species is chosen, and the loaders tested with it must then leave their targets alone.
 */
#include "tables/species_loaders.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "form/project_state.h"
#include "platform/error.h"
#include "tables/table_schemas.h"

namespace quarnel {
namespace {

// Cell texts that name their own place, so a copy from the wrong cell shows.
void fillWithAddresses(plat::Grid& grid) {
    // Both loops start at 1, so the header row and the label column stay empty. A loader that is
    // off by one into them copies an empty text, not an address.
    for (int r = 1; r < grid.rows(); ++r) {
        for (int c = 1; c < grid.cols(); ++c) grid.setText(r, c, std::to_string(r) + ":" + std::to_string(c));
    }
}

// Runs f and returns the number of the AppError it raises, with the error's source copied out.
// Without an error it returns 0 and leaves source untouched; an exception of another type passes
// through and fails the test.
int sourceErrorNumber(const std::function<void()>& f, std::string& source) {
    try {
        f();
    } catch (const plat::AppError& e) {
        source = e.source;
        return e.number;
    }
    return 0;
}

// Species 3 with 4 rows per species skips the header and two blocks, 1 + 2 * 4, so its rows are 9
// to 12. View row k must therefore hold the address of row 8 + k, column 2.
TEST(GetHeteroValsTest, CopiesTheSpeciesBlockIntoTheView) {
    plat::Grid detailed(nullptr, "detailed");
    detailed.setCols(3);
    detailed.setRows(1 + 4 * 4);
    fillWithAddresses(detailed);
    plat::Grid view(nullptr, "view");
    view.setCols(2);
    view.setRows(5);

    GetHeteroVals(3, 4, detailed, view);

    for (int k = 1; k <= 4; ++k) EXPECT_EQ(view.text(k, 1), std::to_string(8 + k) + ":2") << "row " << k;
}

// The source is filled, so any copy would replace "kept" or put text into the empty second row.
TEST(GetHeteroValsTest, WithoutASpeciesChangesNothing) {
    plat::Grid detailed(nullptr, "detailed");
    detailed.setCols(3);
    detailed.setRows(5);
    fillWithAddresses(detailed);
    plat::Grid view(nullptr, "view");
    view.setCols(2);
    view.setRows(3);
    view.setText(1, 1, "kept");

    GetHeteroVals(0, 2, detailed, view);

    EXPECT_EQ(view.text(1, 1), "kept");
    EXPECT_EQ(view.text(2, 1), "");
}

// Species 2 with 3 activities owns rows 4 to 6. The value columns 4 to 6 of the source land in
// columns 1 to 3 of the view, right after its label column.
TEST(GetVulnValsTest, CopiesSeverityRecoveryAndProportionOfTheSpeciesBlock) {
    plat::Grid bySpecies(nullptr, "bySpecies");
    bySpecies.setCols(7);
    bySpecies.setRows(1 + 2 * 3);
    fillWithAddresses(bySpecies);
    plat::Grid view(nullptr, "view");
    view.setCols(4);
    view.setRows(4);

    GetVulnVals(2, 3, bySpecies, view);

    for (int k = 1; k <= 3; ++k) {
        const std::string row = std::to_string(3 + k);
        EXPECT_EQ(view.text(k, 1), row + ":4");
        EXPECT_EQ(view.text(k, 2), row + ":5");
        EXPECT_EQ(view.text(k, 3), row + ":6");
    }
}

// This table has one row per species instead of a block, and the copy turns it: column k of the
// species row becomes row k of view column 1. For species 3 the view reads 3:1, 3:2 and so on to
// 3:5.
TEST(GetFuncSEValsTest, CopiesTheSpeciesRowIntoTheViewColumn) {
    plat::Grid ratings(nullptr, "ratings");
    ratings.setCols(6);
    ratings.setRows(4);
    fillWithAddresses(ratings);
    plat::Grid view(nullptr, "view");
    view.setCols(2);
    view.setRows(6);

    // The first species too: its row is the first data row, right below the header.
    for (int s : {3, 1}) {
        GetFuncSEVals(s, 5, ratings, view);
        for (int k = 1; k <= 5; ++k)
            EXPECT_EQ(view.text(k, 1), std::to_string(s) + ":" + std::to_string(k)) << "species " << s;
    }
}

// Species 2 with 2 rows per species needs rows 3 and 4, but a grid of 3 rows ends at row 2. The
// failed access must surface as an AppError that carries the loader's own name as source.
TEST(LoaderFailureTest, ATableTooShortForTheBlockIsReportedUnderTheLoadersName) {
    plat::Grid detailed(nullptr, "detailed");
    detailed.setCols(3);
    detailed.setRows(3);
    plat::Grid view(nullptr, "view");
    view.setCols(2);
    view.setRows(3);
    std::string source;
    EXPECT_EQ(sourceErrorNumber([&] { GetHeteroVals(2, 2, detailed, view); }, source),
              plat::kObjectErrorBase + 9999);
    EXPECT_EQ(source, "Quarnel.FlexGridUtilities.GetHeteroVals");
}

// The area controls of the Selection Criteria page, on their own.
class GetAreaValsTest : public ::testing::Test {
protected:
    // The item order fixes the indexes the tests use: N/A is 0, Y is 1 and N is 2.
    void SetUp() override {
        for (plat::ComboBox* box : {&dispersal, &connectivity}) {
            for (const char* item : {"N/A", "Y", "N"}) box->addItem(item);
        }
        g.gDefaultBinLabels = kDefaultBinLabels;
        for (const std::string& label : g.gDefaultBinLabels) defaultBins.addItem(label);
        g.gUserDefBinLabels = {"0 - 5 km2", "5 - 20 km2", "20+ km2"};
        // Matches the number of user labels at the start; tests change it alone to let the two
        // drift apart.
        g.gNumBins = 3;
        for (const std::string& label : g.gUserDefBinLabels) userBins.addItem(label);
        area.setCols(5);
        area.setRows(3);
        // The handlers are attached last, after the boxes are filled, so clicks records only what
        // happens once the set-up is done.
        for (plat::ComboBox* box : {&dispersal, &connectivity, &defaultBins, &userBins}) {
            box->onClick = [this, box] { clicks.push_back(box->name()); };
        }
    }

    // The type selects where the home range in column 3 goes: 0 the continuous text box, 1 the
    // default bins, 2 the user bins. The other arguments are the same for each test.
    void load(int s, int type) {
        GetAreaVals(g, s, area, dispersal, connectivity, type, defaultBins, userBins, continuous, occupied,
                    hint, "HINT: computed");
    }

    ProjectState g;
    plat::Grid area{nullptr, "AreaSummary"};
    plat::ComboBox dispersal{nullptr, "cbxDispersalYN"};
    plat::ComboBox connectivity{nullptr, "cbxConnectivity"};
    plat::ComboBox defaultBins{nullptr, "cbxDefaultBinsHR"};
    plat::ComboBox userBins{nullptr, "cbxUserDefBinsHR"};
    plat::TextBox continuous{nullptr, "txtContinuousHR", "7"};
    plat::TextBox occupied{nullptr, "txtPropOccupied", "0"};
    plat::Label hint{nullptr, "lblPropOccupHint", "HINT:"};
    std::vector<std::string> clicks;
};

// The before value differs from the expected one wherever a selection must move. An empty cell
// selects item 0, Y and N match in either case, and other texts, "N/A" included, leave the
// selection as it was: "maybe" stays at 2.
TEST_F(GetAreaValsTest, YesNoTextsSelectTheirItemLetterCaseAside) {
    struct Case {
        const char* stored;
        int before, after;
    };
    const Case cases[] = {
        {"", 2, 0},  {"Y", 0, 1},     {"y", 0, 1},   {"N", 1, 2},
        {"n", 0, 2}, {"maybe", 2, 2}, {"Yes", 1, 1}, {"N/A", 1, 1},
    };
    for (const Case& c : cases) {
        dispersal.setListIndex(c.before);
        connectivity.setListIndex(c.before);
        area.setText(1, 1, c.stored);
        area.setText(1, 2, c.stored);
        load(1, 0);
        EXPECT_EQ(dispersal.listIndex(), c.after) << '"' << c.stored << '"';
        EXPECT_EQ(connectivity.listIndex(), c.after) << '"' << c.stored << '"';
    }
}

// The blanks around 0.25 show that the cell text is passed on as it stands, without trimming or
// number formatting.
TEST_F(GetAreaValsTest, OccupiedTextAndHintAreShownUnchanged) {
    area.setText(2, 4, " 0.25 ");
    load(2, 0);
    EXPECT_EQ(occupied.text(), " 0.25 ");
    EXPECT_EQ(hint.caption(), "HINT: computed");
}

TEST_F(GetAreaValsTest, ContinuousHomeRangeShowsZeroForAnEmptyCell) {
    load(1, 0);
    EXPECT_EQ(continuous.text(), "0");
    area.setText(1, 3, "12.5");
    load(1, 0);
    EXPECT_EQ(continuous.text(), "12.5");
}

// Unlike the Y/N boxes, a text without a matching label clears the selection to -1 instead of
// keeping it.
TEST_F(GetAreaValsTest, DefaultBinsSelectTheMatchingLabelOrNothing) {
    struct Case {
        const char* stored;
        int position;
    };
    const Case cases[] = {
        {"10 - 25 KM2", 2}, {"0 - 1 km2", 0}, {"100+ km2", 5}, {"", -1}, {"7 - 9 km2", -1},
    };
    for (const Case& c : cases) {
        // Starts from an index that no case expects, so a loader that left the box alone would
        // fail each of them.
        defaultBins.setListIndex(3);
        area.setText(1, 3, c.stored);
        load(1, 1);
        EXPECT_EQ(defaultBins.listIndex(), c.position) << '"' << c.stored << '"';
    }
    EXPECT_EQ(userBins.listIndex(), -1);
    EXPECT_EQ(continuous.text(), "7") << "the continuous box belongs to another type";
}

// Only the first gNumBins labels are compared. With a count of 2 the search ends after "5 - 20
// km2", so "20+ km2" gives -1 although the box still lists it.
TEST_F(GetAreaValsTest, UserBinsMatchOnlyTheLabelsOfTheCurrentBreakpoints) {
    struct Case {
        int numBins;
        const char* stored;
        int position;
    };
    const Case cases[] = {
        {3, "5 - 20 KM2", 1},
        {3, "20+ km2", 2},
        {2, "20+ km2", -1},  // the third label belongs to no current breakpoint
        {3, "10 - 25 km2", -1},
    };
    for (const Case& c : cases) {
        g.gNumBins = c.numBins;
        userBins.setListIndex(0);
        area.setText(1, 3, c.stored);
        load(1, 2);
        EXPECT_EQ(userBins.listIndex(), c.position) << '"' << c.stored << '"';
    }
}

// With a count of 0 the box is not touched at all: the stored text equals the first label, yet
// item 1 stays selected. This differs from a search without a match, which clears the box.
TEST_F(GetAreaValsTest, UserBinsWithoutBreakpointsKeepTheirSelection) {
    g.gNumBins = 0;
    userBins.setListIndex(1);
    area.setText(1, 3, "0 - 5 km2");
    load(1, 2);
    EXPECT_EQ(userBins.listIndex(), 1);
}

// Only 3 labels exist for a count of 5, and the stored text matches none, so the search runs
// through them all and has to stop at the end of the label list.
TEST_F(GetAreaValsTest, MoreBreakpointsThanLabelsCountAsNoMatchInsteadOfFailing) {
    g.gNumBins = 5;  // breakpoints added since the labels were built
    area.setText(1, 3, "never built");
    load(1, 2);
    EXPECT_EQ(userBins.listIndex(), -1);
}

// Neither a click nor a changed text is allowed, so the check for a species must come before the
// first write.
TEST_F(GetAreaValsTest, WithoutASpeciesNoControlChanges) {
    area.setText(1, 1, "Y");
    load(0, 1);
    EXPECT_TRUE(clicks.empty());
    EXPECT_EQ(occupied.text(), "0");
    EXPECT_EQ(hint.caption(), "HINT:");
    EXPECT_EQ(continuous.text(), "7");
}

TEST_F(GetAreaValsTest, ControlsAreWrittenInTheirOrderEachRaisingItsClickAtOnce) {
    area.setText(1, 1, "Y");
    area.setText(1, 2, "N");
    area.setText(1, 3, "1 - 10 km2");
    std::vector<std::string> occupiedSeen;
    // Samples the caption at the moment the occupied text changes. Seeing the old "HINT:" proves
    // that the label had not been written yet.
    occupied.onChange = [&] { occupiedSeen.push_back(hint.caption()); };
    area.setText(1, 4, "0.5");
    load(1, 1);
    EXPECT_EQ(clicks, (std::vector<std::string>{"cbxDispersalYN", "cbxConnectivity", "cbxDefaultBinsHR"}));
    // The occupied box comes before the hint.
    EXPECT_EQ(occupiedSeen, (std::vector<std::string>{"HINT:"}));
}

}  // namespace
}  // namespace quarnel
