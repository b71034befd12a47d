// The main window's load: every table built from its schema, the default lists, the charts set
// up, the first page of every page set shown, the window laid out and maximised.
#include <string>
#include <vector>

#include "app/main_window.h"
#include "common/error_report.h"
#include "common/general_utilities.h"
#include "entry/home_range.h"
#include "platform/numbers.h"
#include "tables/flex_grid_utilities.h"
#include "tables/project_facts.h"
#include "tables/table_schemas.h"

namespace quarnel {

namespace {

// Builds one table from the schema registered under schemaName: the column count is the number of
// headers, so a column added to a schema needs no change here. The edit mode and the hidden
// columns are set after InitFlexGrid has given the grid its columns. A caller that wants another
// edit mode or a further hidden column sets it after this call.
void buildTable(plat::Grid& grid, const std::string& schemaName) {
    const TableSchema& schema = tableSchemaByName(schemaName);
    InitFlexGrid(grid, static_cast<int>(schema.headers.size()), schema.headers, 1);
    grid.setEditable(schema.editable ? plat::kEditKbdMouse : plat::kEditNone);
    for (int c : schema.hiddenCols) grid.setColHidden(c, true);
}

// The whole numbers from `from` to `to` as texts, both ends included: Numbers(1, 6) gives "1" to
// "6". The list is empty when `from` is greater than `to`.
std::vector<std::string> Numbers(int from, int to) {
    std::vector<std::string> texts;
    for (int i = from; i <= to; ++i) texts.push_back(plat::formatLong(i));
    return texts;
}

const plat::Font kTitleFont{"Arial", 11, false};
const plat::Font kAxisFont{"Arial", 9, false};

}  // namespace

// Prepares summary chart k, counted from 0, and leaves it hidden. The titles come from the three
// mSummaryChart title lists, so Form_Load fills those before it calls this.
void frmQuarnel::setUpSummaryChart(int k) {
    plat::Chart& chart = chtSummary[static_cast<std::size_t>(k)];
    const auto i = static_cast<std::size_t>(k);
    chart.setVisible(false);
    chart.setShowLegend(false);
    chart.chartType = 1;
    chart.setTitle(mSummaryChartTitles[i], kTitleFont);
    chart.setAxisTitle(plat::Axis::X, mSummaryChartXTitles[i], kAxisFont);
    chart.setAxisTitle(plat::Axis::Y, mSummaryChartYTitles[i], kAxisFont, /*upwards=*/true);
    chart.footnote = "";
    chart.columnCount = 1;
    chart.columnLabelCount = 1;
    chart.column = 1;
    chart.columnLabel = "";
    chart.setMajorGrid(plat::Axis::X, false);
    chart.setWallOutline(false);
    chart.setSeriesEdge(1, plat::Rgb{0, 0, 0});
    chart.setBackdrop(plat::Rgb{255, 255, 255});
    // The chart starts without values, the same state InitializeProject returns it to.
    chart.setData(emptyChartData());
}

// Prepares score chart k, counted from 0, and leaves it hidden. Its titles are fixed texts, so
// unlike setUpSummaryChart it does not depend on lists filled beforehand.
void frmQuarnel::setUpScoreChart(int k) {
    plat::Chart& chart = chtScores[static_cast<std::size_t>(k)];
    chart.setVisible(false);
    chart.setShowLegend(false);
    chart.chartType = 1;
    chart.setTitle("Scores", kTitleFont);
    chart.setAxisTitle(plat::Axis::X, "", kAxisFont);
    chart.setAxisTitle(plat::Axis::Y, "", kAxisFont);
    chart.setMajorGrid(plat::Axis::X, false);
    chart.setSeriesEdge(1, plat::Rgb{0, 0, 0});
    chart.setBackdrop(plat::Rgb{255, 255, 255});
}

void frmQuarnel::Form_Load() {
    reportErrors("Quarnel.Form_Load", [&] {
        // Only fills the third argument of the UpdateFlexGrid calls below; its value is not read
        // here.
        int scratch = 0;

        // The file dialog every command shares.
        cdgFileDialog.flags = 6;
        cdgFileDialog.cancelError = true;
        cdgFileDialog.filter = "Text Files (*.txt)|*.txt";
        cdgFileDialog.filterIndex = 1;
        // sys.programFolder has to be known before the window loads, as it is copied here once.
        cdgFileDialog.initDir = sys.programFolder;

        // No project file yet; the window's size before it is laid out and maximised.
        g.gProjectFile = "";
        window.setWidth(11000);
        window.setHeight(7000);

        // Candidate Species page.
        for (plat::Frame& page : fraTabContents) page.setVisible(false);
        // Main pages count from 1 and their frames from 0, so page p is shown by fraTabContents[p
        // - 1]. Field and visible frame must agree: tabQuarnel_Click hides the frame that this
        // field names.
        mCurrentMainTab = MainPage::CandidateSpecies;
        fraTabContents[0].setVisible(true);

        // Candidate Species and Parameter Specifications lists.
        buildTable(flxCandidateSpecies, "flxCandidateSpecies");
        for (plat::Frame& subPage : fraLandCharInfo) subPage.setVisible(false);
        // These frames are indexed by the option itself, without the shift by one that the main
        // and criteria pages need.
        fraLandCharInfo[LandCharOption::HabitatTypes].setVisible(true);
        optLandChar[LandCharOption::HabitatTypes].setValue(true);
        mCurrentLandCharOption = LandCharOption::HabitatTypes;
        buildTable(flxHabitatTypes, "flxHabitatTypes");
        buildTable(flxJurisUnits, "flxJurisUnits");
        buildTable(flxLandUses, "flxLandUses");
        optHomeRangeType[HomeRangeType::Continuous].setToolTipText(
            "Home ranges defined as continuous values for each candidate species");
        optHomeRangeType[HomeRangeType::DefaultBins].setToolTipText(
            "Home ranges selected from a set of predefined intervals for each candidate species");
        optHomeRangeType[HomeRangeType::UserDefinedBins].setToolTipText(
            "Home ranges selected from a set of user-defined intervals for each candidate species");
        buildTable(flxBins, "flxBins");
        buildTable(flxFunctions, "flxFunctions");

        // Selection Criteria page.
        for (plat::Frame& criterion : fraCriteria) criterion.setVisible(false);
        // Criteria pages also count from 1, with page p in fraCriteria[p - 1]. The same number is
        // the column of DataQualitySummary in which cbxDataQuality_Click stores a grade.
        mCurrentCriteriaTab = CriteriaPage::Heterogeneity;
        fraCriteria[0].setVisible(true);
        // The conservation status belongs to the Vulnerability criterion, so its label and box
        // stay hidden while the first criterion is shown.
        lblCCS.setVisible(false);
        txtCCS.setVisible(false);
        lblDataQuality.setVisible(true);
        cbxDataQuality.setVisible(true);
        // While this is true, txtCCS_Change stores nothing in VulnerabilitySummary.
        mSuppressCCSChange = false;
        buildTable(flxHabitatHetero, "flxHabitatHetero");
        buildTable(flxJurisUnitHetero, "flxJurisUnitHetero");

        // Home ranges as continuous values.
        mHomeRangeType = HomeRangeType::Continuous;
        optHomeRangeType[HomeRangeType::Continuous].setValue(true);
        enableBreakpointPanel(*this, false);
        showHomeRangeEntry(*this, HomeRangeType::Continuous);

        // Area controls.
        g.gDefaultBinLabels = kDefaultBinLabels;
        cbxDefaultBinsHR.clear();
        UpdateComboBox(cbxDefaultBinsHR, g.gDefaultBinLabels);
        // The first item counts as no answer: yesNoText turns every index below 1 into the empty
        // text.
        cbxDispersalYN.setListIndex(0);
        cbxConnectivity.setListIndex(0);
        // No interval is chosen. The box's click handler stores only from index 0 upwards, so this
        // state cannot overwrite a home range.
        cbxDefaultBinsHR.setListIndex(-1);

        // The remaining views, the default functions and the socio-economic criteria. The
        // function names reach flxFunctionality through the function list's cell-change rule.
        buildTable(flxLandUsesVulnerability, "flxLandUsesVulnerability");
        // This table has to be built, and given its six rows, before the names are written into
        // flxFunctions below, or the cell-change rule would have no rows to pass them to.
        buildTable(flxFunctionality, "flxFunctionality");
        // Kept in a member because InitializeProject writes the same names again for each empty
        // project.
        mDefaultFunctions = kDefaultFunctions;
        g.gNumFunctions = 6;
        UpdateFlexGrid(flxFunctions, 6, scratch, true);
        UpdateFlexGrid(flxFunctionality, 6, scratch, false);
        UpdateFlexGridCol(flxFunctions, FunctionsCol::No, Numbers(1, 6));
        UpdateFlexGridCol(flxFunctions, FunctionsCol::Functions, mDefaultFunctions);
        buildTable(flxSocioEcon, "flxSocioEcon");
        mSocioEconCriteria = kSocioEconCriteria;
        UpdateFlexGrid(flxSocioEcon, 5, scratch, true);
        UpdateFlexGridCol(flxSocioEcon, SocioEconCol::SocioEconomic, mSocioEconCriteria);

        // Summary Tables page.
        mCurrentSpeciesIndex = 0;
        chkAllowSummaryEdit.setValue(0);
        chkAllowSummaryEdit.setEnabled(true);
        mCurrentSummaryTab = SummaryPage::Heterogeneity;
        // The Heterogeneity page shows two tables at once, so from here on a table's index is not
        // its page's number.
        flxSummary[0].setVisible(true);
        flxSummary[1].setVisible(true);
        for (int i = 2; i <= 10; ++i) flxSummary[static_cast<std::size_t>(i)].setVisible(false);
        // The order is that of flxSummary: entry i names the schema of table i. Entry 5, for
        // instance, is VulnerabilitySummary, and InitializeProject resets flxSummary[5] with that
        // table's column count. Moving a name here would give a table the wrong columns.
        const char* summaryTables[] = {"HabitatHeterogeneitySummary",
                                       "ManagZonesHeterogeneitySummary",
                                       "HabitatHeterogeneityDetailedSummary",
                                       "ManagZonesHeterogeneityDetailedSummary",
                                       "AreaSummary",
                                       "VulnerabilitySummary",
                                       "VulnerabilityBySpeciesSummary",
                                       "VulnerabilityByThreatSummary",
                                       "FunctionalitySummary",
                                       "SocioEconSummary",
                                       "DataQualitySummary"};
        for (int i = 0; i <= 10; ++i) {
            if (i == 10) mCriteriaNames = kCriteriaNames;
            plat::Grid& table = flxSummary[static_cast<std::size_t>(i)];
            buildTable(table, summaryTables[i]);
            // Comes after buildTable, which sets the edit mode from the schema. The summary tables
            // start read-only whatever their schema says, in step with the cleared
            // chkAllowSummaryEdit.
            table.setEditable(plat::kEditNone);
        }

        // Summary Graphs page.
        mCurrentGraphTab = GraphPage::First;
        // The three title lists must be filled before the loop below, which reads one entry of
        // each for every chart.
        mSummaryChartTitles = kSummaryChartTitles;
        mSummaryChartXTitles = kSummaryChartXTitles;
        mSummaryChartYTitles = kSummaryChartYTitles;
        for (int k = 0; k < kSummaryChartsShown; ++k) setUpSummaryChart(k);

        // Aggregate Scores page. The views' visibility is set explicitly after the check
        // boxes and the option, whatever their click handling showed.
        chtSummary[0].setVisible(true);
        mScoreDisplayOption = ScoreDisplay::NormalizedValues;
        chkShowGraphs.setValue(0);
        chkShowAggregateScore.setValue(1);
        chkShowAggregateScore.setEnabled(false);
        optScoreDisplay[ScoreDisplay::NormalizedValues].setValue(true);
        // In both score arrays index 0 holds the normalized values and index 1 the original ones.
        // Only the sorted normalized table is shown, matching the display option chosen above.
        flxScoresSort[0].setVisible(true);
        flxScoresSort[1].setVisible(false);
        flxScores[0].setVisible(false);
        flxScores[1].setVisible(false);
        for (plat::Chart& chart : chtScores) chart.setVisible(false);
        buildTable(flxScoresSort[0], "SortedNormalizedScores");
        buildTable(flxScores[0], "NormalizedScores");
        // The hidden column keeps each row's place in species order; leaveMainPage sorts by it to
        // undo whatever order the user chose. It must stay in the table even though it is not
        // seen.
        flxScoresSort[0].setColHidden(SortedNormalizedScoresCol::SpeciesRow, true);
        buildTable(flxScoresSort[1], "SortedOriginalScores");
        buildTable(flxScores[1], "OriginalScores");
        flxScoresSort[1].setColHidden(SortedOriginalScoresCol::SpeciesRow, true);
        for (int k = 0; k <= 2; ++k) setUpScoreChart(k);

        // Complementarity page.
        optCompResults[CompResults::Overall].setValue(true);
        for (plat::OptionButton& option : optCompResults) option.setEnabled(false);
        for (plat::Grid& results : flxCompResults) {
            results.setVisible(false);
            // One row is the header alone. holdsSelectionResults takes more than one row as the
            // sign of an earlier selection run.
            results.setRows(1);
        }
        flxCompResults[0].setVisible(true);
        buildTable(flxKTSuite, "flxKTSuite");
        buildTable(flxCompResults[0], "OverallComplementarity");
        flxCompResults[0].setColHidden(OverallComplementarityCol::Species, true);
        buildTable(flxCompResults[1], "HabitatsCovered");
        buildTable(flxCompResults[2], "JurisUnitsCovered");
        buildTable(flxCompResults[3], "ThreatsCovered");

        // Writing the default names marked the project changed on the way; then the first layout
        // and the maximised window.
        mProjectChanged = false;
        ResizeForm();
        window.setWindowState(plat::WindowState::Maximized);
    });
}

// Uses the same ResizeForm as the end of Form_Load, so a layout change made there covers both the
// first display and later resizing.
void frmQuarnel::Form_Resize() {
    ResizeForm();
}

}  // namespace quarnel
