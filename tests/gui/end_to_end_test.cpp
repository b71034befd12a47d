// The whole program on real widgets: started as the executable starts it, a small project typed
// in page by page, every species rated, the results looked at, the suite selected and exported,
// and the project saved, replaced by a new one and opened again.
#include <QByteArray>
#include <QFile>

#include <algorithm>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "app/splash_window.h"
#include "form/project_state.h"
#include "gui/program_on_screen.h"
#include "platform/numbers.h"

namespace quarnel::e2e {
namespace {

// The values start at 1 so that they can be compared with mCurrentMainTab, which the tests read
// after clicking a main tab. The order must follow the tab strip: Candidate Species is 1 and
// Complementarity is 7.
enum Page {
    kCandidateSpecies = 1,
    kParameters,
    kCriteria,
    kSummaryTables,
    kSummaryGraphs,
    kScores,
    kComplement
};

// Two independent choices that make up one run. The name also ends up in the test's name, where
// GoogleTest accepts only letters, digits and underscores, and it must differ from the other
// scenarios' names.
struct Scenario {
    const char* name;
    char decimal;          // the locale's decimal separator; numbers are typed with it
    bool userDefinedBins;  // home ranges as user-defined intervals, else as continuous values
};

// Test names and failure messages show the scenario by its name.
void PrintTo(const Scenario& s, std::ostream* os) {
    *os << s.name;
}

// The project, as a person would note it down before typing it in.
struct SpeciesData {
    // Doubles as the key of the species: rateSpecies picks the combo entry by this text, and the
    // summary, score and report rows are compared with it.
    const char* common;
    const char* scientific;
    // Texts of pick-list entries, in the order of kHabitats. A level counts as reached when it is
    // at least the one required there: the fox's 3 meets Forest's 2, the bear's 1 does not.
    const char* habitatLevels[2];  // Forest, Wetland
    const char* zoneLevels[2];     // North, South
    const char* dispersal;
    const char* connectivity;
    const char* homeRange;  // continuous value, with a decimal point
    // Must agree with homeRange under kBreakpoints: 12.5 lies between 7.5 and 100 and so is
    // interval 2, while 5 lies between 0 and 7.5 and is interval 1.
    int homeRangeInterval;  // 1-based user-defined interval
    const char* proportion;
    const char* status;  // current conservation status
    const char* functions[6];
    const char* socioEcon[5];
    // The whole entry text is needed to pick it. Its first character must be the grade's digit,
    // because that digit alone is compared with the stored summary.
    const char* quality[5];  // data-quality item per criterion
};

// Red fox and Grey wolf are equal in everything the aggregate counts, so the first selection step
// has to ask which of them to take; each covers the habitat and the zone the other misses. The
// Brown bear reaches no habitat or zone at its required level and is dropped.
const SpeciesData kSpecies[3] = {
    {"Red fox",
     "Vulpes vulpes",
     {"3", "0"},
     {"2", "0"},
     "Y",
     "Y",
     "12.5",
     2,
     "0.5",
     "0.5",
     {"1", "2", "0", "1", "3", "0"},
     {"2", "1", "0", "0", "1"},
     {"1 - Excellent data from site", "3 - Good data from site/similar site",
      "2 - Excellent data from similar site", "4 - Bad or incomplete data from site/similar site",
      "6 - No data just informed guesses"}},
    {"Grey wolf",
     "Canis lupus",
     {"0", "3"},
     {"0", "2"},
     "Y",
     "Y",
     "12.5",
     2,
     "0.5",
     "0.5",
     {"1", "2", "0", "1", "3", "0"},
     {"2", "1", "0", "0", "1"},
     {"2 - Excellent data from similar site", "2 - Excellent data from similar site",
      "3 - Good data from site/similar site", "3 - Good data from site/similar site",
      "5 - Data from similar species/dissimilar site"}},
    {"Brown bear",
     "Ursus arctos",
     {"1", "1"},
     {"0", "1"},
     "N",
     "N",
     "5",
     1,
     "0.25",
     "0.8",
     {"1", "1", "1", "1", "1", "1"},
     {"1", "1", "0", "0", "0"},
     {"4 - Bad or incomplete data from site/similar site", "5 - Data from similar species/dissimilar site",
      "6 - No data just informed guesses", "1 - Excellent data from site", "1 - Excellent data from site"}},
};

// One row of the habitat or the zone table. All members are text because they are typed or picked
// as they stand; level is the level of use a species must reach for the unit to be covered.
struct UnitData {
    const char* name;
    const char* area;
    const char* level;
};
// Changing a level here changes who covers what. Forest needs 2 and Wetland 3, so the fox (3, 0)
// covers just Forest and the wolf (0, 3) just Wetland. The areas must go on adding up to 100,
// which enterParameters checks.
const UnitData kHabitats[2] = {{"Forest", "62.5", "2"}, {"Wetland", "37.5", "3"}};
const UnitData kZones[2] = {{"North", "30", "1"}, {"South", "70", "2"}};

// Severity, recovery and proportion affected, the same for every species. Grazing has severity 0:
// leaving that cell fills the other two with 0.
const char* const kLogging[3] = {"2", "1", "3"};

// Rising interval starts, typed one per row. Three starts give three intervals because the last
// one has no upper end: "0 - 7.5 km2", one from 7.5 to 100, and "100+ km2".
const char* const kBreakpoints[3] = {"0", "7.5", "100"};

// Fixture for one run through the program. The steps build on one another and must run in the
// order the test calls them: startProgram creates the Person that p() hands out, enterParameters
// ends on the criteria page that rateSpecies works on, and the later checks count on all three
// species being rated. A failed ASSERT leaves just the step it stands in, so the test wraps the
// steps in ASSERT_NO_FATAL_FAILURE.
class EndToEndTest : public ProgramOnScreenTest, public ::testing::WithParamInterface<Scenario> {
protected:
    // The program is started in the test, as the executable starts it.
    void SetUp() override {
        // The locale goes in before the program is prepared, so that setup already runs under it.
        // The second character is the other one of point and comma, which keeps the two from
        // coinciding.
        locale.emplace(plat::Locale(GetParam().decimal, GetParam().decimal == ',' ? "." : ","));
        prepareProgram();
    }
    void TearDown() override {
        // The reverse of SetUp: the base class tears down while the scenario's locale is still in
        // force, and the locale scope ends after that.
        ProgramOnScreenTest::TearDown();
        locale.reset();
    }

