// Values that come from files, as a user opens and imports them: each stays as the file gave it,
// is read as the user reads it, and is named where it cannot be used, rather than changed unasked.
#include <gtest/gtest.h>

#include <string>

#include "files/project_test_support.h"
#include "files/project_writer.h"
#include "tables/table_schemas.h"

namespace quarnel {
namespace {

using testing::contains;
using testing::readBytes;

const std::string kCRLF = "\r\n";
constexpr const char* kImportQuestion = "Does the first row in the data file contain header information?";

class OpenedValuesTest : public testing::ProjectWindowTest {
protected:
    void goTo(int page) {
        sys.dispatch([&] { f->tabQuarnel.userSelect(page); });
    }
    void criterion(int k) {
        sys.dispatch([&] { f->tabCriteria.userSelect(k); });
    }

    // Data > Import of a file of the test data into the list shown, without a header line, and the
    // summary that ends it.
    void importExchange(const std::string& name, const std::string& summary,
                        plat::MsgIcon icon = plat::MsgIcon::Exclamation) {
        dialogs().expectFile(std::string(QUARNEL_TEST_DATA) + "/exchange/" + name);
        dialogs().expectQuestion("Header Data", kImportQuestion, false);
        dialogs().expectMessage("Import summary", summary, plat::MsgResult::Ok, plat::MsgButtons::Ok, icon);
        Click(f->mnuImportData);
    }
    void showHabitatTypes() {
        goTo(2);
        sys.dispatch([&] { f->optLandChar[0].userClick(); });
    }
    void edit(plat::Grid& grid, int r, int c, const std::string& text) {
        sys.dispatch([&] {
            ASSERT_TRUE(grid.userBeginEdit(r, c));
            grid.userSetEditText(text);
            ASSERT_TRUE(grid.userCommitEdit());
        });
    }
    // With no margin of error, so that no choice is asked.
    void selectTarvel() {
        sys.dispatch([&] {
            f->txtErrorMargin.userSetText("0");
            f->cmdComplement.userClick();
        });
    }
    // The boxes of a selection run on the blank-values project, answered OK.
    void expectSelectionBoxes() {
        dialogs().expectMessage("Species Omitted").expectMessage("Selection Report");
    }
};

// ---- Blanks alone ------------------------------------------------------------------------------

// A level of use " " counts as 0 and a conservation status " " as 1, in the scores and in the
// selection, as empty ones do.
TEST_F(OpenedValuesTest, AValueOfBlanksCountsAsEmptyInTheScoresAndTheSelection) {
    Open(scratch.copyOf("blank_values_project.qrl"));
    ASSERT_EQ(f->HabitatHeterogeneityDetailedSummary.text(2, DetailedSummaryCol::LevelOfUse), " ");
    ASSERT_EQ(f->VulnerabilitySummary.text(2, VulnerabilitySummaryCol::CCS), " ");

    // Shown as a species without a status, and kept so.
    goTo(3);
    sys.dispatch([&] { f->cbxSpeciesName.userSelect(1); });
    criterion(3);
    EXPECT_EQ(f->txtCCS.text(), "1");
    criterion(1);
    EXPECT_EQ(f->VulnerabilitySummary.text(2, VulnerabilitySummaryCol::CCS), "1")
        << "the shown default is stored on leaving the sub-page, as for an empty status";
    f->VulnerabilitySummary.setText(2, VulnerabilitySummaryCol::CCS, " ");

    goTo(6);
    ASSERT_TRUE(g.gScoresCalculated);
    // H = 2 x (3 + 0) + (2 + 2); V = (1 - 1) + the species' threat total.
    EXPECT_EQ(f->OriginalScores.text(1, OriginalScoresCol::H), "10");
    const plat::Grid& threats = f->VulnerabilitySummary;
    EXPECT_EQ(f->OriginalScores.text(2, OriginalScoresCol::V), threats.text(2, threats.cols() - 2));

    goTo(7);
    expectSelectionBoxes();
    selectTarvel();
    EXPECT_GT(f->OverallComplementarity.rows(), 1);
    EXPECT_GE(f->flxKTSuite.rows(), 2);
}

// ---- Loading a species -------------------------------------------------------------------------

TEST_F(OpenedValuesTest, AnUnreadableFirstSpeciesOpensWithOneMessageAndKeepsItsValues) {
    // Only the message that names the doubtful values: no range check of a box while it is loaded.
    Open(scratch.copyOf("unreadable_first_species_project.qrl"), "Open Project");
    for (const char* value :
         {"\"12 km2\" (not a number)", "\"abc\" (not a number)", "\"high\" (not a number)"})
        EXPECT_TRUE(contains(lastBox().prompt, value));
    EXPECT_EQ(f->txtContinuousHR.text(), "12 km2");
    EXPECT_EQ(f->txtPropOccupied.text(), "abc");
    EXPECT_EQ(f->txtCCS.text(), "high");
    const std::string saved = buildProjectText(*f);

    // Leaving Candidate Species loads the species again; the Vulnerability sub-page stores what it
    // shows when it is left.
    goTo(3);
    criterion(3);
    criterion(2);
    goTo(1);
    goTo(3);
    EXPECT_EQ(buildProjectText(*f), saved);
    EXPECT_EQ(f->AreaSummary.text(1, AreaSummaryCol::LandscapeOccupied), "abc");
    EXPECT_EQ(f->VulnerabilitySummary.text(1, VulnerabilitySummaryCol::CCS), "high");
    EXPECT_FALSE(f->mProjectChanged);

    // Scoring names the first value it cannot use.
    dialogs().expectMessage(
        "Invalid value",
        "The value '12 km2' in row 1, column 'Home Range' of the 'Area' summary table is not "
        "a number. Enter a number before proceeding.");
    goTo(6);
    EXPECT_FALSE(g.gScoresCalculated);

    // What the user types is checked as before.
    goTo(3);
    criterion(2);
    dialogs().expectMessage("Invalid value",
                            "Number of proportion occupied is invalid. Resetting value to 0.");
    sys.dispatch([&] { f->txtPropOccupied.userSetText("abc1"); });
    EXPECT_EQ(f->txtPropOccupied.text(), "0");
    EXPECT_EQ(f->AreaSummary.text(1, AreaSummaryCol::LandscapeOccupied), "0");
}

// ---- Encodings ---------------------------------------------------------------------------------

TEST_F(OpenedValuesTest, AProjectInUtf8WithoutAMarkOpensWithItsLettersAndSavesThemBack) {
    const std::string path = scratch.copyOf("utf8_without_mark_project.qrl");
    Open(path);
    EXPECT_EQ(f->flxCandidateSpecies.text(3, CandidateSpeciesCol::CommonName), "Gr\xC3\xBCnling");
    EXPECT_EQ(f->flxHabitatTypes.text(1, HabitatTypesCol::HabitatName), "For\xC3\xAAt");

    const std::string copy = scratch.file("saved.qrl");
    Save(copy);
    EXPECT_TRUE(contains(readBytes(copy), "Common Name = Grey wolf,Brown bear,Gr\xFCnling\r\n"));
    Open(copy);
    EXPECT_EQ(f->flxCandidateSpecies.text(3, CandidateSpeciesCol::CommonName), "Gr\xC3\xBCnling");
}

// ---- Import ------------------------------------------------------------------------------------

TEST_F(OpenedValuesTest, ImportedNumbersOutsideTheirScaleAreAddedAsTheyStandAndNamed) {
    Open(scratch.copyOf("blank_values_project.qrl"));
    showHabitatTypes();
    const std::string doubtful =
        "These values of the file lie outside the values their place allows. They have been added as they "
        "are; "
        "please correct them:";
    importExchange("HabitatOutOfScale.txt",
                   "3 rows were added to the habitat types." + kCRLF + kCRLF +
                       "These fields were left empty:" + kCRLF + "Line 2, Area: \"n/a\" is not a number." +
                       kCRLF + kCRLF + doubtful + kCRLF + "Line 1, \"Area\" value 2: \"-5\" (below 0)" +
                       kCRLF + "Line 1, \"Level of Use\" value 3: \"4\" (outside 0 to 3)");
    ASSERT_EQ(g.gNumHabitatTypes, 5);
    const plat::Grid& list = f->flxHabitatTypes;
    EXPECT_EQ(list.text(3, HabitatTypesCol::Area), "-5");
    EXPECT_EQ(list.text(3, HabitatTypesCol::LevelOfUse), "4");
    EXPECT_EQ(list.text(4, HabitatTypesCol::Area), "");
    EXPECT_EQ(list.text(5, HabitatTypesCol::LevelOfUse), "2.5");

    sys.dispatch([&] { f->optLandChar[2].userClick(); });
    importExchange("HumanActivityOutOfScale.txt",
                   "3 rows were added to the human activities." + kCRLF + kCRLF +
                       "These fields were left empty:" + kCRLF +
                       "Line 3, Urgency: \"soon\" is not a number." + kCRLF + kCRLF + doubtful + kCRLF +
                       "Line 1, \"Urgency\" value 2: \"4\" (outside 0 to 3)" + kCRLF +
                       "Line 2, \"Probability of occurence\" value 3: \"1.5\" (outside 0 to 1)");
    ASSERT_EQ(g.gNumLandUses, 5);
    EXPECT_EQ(f->flxLandUses.text(3, LandUsesCol::Urgency), "4");
    EXPECT_EQ(f->flxLandUses.text(4, LandUsesCol::Urgency), "2.5");
    EXPECT_EQ(f->flxLandUses.text(4, LandUsesCol::ProbabilityOfOccurence), "1.5");
    EXPECT_EQ(f->flxLandUses.text(5, LandUsesCol::Urgency), "");

    // Rated for every species, the activities reach the check before scoring, which names the first
    // value outside its scale.
    plat::Grid& bySpecies = f->VulnerabilityBySpeciesSummary;
    for (int r = 1; r < bySpecies.rows(); ++r) {
        for (int c = VulnerabilityBySpeciesSummaryCol::Severity;
             c <= VulnerabilityBySpeciesSummaryCol::ProportionAffected; ++c) {
            if (bySpecies.text(r, c).empty()) bySpecies.setText(r, c, "1");
        }
    }
    for (int s = 1; s <= 3; ++s) {
        for (int h = 3; h <= 5; ++h) f->HabitatHeterogeneityDetailedSummary.setText((s - 1) * 5 + h, 2, "1");
    }
    // Leaving the page deletes the activity left without an urgency.
    dialogs().expectQuestion("Invalid value", {}, true);
    dialogs().expectMessage(
        "Invalid value",
        "The value '4' in row 3, column 'Urgency' of the 'Vulnerability by species' summary "
        "table is outside 0 to 3. Enter a value from 0 to 3 before proceeding.");
    goTo(6);
    EXPECT_EQ(g.gNumLandUses, 4);
    EXPECT_FALSE(g.gScoresCalculated);
}

// The scores read no required level; "Select Tarvel" needs them, and asks there.
TEST_F(OpenedValuesTest, AHabitatTypeImportedWithoutALevelIsAskedForAtSelectTarvel) {
    Open(scratch.copyOf("blank_values_project.qrl"));
    showHabitatTypes();
    importExchange("HabitatWithoutLevel.txt", "1 row was added to the habitat types.", plat::MsgIcon::None);
    ASSERT_EQ(f->flxHabitatTypes.text(3, HabitatTypesCol::LevelOfUse), "");
    goTo(3);
    edit(f->flxHabitatHetero, 3, 1, "2");  // the first species uses it

    goTo(6);
    EXPECT_TRUE(g.gScoresCalculated);
    goTo(7);
    dialogs().expectMessage("Invalid value",
                            "Enter a level of use for the 'Meadow' habitat type before proceeding.");
    selectTarvel();
    EXPECT_EQ(f->OverallComplementarity.rows(), 1) << "no run";
    EXPECT_EQ(f->HabitatsCovered.rows(), 1);
    EXPECT_FALSE(f->cmdExportResults.enabled());

    goTo(2);
    edit(f->flxHabitatTypes, 3, HabitatTypesCol::LevelOfUse, "2");
    goTo(7);
    expectSelectionBoxes();
    selectTarvel();
    EXPECT_GT(f->OverallComplementarity.rows(), 1);
    EXPECT_EQ(f->HabitatsCovered.rows(), 4);
}

}  // namespace
}  // namespace quarnel