    // A number as the person types it: with the locale's decimal separator.
    std::string num(const std::string& pointText) const {
        // "62.5" becomes "62,5" under a decimal comma and stays as it is under a point. Each point
        // in the text is replaced, so pass a single number and not a sentence.
        std::string s = pointText;
        std::replace(s.begin(), s.end(), '.', GetParam().decimal);
        return s;
    }
    // Gives the full path of a file in the test's directory, as UTF-8 because the box script and
    // the file readers take std::string.
    std::string path(const char* name) const { return plat::qt::utf8(dir.filePath(QString::fromUtf8(name))); }

    void startProgram();
    void enterSpecies();
    void enterParameters();
    void rateSpecies(int s);
    void checkSummaryTables();
    void checkSummaryGraphs();
    void checkScores();
    // The result comes back through a reference because GoogleTest's ASSERT macros can be used
    // only in functions that return void.
    void selectSuite(std::string& chosenByNumber);
    void exportResults(const std::string& firstChosen, const std::string& secondChosen);
    // Returns a value and therefore must not contain ASSERT macros; the comparison is left to the
    // test body.
    std::map<std::string, Cells> snapshot();

    // Optional so that the scope can begin in SetUp and end in TearDown, instead of lasting as
    // long as the fixture object.
    std::optional<plat::LocaleScope> locale;
};

void EndToEndTest::startProgram() {
    // Main is run through the system's dispatch, and settle() then lets the events it queued run
    // before the splash window is looked up.
    sys.dispatch([&] { program.Main(); });
    settle();
    ASSERT_NE(program.splash(), nullptr);
    QWidget* splash = binder->widget(program.splash()->window);
    ASSERT_NE(splash, nullptr);
    // A click needs a window that is really up, so wait for the splash to be exposed before
    // pressing the mouse on it.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(splash));
    // The person does not wait for the splash timer.
    QTest::mouseClick(splash, Qt::LeftButton, {}, QPoint(splash->width() / 2, splash->height() / 2));
    settle();
    ASSERT_NE(program.mainWindow(), nullptr);
    // The Person keeps a reference to the main form, so it can be made only now that the main
    // window exists. Every p() call in the later steps depends on this line.
    person = std::make_unique<Person>(*binder, f());
    top = p().top();
    ASSERT_NE(top, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(top));
    // Typing and shortcuts go by keyboard focus, which Qt gives to the active window. Activation
    // is asked for and then waited for, since a window system may grant it late.
    top->activateWindow();
    QApplication::setActiveWindow(top);
    ASSERT_TRUE(QTest::qWaitForWindowActive(top));
    EXPECT_FALSE(splash->isVisible());
    EXPECT_EQ(top->windowTitle(), "Quarnel");
    // The program opens on the first page, which is why enterSpecies types at once without
    // clicking a main tab.
    EXPECT_TRUE(p().widget(f().fraTabContents[0])->isVisible());
}

void EndToEndTest::enterSpecies() {
    frmQuarnel& w = f();
    // The count comes first: typing 3 and pressing the update button makes the rows that the names
    // are then entered into.
    p().type(w.txtTotalSpecies, "3");
    p().click(w.cmdUpdateSpecies);
    ASSERT_EQ(w.g.gNumSpecies, 3);
    // Three species and the heading row. An ASSERT, because the loop below edits rows 1 to 3.
    ASSERT_EQ(w.flxCandidateSpecies.rows(), 4);
    for (int s = 1; s <= 3; ++s) {
        // Table rows count from 1 below the heading while kSpecies counts from 0, hence s - 1.
        // Column 0 holds the row number and is not typed.
        p().enter(w.flxCandidateSpecies, s, 1, kSpecies[s - 1].common);
        p().enter(w.flxCandidateSpecies, s, 2, kSpecies[s - 1].scientific);
    }
    // Compares the whole table, so that a name put into a wrong cell shows up too, as do the
    // headings and the row numbers the program fills in.
    EXPECT_EQ(cellsOf(w.flxCandidateSpecies), (Cells{{"No.", "Common Name", "Scientific Name"},
                                                     {"1", "Red fox", "Vulpes vulpes"},
                                                     {"2", "Grey wolf", "Canis lupus"},
                                                     {"3", "Brown bear", "Ursus arctos"}}));
}

void EndToEndTest::enterParameters() {
    frmQuarnel& w = f();
    p().tab(w.tabQuarnel, "Parameter Specifications");
    ASSERT_EQ(w.mCurrentMainTab, kParameters);

    // Habitat types: new rows come with the required level 2; Wetland needs 3.
    p().type(w.txtTotalHabitatTypes, "2");
    // The button has to be pressed before any row is edited, since the rows are made from the
    // count just typed.
    p().click(w.cmdUpdateHabitatTypes);
    ASSERT_EQ(w.g.gNumHabitatTypes, 2);
    for (int h = 1; h <= 2; ++h) {
        EXPECT_EQ(w.flxHabitatTypes.text(h, 3), "2");
        p().enter(w.flxHabitatTypes, h, 1, kHabitats[h - 1].name);
        p().enter(w.flxHabitatTypes, h, 2, num(kHabitats[h - 1].area));
        // The level is a pick list, unlike the name and the area, so it goes through pickIn.
        // Forest picks the 2 it already has, which must leave the row unchanged.
        p().pickIn(w.flxHabitatTypes, h, 3, kHabitats[h - 1].level);
    }
    // A word is no area: the cell keeps its number.
    const int beeps = sys.beepCount();
    // The beep count was taken just before this entry, so the comparison below sees beeps from
    // this entry alone. The number of beeps is left open; at least one is required.
    p().enter(w.flxHabitatTypes, 1, 2, "ab");
    EXPECT_EQ(w.flxHabitatTypes.text(1, 2), num("62.5"));
    EXPECT_GT(sys.beepCount(), beeps);
    EXPECT_EQ(cellsOf(w.flxHabitatTypes), (Cells{{"No.", "Habitat Name", "Area", "Level of Use"},
                                                 {"1", "Forest", num("62.5"), "2"},
                                                 {"2", "Wetland", num("37.5"), "3"}}));

    // The options on this page swap the table being shown: 1 for zones, 2 for human activities, 3
    // for home ranges and 4 for functions. The option must be chosen before its boxes are used, as
    // typing into a hidden box is reported as a failure.
    p().choose(w.optLandChar[1]);
    ASSERT_EQ(w.mCurrentLandCharOption, 1);
    p().type(w.txtTotalJurisUnits, "2");
    p().click(w.cmdUpdateJurisUnits);
    for (int z = 1; z <= 2; ++z) {
        p().enter(w.flxJurisUnits, z, 1, kZones[z - 1].name);
        // Typed without num() because the zone areas are whole numbers; an area with a decimal
        // point would have to go through it to work under a decimal comma.
        p().enter(w.flxJurisUnits, z, 2, kZones[z - 1].area);
        p().pickIn(w.flxJurisUnits, z, 3, kZones[z - 1].level);
    }

    p().choose(w.optLandChar[2]);
    ASSERT_EQ(w.mCurrentLandCharOption, 2);
    p().type(w.txtTotalLandUses, "2");
    p().click(w.cmdUpdateLandUses);
    p().enter(w.flxLandUses, 1, 1, "Logging");
    p().pickIn(w.flxLandUses, 1, 2, "2");
    p().enter(w.flxLandUses, 1, 3, num("0.5"));
    p().enter(w.flxLandUses, 2, 1, "Grazing");
    p().pickIn(w.flxLandUses, 2, 2, "3");
    // Entered against urgency 3 on purpose. The message is scripted after this line, so a box that
    // already came up on Enter would be recorded as unexpected; the correction belongs to leaving
    // the cell.
    p().enter(w.flxLandUses, 2, 3, num("0.6"));
    // Leaving the probability of an urgency-3 activity corrects it to 1.
    sys.boxes.expectMessage("Invalid value",
                            "With a value of 3 for Urgency the Probability of Occurrence must be 1.");
    // Clicking another cell is what leaves the probability cell. The message box opens during this
    // click and is answered from its own event loop, so the box has been dealt with when the call
    // returns.
    p().clickCell(w.flxLandUses, 1, 1);
    EXPECT_EQ(sys.boxes.pending(), 0u);
    // The 0.6 typed for Grazing has become 1, and Logging, with urgency 2, keeps its 0.5.
    EXPECT_EQ(cellsOf(w.flxLandUses), (Cells{{"No.", "Human Activity", "Urgency", "Probability of occurence"},
                                             {"1", "Logging", "2", num("0.5")},
                                             {"2", "Grazing", "3", "1"}}));

    p().choose(w.optLandChar[3]);
    ASSERT_EQ(w.mCurrentLandCharOption, 3);
    if (GetParam().userDefinedBins) {
        p().choose(w.optHomeRangeType[2]);
        ASSERT_EQ(w.mHomeRangeType, 2);
        p().type(w.txtTotalBins, "3");
        p().click(w.cmdUpdateBins);
        ASSERT_EQ(w.g.gNumBins, 3);
        // Puts the interval starts into column 1, with 7.5 written in the scenario's locale.
        for (int b = 1; b <= 3; ++b) p().enter(w.flxBins, b, 1, num(kBreakpoints[b - 1]));
    } else {
        // Continuous values are the preset, so this scenario chooses no home-range option and
        // checks that type 0 is in force.
        EXPECT_EQ(w.mHomeRangeType, 0);
    }

    // The six default functions stay as they are.
    p().choose(w.optLandChar[4]);
    ASSERT_EQ(w.mCurrentLandCharOption, 4);
    EXPECT_EQ(w.g.gNumFunctions, 6);
    EXPECT_EQ(w.flxFunctions.text(1, 1), "Predation");

    p().tab(w.tabQuarnel, "Selection Criteria");
    ASSERT_EQ(w.mCurrentMainTab, kCriteria);
    if (GetParam().userDefinedBins) {
        // The combo counts its items from 0, so interval 1 is item 0 and the open-ended interval 3
        // is item 2. The texts carry the locale's separator, as in "0 - 7,5 km2".
        ASSERT_EQ(w.cbxUserDefBinsHR.listCount(), 3);
        EXPECT_EQ(w.cbxUserDefBinsHR.item(0), "0 - " + num("7.5") + " km2");
        EXPECT_EQ(w.cbxUserDefBinsHR.item(2), "100+ km2");
    }
    // Areas were given: 62.5 and 37.5 make 100.
    EXPECT_TRUE(w.g.gHabitatAreasGiven);
    EXPECT_DOUBLE_EQ(w.g.gHabitatAreaTotal, 100.0);
}

void EndToEndTest::rateSpecies(int s) {
    frmQuarnel& w = f();
    const SpeciesData& d = kSpecies[s - 1];
    p().pick(w.cbxSpeciesName, d.common);
    // All that follows is stored for the current species. With the wrong one selected, the ratings
    // would overwrite another row, so the step stops here.
    ASSERT_EQ(w.mCurrentSpeciesIndex, s);

    p().tab(w.tabCriteria, "Heterogeneity");
    // The sub-tab must be opened before its tables are used. cbxDataQuality is one combo serving
    // all five criteria, so its entry too has to be picked while the right sub-tab is open.
    for (int h = 1; h <= 2; ++h) p().pickIn(w.flxHabitatHetero, h, 1, d.habitatLevels[h - 1]);
    for (int z = 1; z <= 2; ++z) p().pickIn(w.flxJurisUnitHetero, z, 1, d.zoneLevels[z - 1]);
    p().pick(w.cbxDataQuality, d.quality[0]);

    p().tab(w.tabCriteria, "Area");
    p().pick(w.cbxDispersalYN, d.dispersal);
    p().pick(w.cbxConnectivity, d.connectivity);
    if (GetParam().userDefinedBins) {
        // Just one of the two home-range controls is on screen, depending on the type chosen in
        // enterParameters.
        ASSERT_TRUE(p().widget(w.cbxUserDefBinsHR)->isVisible());
        EXPECT_FALSE(p().widget(w.txtContinuousHR)->isVisible());
        // The entry's text is read back from the combo rather than spelled out: interval 2 is
        // item(1).
        p().pick(w.cbxUserDefBinsHR, w.cbxUserDefBinsHR.item(d.homeRangeInterval - 1));
    } else {
        ASSERT_TRUE(p().widget(w.txtContinuousHR)->isVisible());
        p().type(w.txtContinuousHR, num(d.homeRange));
    }
    p().type(w.txtPropOccupied, num(d.proportion));
    p().pick(w.cbxDataQuality, d.quality[1]);

    p().tab(w.tabCriteria, "Vulnerability");
    ASSERT_TRUE(p().widget(w.txtCCS)->isVisible());
    p().type(w.txtCCS, num(d.status));
    // Fills severity, recovery and proportion affected of the Logging row, in columns 1 to 3.
    for (int k = 1; k <= 3; ++k) p().pickIn(w.flxLandUsesVulnerability, 1, k, kLogging[k - 1]);
    p().pickIn(w.flxLandUsesVulnerability, 2, 1, "0");
    // Moves off the Grazing severity cell. Leaving it is what fills recovery and proportion with
    // 0, so the two checks below must come after this click.
    p().clickCell(w.flxLandUsesVulnerability, 1, 1);
    EXPECT_EQ(w.flxLandUsesVulnerability.text(2, 2), "0");
    EXPECT_EQ(w.flxLandUsesVulnerability.text(2, 3), "0");
    p().pick(w.cbxDataQuality, d.quality[2]);

    p().tab(w.tabCriteria, "Functionality");
    for (int k = 1; k <= 6; ++k) p().pickIn(w.flxFunctionality, k, 1, d.functions[k - 1]);
    p().pick(w.cbxDataQuality, d.quality[3]);

    p().tab(w.tabCriteria, "Socio-economics");
    for (int k = 1; k <= 5; ++k) p().pickIn(w.flxSocioEcon, k, 1, d.socioEcon[k - 1]);
    p().pick(w.cbxDataQuality, d.quality[4]);

    // What the page stored for the species.
    EXPECT_EQ(w.AreaSummary.text(s, 1), d.dispersal);
    EXPECT_EQ(w.AreaSummary.text(s, 2), d.connectivity);
    EXPECT_EQ(w.AreaSummary.text(s, 4), num(d.proportion));
    EXPECT_EQ(w.VulnerabilitySummary.text(s, 1), num(d.status));
    for (int k = 1; k <= 5; ++k) {
        // Compares with the grade's digit alone: "3 - Good data from site/similar site" is stored
        // as "3".
        EXPECT_EQ(w.DataQualitySummary.text(s, k), std::string(1, d.quality[k - 1][0])) << "criterion " << k;
    }
}

void EndToEndTest::checkSummaryTables() {
    frmQuarnel& w = f();
    p().tab(w.tabQuarnel, "Summary Tables");
    ASSERT_EQ(w.mCurrentMainTab, kSummaryTables);
    EXPECT_TRUE(p().widget(w.HabitatHeterogeneitySummary)->isVisible());

    // Level of use by species and habitat type, with the totals band after the last column.
    const plat::Grid& use = w.HabitatHeterogeneitySummary;
    // The species column, two habitat columns and the totals band that follows. The total itself
    // is the last column but one, which is column 4 here.
    ASSERT_EQ(use.cols(), 6);
    EXPECT_EQ(use.text(0, 4), "Total by species");
    for (int s = 1; s <= 3; ++s) {
        const SpeciesData& d = kSpecies[s - 1];
        EXPECT_EQ(use.text(s, 0), d.common);
        EXPECT_EQ(use.text(s, 1), d.habitatLevels[0]);
        EXPECT_EQ(use.text(s, 2), d.habitatLevels[1]);
        // The total is the plain sum of the levels: 3 + 0 = 3 for the fox, 0 + 3 = 3 for the wolf
        // and 1 + 1 = 2 for the bear.
        EXPECT_EQ(use.text(s, 4),
                  std::to_string(std::stoi(d.habitatLevels[0]) + std::stoi(d.habitatLevels[1])));
        EXPECT_EQ(w.ManagZonesHeterogeneitySummary.text(s, 1), d.zoneLevels[0]);
        EXPECT_EQ(w.ManagZonesHeterogeneitySummary.text(s, 2), d.zoneLevels[1]);
        for (int h = 1; h <= 2; ++h) {
            // The detailed table lists the habitats within each species, two rows apiece below the
            // heading: species 2 with habitat 1 is row (2 - 1) * 2 + 1 = 3.
            EXPECT_EQ(w.HabitatHeterogeneityDetailedSummary.text((s - 1) * 2 + h, 2), d.habitatLevels[h - 1]);
            EXPECT_EQ(w.HabitatHeterogeneityDetailedSummary.text((s - 1) * 2 + h, 1), kHabitats[h - 1].name);
        }
        // The summary shows the home range in the form it was given, as the interval's text or as
        // the typed number.
        const std::string homeRange =
            GetParam().userDefinedBins ? w.cbxUserDefBinsHR.item(d.homeRangeInterval - 1) : num(d.homeRange);
        EXPECT_EQ((std::vector<std::string>{w.AreaSummary.text(s, 1), w.AreaSummary.text(s, 2),
                                            w.AreaSummary.text(s, 3), w.AreaSummary.text(s, 4)}),
                  (std::vector<std::string>{d.dispersal, d.connectivity, homeRange, num(d.proportion)}));
        // Logging: (2 + 1) x 2 x 3 x 0.5 = 9 for every species; Grazing has severity 0.
        EXPECT_EQ(w.VulnerabilitySummary.text(s, 1), num(d.status));
        EXPECT_EQ(w.VulnerabilitySummary.text(s, 3), "9");
        EXPECT_EQ(w.VulnerabilitySummary.text(s, 4), "0");
        // Rows before this species' block in the species-major list: 0, 2 and 4, so the bear has
        // Logging in row 5 and Grazing in row 6.
        const int row = (s - 1) * 2;
        // Columns 1 to 3 repeat the activity's name, urgency and probability from the parameters;
        // columns 4 to 6 are the species' own severity, recovery and proportion. Comparing them as
        // one list shows the whole row when it fails.
        EXPECT_EQ((std::vector<std::string>{w.VulnerabilityBySpeciesSummary.text(row + 1, 1),
                                            w.VulnerabilityBySpeciesSummary.text(row + 1, 2),
                                            w.VulnerabilityBySpeciesSummary.text(row + 1, 3),
                                            w.VulnerabilityBySpeciesSummary.text(row + 1, 4),
                                            w.VulnerabilityBySpeciesSummary.text(row + 1, 5),
                                            w.VulnerabilityBySpeciesSummary.text(row + 1, 6)}),
                  (std::vector<std::string>{"Logging", "2", num("0.5"), "2", "1", "3"}));
        EXPECT_EQ((std::vector<std::string>{w.VulnerabilityBySpeciesSummary.text(row + 2, 4),
                                            w.VulnerabilityBySpeciesSummary.text(row + 2, 5),
                                            w.VulnerabilityBySpeciesSummary.text(row + 2, 6)}),
                  (std::vector<std::string>{"0", "0", "0"}));
        // The activity-major list holds the same ratings.
        EXPECT_EQ(w.VulnerabilityByThreatSummary.text(s, 1), d.common);
        EXPECT_EQ(w.VulnerabilityByThreatSummary.text(s, 2), "2");
        // Here the species are listed within each activity: rows 1 to 3 are Logging and rows 4 to
        // 6 Grazing, hence 3 + s. Column 2 is the severity, 0 for Grazing.
        EXPECT_EQ(w.VulnerabilityByThreatSummary.text(3 + s, 2), "0");
        for (int k = 1; k <= 6; ++k) EXPECT_EQ(w.FunctionalitySummary.text(s, k), d.functions[k - 1]);
        for (int k = 1; k <= 5; ++k) EXPECT_EQ(w.SocioEconSummary.text(s, k), d.socioEcon[k - 1]);
    }
    EXPECT_EQ(w.FunctionalitySummary.text(0, 1), "Predation");
    EXPECT_EQ(w.VulnerabilitySummary.text(0, w.VulnerabilitySummary.cols() - 2), "Total by species");
    // The fox's total over both activities: 9 for Logging and 0 for Grazing.
    EXPECT_EQ(w.VulnerabilitySummary.text(1, w.VulnerabilitySummary.cols() - 2), "9");

    // Every sub-page shows its tables.
    const int subPages = w.tabCriteriaSummary.tabCount();
    // Starts at 2 because the first sub-page is already open when the page is entered, as the
    // visibility check at the top shows.
    for (int k = 2; k <= subPages; ++k) {
        p().tab(w.tabCriteriaSummary, k);
        EXPECT_EQ(w.mCurrentSummaryTab, k);
        int shown = 0;
        for (const plat::Grid& table : w.flxSummary) shown += p().widget(table)->isVisible() ? 1 : 0;
        EXPECT_GE(shown, 1) << "sub-page " << k;
    }
    // Back to the first sub-page, as it was found.
    p().tab(w.tabCriteriaSummary, 1);
}

void EndToEndTest::checkSummaryGraphs() {
    frmQuarnel& w = f();
    p().tab(w.tabQuarnel, "Summary Graphs");
    ASSERT_EQ(w.mCurrentMainTab, kSummaryGraphs);
    for (int k = 1; k <= 8; ++k) {
        // The first graph is on show when the page opens, so no tab is clicked for it. Tabs count
        // from 1 and chtSummary from 0.
        if (k > 1) p().tab(w.tabGraphSummary, k);
        const plat::Chart& chart = w.chtSummary[static_cast<std::size_t>(k - 1)];
        EXPECT_TRUE(p().widget(chart)->isVisible()) << "chart " << k;
        ASSERT_GE(chart.categoryCount(), 2) << "chart " << k;
        bool anyValue = false;
        for (int c = 0; c < chart.categoryCount(); ++c) {
            EXPECT_FALSE(chart.label(c).empty()) << "chart " << k << " category " << c;
            for (int series = 1; series <= chart.seriesCount(); ++series) {
                // A chart value may be absent and then counts as 0. One value above 0 is enough,
                // as single zeros are expected in this data.
                if (chart.value(c, series).value_or(0) > 0) anyValue = true;
            }
        }
        EXPECT_TRUE(anyValue) << "chart " << k << " has no bar";
    }
}

void EndToEndTest::checkScores() {
    frmQuarnel& w = f();
    p().tab(w.tabQuarnel, "Aggregate Scores");
    ASSERT_EQ(w.mCurrentMainTab, kScores);
    ASSERT_TRUE(w.g.gScoresCalculated);
    EXPECT_TRUE(p().widget(w.SortedNormalizedScores)->isVisible());
    // Fox and wolf tie at 5; the later one in the list gets the better rank.
    const std::string bear = GetParam().userDefinedBins ? num("3.228") : num("3.214");
    const plat::Grid& sorted = w.SortedNormalizedScores;
    ASSERT_EQ(sorted.rows(), 4);
    EXPECT_EQ((std::vector<std::string>{sorted.text(1, 0), sorted.text(1, 1), sorted.text(1, 2)}),
              (std::vector<std::string>{"Grey wolf", "1", "5"}));
    EXPECT_EQ((std::vector<std::string>{sorted.text(2, 0), sorted.text(2, 1), sorted.text(2, 2)}),
              (std::vector<std::string>{"Red fox", "2", "5"}));
    // The aggregate is the sum of five normalized criteria. For the bear that is 0.625 + 0.278 +
    // 0.968 + 0.857 + 0.5 = 3.228 with intervals and 0.014 less with continuous values, where area
    // gives 0.264. The fox and the wolf have 1 in all five.
    EXPECT_EQ((std::vector<std::string>{sorted.text(3, 0), sorted.text(3, 1), sorted.text(3, 2)}),
              (std::vector<std::string>{"Brown bear", "3", bear}));
    const std::string areaFox = GetParam().userDefinedBins ? num("4.5") : num("5.5");
    // The fox's raw scores can be traced to its entries. Area with intervals is 1 + 1 for the two
    // Y answers, 2 for the interval and 0.5 occupied, making 4.5; the continuous form has 3 in
    // place of the interval. Vulnerability is Logging's 9 plus 0.5, functions add up to 7 and
    // socio-economics to 4.
    EXPECT_EQ((std::vector<std::string>{w.OriginalScores.text(1, 1), w.OriginalScores.text(1, 2),
                                        w.OriginalScores.text(1, 3), w.OriginalScores.text(1, 4),
                                        w.OriginalScores.text(1, 5)}),
              (std::vector<std::string>{"8", areaFox, num("9.5"), "7", "4"}));
    EXPECT_EQ(w.g.gSpeciesRankOrder, (std::vector<int>{2, 1, 3}));

    // The other view of the scores, and back.
    p().choose(w.optScoreDisplay[1]);
    EXPECT_TRUE(p().widget(w.SortedOriginalScores)->isVisible());
    p().choose(w.optScoreDisplay[0]);
    EXPECT_TRUE(p().widget(w.SortedNormalizedScores)->isVisible());

    // As a chart: one bar group per species, in species order.
    p().tick(w.chkShowGraphs);
    EXPECT_FALSE(p().widget(w.SortedNormalizedScores)->isVisible());
    // Finds the chart on screen instead of naming it, so the check does not depend on which score
    // chart the page prefers.
    const auto shown = std::find_if(w.chtScores.begin(), w.chtScores.end(),
                                    [&](const plat::Chart& c) { return p().widget(c)->isVisible(); });
    ASSERT_NE(shown, w.chtScores.end()) << "no score chart is shown";
    ASSERT_EQ(shown->categoryCount(), 3);
    for (int s = 1; s <= 3; ++s) EXPECT_EQ(shown->label(s - 1), kSpecies[s - 1].common);
    // Categories count from 0 and series from 1, so this is the fox's first bar.
    EXPECT_GT(shown->value(0, 1).value_or(0), 0);
    // A tick is a mouse click and so toggles: the second one turns the charts off and brings the
    // table back.
    p().tick(w.chkShowGraphs);
    EXPECT_TRUE(p().widget(w.SortedNormalizedScores)->isVisible());
}

// Runs the selection; gives the species picked by number in the margin-of-error choice.
void EndToEndTest::selectSuite(std::string& chosenByNumber) {
    frmQuarnel& w = f();
    p().tab(w.tabQuarnel, "Complementarity");
    EXPECT_EQ(w.mCurrentMainTab, kComplement);
    auto* button = p().widget<QPushButton>(w.cmdComplement);
    EXPECT_TRUE(button && button->isEnabled());
    // There is nothing to export before a selection has run; the button is checked again as
    // enabled once the suite exists.
    EXPECT_FALSE(p().widget<QPushButton>(w.cmdExportResults)->isEnabled());

    // Fox and wolf tie: the person asks for the better heterogeneity, which ties too, and then
    // names the second candidate. Names are listed after their number in the second box.
    std::string secondCandidate;
    // Called as a box is shown and before it is answered, which is the moment to read the
    // candidates. It captures local variables by reference and must be cleared before this
    // function ends.
    sys.boxes.onShown = [&](const ShownBox& box) {
        if (box.kind != Box::Kind::Input) return;
        if (box.title == "Species with aggregate score within the set margin of error") {
            EXPECT_EQ(box.preset, "a");
            EXPECT_EQ(box.prompt.rfind("To select between \r{", 0), 0u) << box.prompt;
        }
        const std::string marker = "\r2: ";
        const std::size_t at = box.prompt.find(marker);
        if (at != std::string::npos) {
            // Takes the name between the marker and the next carriage return: "\r2: Grey wolf\r"
            // gives "Grey wolf". If the name ends the prompt, find gives npos and substr stops at
            // the end of the text.
            const std::size_t end = box.prompt.find('\r', at + marker.size());
            secondCandidate = box.prompt.substr(at + marker.size(), end - at - marker.size());
        }
    };
    // Boxes are matched strictly in this order against the front of the script. One that does not
    // match stays there and leaves pending() above 0.
    sys.boxes.expectInput("Species with aggregate score within the set margin of error", "b");
    sys.boxes.expectInput("Select the species within the margin or error", "2");
    sys.boxes.expectMessage("Species Omitted",
                            "Brown bear has been removed as it covers no additional habitats, management "
                            "zones or threats.");
    sys.boxes.expectMessage("Selection Report",
                            "All habitat types, management zones and threats are covered by the current "
                            "suite of tarvel.");
    // This one click runs the whole selection, with the four boxes answered inside it, so the
    // script had to be complete beforehand.
    p().click(w.cmdComplement);
    sys.boxes.onShown = nullptr;
    EXPECT_EQ(sys.boxes.pending(), 0u);
    // Either of the tied species may be listed second. The checks that follow use the name read
    // from the box rather than assuming one.
    EXPECT_TRUE(secondCandidate == "Red fox" || secondCandidate == "Grey wolf") << secondCandidate;
    const std::string other = secondCandidate == "Red fox" ? "Grey wolf" : "Red fox";

    // The chosen one covers its habitat, its zone and both threats; the other adds the rest.
    EXPECT_EQ(cellsOf(w.flxKTSuite),
              (Cells{{"No.", "Common Name", "Habitat Types", "Manag. Zones", "Threats"},
                     {"1", secondCandidate, "1", "1", "2"},
                     {"2", other, "1", "1", "0"}}));
    EXPECT_TRUE(p().widget<QPushButton>(w.cmdExportResults)->isEnabled());
    EXPECT_TRUE(p().widget(w.OverallComplementarity)->isVisible());
    // Option 0 is the overall view, which is on show after a run; 1 to 3 open the three lists of
    // what the suite covers.
    for (int k = 1; k <= 3; ++k) {
        p().choose(w.optCompResults[static_cast<std::size_t>(k)]);
        const plat::Grid& covered = w.flxCompResults[static_cast<std::size_t>(k)];
        EXPECT_TRUE(p().widget(covered)->isVisible());
        // A heading and one row for each of the two suite members.
        ASSERT_EQ(covered.rows(), 3);
        for (int r = 1; r <= 2; ++r)
            EXPECT_FALSE(covered.text(r, 1).empty()) << "result " << k << " row " << r;
    }
    p().choose(w.optCompResults[0]);
    chosenByNumber = secondCandidate;
}

std::vector<std::string> readLines(const std::string& file) {
    // Opened in binary mode so that "\r\n" reaches the search below unchanged on every platform.
    std::ifstream in(file, std::ios::binary);
    std::stringstream all;
    all << in.rdbuf();
    const std::string text = all.str();
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find("\r\n", start);
        // A last line without an ending is kept. A closing "\r\n" adds no empty line, but one in
        // the middle does: "a\r\n\r\nb\r\n" gives "a", "" and "b".
        if (end == std::string::npos) end = text.size();
        lines.push_back(text.substr(start, end - start));
        start = end + 2;
    }
    return lines;
}

// The first 27 characters of a report row: its code and the species' name, padded with blanks.
std::string reportField(const std::string& code, const std::string& name) {
    std::string field = code + name;
    // Pads or cuts to exactly 27: "M " and "Grey wolf" make 11 characters and get 16 blanks, and a
    // longer name would lose its end.
    field.resize(27, ' ');
    return field;
}

void EndToEndTest::exportResults(const std::string& firstChosen, const std::string& secondChosen) {
    // firstChosen and secondChosen are suite members 1 and 2.
    frmQuarnel& w = f();
    const std::string report = path("results.txt");
    // The answer is scripted before the click, because the file dialog opens and is answered while
    // the click is still being handled.
    sys.boxes.expectSaveFile(report);
    p().click(w.cmdExportResults);
    ASSERT_EQ(sys.boxes.pending(), 0u) << "the export showed no file dialog";
    // The last box shown is the file dialog just answered; its preset is the file name the program
    // offered.
    EXPECT_EQ(sys.boxes.shown().back().preset, "ResultsData.txt");
    ASSERT_TRUE(QFile::exists(plat::qt::qstr(report)));

    // The bear's area score and its aggregates in the two steps depend on the home-range form.
    const bool bins = GetParam().userDefinedBins;
    // The bear's area relative to the best one: 1.25 / 4.5 = 0.278 with intervals (interval 1 and
    // 0.25 occupied), and 1.45 / 5.5 = 0.264 with continuous values, where 5 / 12.5 of 3 gives
    // 1.2.
    const std::string bearArea = num(bins ? "0.278" : "0.264");
    const std::string bearFirst = num(bins ? "3.228" : "3.214");
    // Once the first member is chosen, the threats are covered and the bear's vulnerability falls
    // to 0.4 and its heterogeneity to 0.25: 0.25 + 0.278 + 0.4 + 0.857 + 0.5 = 2.285.
    const std::string bearSecond = num(bins ? "2.285" : "2.271");
    // An empty row in the shape of the others: the 27-character name field, then the tabs of the
    // ten columns from Rank to Threats.
    const std::string separator = std::string(27, ' ') + std::string(10, '\t');
    // In the first step the wolf and the fox tie: the best row, the one not picked, is marked as
    // a margin species.
    const std::vector<std::string> expected = {
        "Tarvel by Rank with Aggregate Score:",
        "1. Grey wolf  (5)",
        "2. Red fox  (5)",
        "3. Brown bear  (" + bearFirst + ")",
        "",
        "",
        "5 % Error margin",
        num("0.5") + " Threat representation",
        "1 Conservation status representation",
        "",
        "The Suite of Tarvel:",
        "1. " + firstChosen,
        "2. " + secondChosen,
        "",
        "",
        "The complementarity data:",
        "S = selected species",
        "X = excluded species",
        "M = margin of error species",
        std::string(10, '\t') + "Additional",
        "Species             \tRank\tScore\tHetero\tArea\tVuln\tFunc\tSE\tHabs\tMZones\tThreats",
        reportField("M ", secondChosen) + "1\t5\t1\t1\t1\t1\t1\t1\t1\t2\t",
        reportField("S ", firstChosen) + "2\t5\t1\t1\t1\t1\t1\t1\t1\t2\t",
        reportField("  ", "Brown bear") + "3\t" + bearFirst + "\t" + num("0.625") + "\t" + bearArea + "\t" +
            num("0.968") + "\t" + num("0.857") + "\t" + num("0.5") + "\t0\t0\t2\t",
        separator,
        reportField("S ", secondChosen) + "1\t5\t1\t1\t1\t1\t1\t1\t1\t0\t",
        reportField("X ", "Brown bear") + "2\t" + bearSecond + "\t" + num("0.25") + "\t" + bearArea + "\t" +
            num("0.4") + "\t" + num("0.857") + "\t" + num("0.5") + "\t0\t0\t0\t",
        separator,
        "",
        "",
        "All habitat types, management zones and threats are covered by the current suite of tarvel.",
    };
    // The file is compared line for line, including the blank lines, so an added or missing line
    // fails as well as a wrong number.
    EXPECT_EQ(readLines(report), expected);
}

std::map<std::string, Cells> EndToEndTest::snapshot() {
    frmQuarnel& w = f();
    std::map<std::string, Cells> tables;
    // Some of these tables, such as flxHabitatHetero, show the ratings of the selected species.
    // Two snapshots can be compared only with the same species selected, which is why the test
    // picks Red fox before the first one and checks index 1 before the second.
    for (const plat::Grid* g : {&w.flxCandidateSpecies, &w.flxHabitatTypes, &w.flxJurisUnits, &w.flxLandUses,
                                &w.flxBins, &w.flxFunctions, &w.flxHabitatHetero, &w.flxJurisUnitHetero,
                                &w.flxLandUsesVulnerability, &w.flxFunctionality, &w.flxSocioEcon}) {
        // Keyed by the table's name, so names must be unique; a repeated one would replace the
        // earlier table.
        tables[g->name()] = cellsOf(*g);
    }
    for (const plat::Grid& g : w.flxSummary) tables[g.name()] = cellsOf(g);
    for (const plat::Grid& g : w.flxScores) tables[g.name()] = cellsOf(g);
    for (const plat::Grid& g : w.flxScoresSort) tables[g.name()] = cellsOf(g);
    return tables;
}

// The whole session in one test, since each stage needs the state the previous one left. The
// tables are recorded before the project is replaced and compared after it has been read back from
// the file.
TEST_P(EndToEndTest, ProjectTypedInIsScoredSelectedExportedSavedAndOpenedAgain) {
    ASSERT_NO_FATAL_FAILURE(startProgram());
    frmQuarnel& w = f();
    ASSERT_NO_FATAL_FAILURE(enterSpecies());
    ASSERT_NO_FATAL_FAILURE(enterParameters());
    for (int s = 1; s <= 3; ++s) ASSERT_NO_FATAL_FAILURE(rateSpecies(s)) << "species " << s;
    // The person looks at the first species again before going on.
    p().pick(w.cbxSpeciesName, "Red fox");
    ASSERT_NO_FATAL_FAILURE(checkSummaryTables());
    ASSERT_NO_FATAL_FAILURE(checkSummaryGraphs());
    ASSERT_NO_FATAL_FAILURE(checkScores());
    std::string first;
    ASSERT_NO_FATAL_FAILURE(selectSuite(first));
    // The suite has two members and the bear is omitted, so the second is whichever of the tied
    // species was not chosen first.
    const std::string second = first == "Red fox" ? "Grey wolf" : "Red fox";
    ASSERT_NO_FATAL_FAILURE(exportResults(first, second));

    // Project > Save with Ctrl+S.
    const std::string project = path("landscape.qrl");
    // The project has no file yet, so saving must ask for one; the path is scripted before the
    // keys are pressed.
    sys.boxes.expectSaveFile(project);
    p().shortcut(Qt::Key_S, Qt::ControlModifier);
    ASSERT_EQ(sys.boxes.pending(), 0u) << "Ctrl+S showed no file dialog";
    ASSERT_TRUE(QFile::exists(plat::qt::qstr(project)));
    EXPECT_EQ(readLines(project).front(), "Project Version = VERSION2");
    EXPECT_EQ(p().top()->windowTitle(), plat::qt::qstr("Quarnel - " + project));
    // Taken while the typed-in project is still loaded, because New empties the tables next.
    const std::map<std::string, Cells> before = snapshot();

    // Project > New: a save does not clear the unsaved-changes mark, so New asks first.
    sys.boxes.expectQuestion(
        "Save Project", "Would you like to save the current project before starting a new project?", false);
    // The question is answered No, so the program goes on to a new project without saving. Only
    // the heading row is left in the species table.
    p().menu("Project", "New");
    EXPECT_EQ(sys.boxes.pending(), 0u);
    EXPECT_EQ(w.g.gNumSpecies, 0);
    EXPECT_EQ(w.flxCandidateSpecies.rows(), 1);
    EXPECT_EQ(p().top()->windowTitle(), "Quarnel");

    // Project > Open the saved file.
    sys.boxes.expectOpenFile(project);
    // Just the file dialog is scripted. A question about saving the empty project would be
    // recorded as unexpected.
    p().menu("Project", "Open");
    ASSERT_EQ(sys.boxes.pending(), 0u);
    EXPECT_EQ(p().top()->windowTitle(), plat::qt::qstr("Quarnel - " + project));
    EXPECT_EQ(w.g.gNumSpecies, 3);
    EXPECT_EQ(w.mHomeRangeType, GetParam().userDefinedBins ? 2 : 0);
    // Nothing of the last selection run is kept in the file.
    EXPECT_EQ(w.OverallComplementarity.rows(), 1);

    // The person walks through the pages again; every table shows what it showed before.
    p().tab(w.tabQuarnel, "Selection Criteria");
    EXPECT_EQ(w.mCurrentSpeciesIndex, 1);
    p().tab(w.tabQuarnel, "Summary Tables");
    p().tab(w.tabQuarnel, "Aggregate Scores");
    p().tab(w.tabQuarnel, "Complementarity");
    EXPECT_TRUE(w.g.gScoresCalculated);
    const std::map<std::string, Cells> after = snapshot();
    for (const auto& [name, cells] : before) {
        auto found = after.find(name);
        // An ASSERT, because the next line reads through the iterator. The name in the message
        // tells which table was lost.
        ASSERT_NE(found, after.end()) << name;
        EXPECT_EQ(found->second, cells) << name << " differs after the project was opened again";
    }
}

// Both decimal separators combined with both home-range forms. The separator changes how numbers
// are typed and shown, while the form changes the area scores and with them the bear's aggregate.
const Scenario kScenarios[] = {
    {"DecimalPointContinuousHomeRanges", '.', false},
    {"DecimalPointUserDefinedBins", '.', true},
    {"DecimalCommaContinuousHomeRanges", ',', false},
    {"DecimalCommaUserDefinedBins", ',', true},
};

// Names each run after its scenario; without this function GoogleTest would number them.
INSTANTIATE_TEST_SUITE_P(Locales, EndToEndTest, ::testing::ValuesIn(kScenarios),
                         [](const ::testing::TestParamInfo<Scenario>& info) { return info.param.name; });

}  // namespace
}  // namespace quarnel::e2e
