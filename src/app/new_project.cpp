// The empty project: the window returns to it for New and before a project file is read.
#include <initializer_list>
#include <string>
#include <vector>

#include "common/error_report.h"
#include "entry/function_list.h"
#include "entry/home_range.h"
#include "form/main_window_form.h"
#include "platform/numbers.h"
#include "tables/flex_grid_utilities.h"
#include "tables/project_facts.h"
#include "tables/table_schemas.h"

namespace quarnel {

void MainWindowForm::InitializeProject() {
    reportErrors("Quarnel.InitializeProject", [&] {
        // The old project is being thrown away and the save question has been asked, so its
        // page is not put through its gate: the page is marked as the first one before the strip
        // is turned there, and the strip's click finds nothing to change. Strip and frame agree.
        if (mCurrentMainTab >= MainPage::CandidateSpecies && mCurrentMainTab <= MainPage::Last) {
            fraTabContents[static_cast<std::size_t>(mCurrentMainTab - 1)].setVisible(false);
        }
        mCurrentMainTab = MainPage::CandidateSpecies;
        tabQuarnel.select(MainPage::CandidateSpecies);
        fraTabContents[0].setVisible(true);

        // The entry lists.
        for (plat::Grid* list : {&flxCandidateSpecies, &flxHabitatTypes, &flxJurisUnits, &flxLandUses,
                                 &flxBins, &flxFunctions}) {
            list->setRows(1);
        }

        // First criterion page; its click hides the conservation-status box.
        if (mCurrentCriteriaTab >= CriteriaPage::Heterogeneity && mCurrentCriteriaTab <= CriteriaPage::Last) {
            fraCriteria[static_cast<std::size_t>(mCurrentCriteriaTab - 1)].setVisible(false);
        }
        tabCriteria.select(CriteriaPage::Heterogeneity);
        mCurrentCriteriaTab = CriteriaPage::Heterogeneity;

        // First sub-page of the parameters.
        fraLandCharInfo[LandCharOption::HabitatTypes].setVisible(true);
        optLandChar[LandCharOption::HabitatTypes].setValue(true);
        mCurrentLandCharOption = LandCharOption::HabitatTypes;

        // Species picker, user-defined intervals, data quality, heterogeneity views.
        cbxSpeciesName.clear();
        cbxUserDefBinsHR.clear();
        g.gUserDefBinLabels.clear();
        mBreakpoints.clear();
        cbxDataQuality.setListIndex(-1);
        flxHabitatHetero.setRows(1);
        flxJurisUnitHetero.setRows(1);

        // Home ranges as continuous values.
        mHomeRangeType = HomeRangeType::Continuous;
        optHomeRangeType[HomeRangeType::Continuous].setValue(true);
        enableBreakpointPanel(*this, false);
        showHomeRangeEntry(*this, HomeRangeType::Continuous);

        // Area controls and the remaining per-species views.
        cbxDispersalYN.setListIndex(0);
        cbxConnectivity.setListIndex(0);
        cbxDefaultBinsHR.setListIndex(-1);
        flxLandUsesVulnerability.setRows(1);
        flxFunctionality.setRows(1);
        fraCriteria[0].setVisible(true);

        // Counts and totals.
        g.gNumSpecies = 0;
        g.gNumHabitatTypes = 0;
        g.gHabitatAreaTotal = 0;
        g.gNumJurisUnits = 0;
        g.gJurisUnitAreaTotal = 0;
        // The areas of the empty lists: none given. The old project's would shape the proportion
        // hint of the next one.
        g.gHabitatAreas.clear();
        g.gHabitatAreasGiven = false;
        g.gJurisUnitAreas.clear();
        g.gJurisUnitAreasGiven = false;
        g.gNumLandUses = 0;
        g.gNumFunctions = 6;
        g.gNumBins = 0;
        g.gScoresCalculated = false;
        g.gProjectVersion = "";
        mSuppressCCSChange = false;

        // The default functions; their names reach flxFunctionality and the header of
        // FunctionalitySummary through the function list's cell-change rule.
        int scratch = 0;
        UpdateFlexGrid(flxFunctions, 6, scratch, true);
        UpdateOtherFunctionFlexGrids(*this, 6);
        UpdateFlexGridCol(flxFunctions, FunctionsCol::No, {"1", "2", "3", "4", "5", "6"});
        UpdateFlexGridCol(flxFunctions, FunctionsCol::Functions, mDefaultFunctions);

        // Socio-economic ratings, no species shown, the landscape proportion box.
        for (int r = 1; r <= 5; ++r) flxSocioEcon.setText(r, SocioEconCol::Significance, "0");
        mCurrentSpeciesIndex = 0;
        txtPropOccupied.setText("0");

        // Summary tables, read-only again.
        chkAllowSummaryEdit.setValue(0);
        chkAllowSummaryEdit.setEnabled(true);
        for (plat::Grid& table : flxSummary) {
            table.setRows(1);
            table.setVisible(false);
        }
        tabCriteriaSummary.select(SummaryPage::Heterogeneity);
        mCurrentSummaryTab = SummaryPage::Heterogeneity;
        flxSummary[0].setVisible(true);
        flxSummary[0].setCols(summaryPlainCols(0));
        flxSummary[1].setVisible(true);
        flxSummary[1].setCols(summaryPlainCols(0));
        flxSummary[5].setVisible(false);
        flxSummary[5].setCols(vulnerabilitySummaryPlainCols(0));

        // Summary charts.
        for (int k = 0; k < kSummaryChartsShown; ++k) {
            plat::Chart& chart = chtSummary[static_cast<std::size_t>(k)];
            chart.setShowLegend(false);
            chart.setVisible(false);
            chart.setData(emptyChartData());
        }
        tabGraphSummary.select(GraphPage::First);
        mCurrentGraphTab = GraphPage::First;
        chtSummary[0].setVisible(true);

        // Score views; whatever the check boxes' handling showed, the last steps decide.
        chkShowGraphs.setValue(0);
        chkShowAggregateScore.setEnabled(false);
        chkShowAggregateScore.setValue(1);
        for (plat::Chart& chart : chtScores) {
            chart.setShowLegend(false);
            chart.setVisible(false);
            chart.setData(emptyChartData());
        }
        mScoreDisplayOption = ScoreDisplay::NormalizedValues;
        optScoreDisplay[ScoreDisplay::NormalizedValues].setValue(true);
        flxScoresSort[0].setRows(1);
        flxScoresSort[1].setRows(1);
        flxScoresSort[0].setVisible(true);
        flxScoresSort[1].setVisible(false);
        for (plat::Grid& table : flxScores) {
            table.setRows(1);
            table.setVisible(false);
        }

        // Complementarity results.
        flxKTSuite.setRows(1);
        optCompResults[CompResults::Overall].setValue(true);
        for (std::size_t i = 0; i < flxCompResults.size(); ++i) {
            optCompResults[i].setEnabled(false);
            flxCompResults[i].setVisible(false);
            flxCompResults[i].setRows(1);
        }
        flxCompResults[0].setVisible(true);

        // Number boxes; every text lies in its box's range.
        txtErrorMargin.setText("5");
        txtThreatRep.setText(plat::formatNumber(0.5));
        txtCCSRep.setText("1");
        txtContinuousHR.setText("0");
        for (plat::TextBox* box :
             {&txtRemoveBinIndex, &txtRemoveFunctionIndex, &txtRemoveHabitatIndex, &txtRemoveJurisUnitIndex,
              &txtRemoveLandUseIndex, &txtRemoveSpeciesIndex, &txtTotalBins, &txtTotalFunctions,
              &txtTotalHabitatTypes, &txtTotalJurisUnits, &txtTotalLandUses, &txtTotalSpecies}) {
            box->setText("0");
        }

        // Last, so that nothing the steps above marked as changed survives.
        mProjectChanged = false;
    });
}

}  // namespace quarnel
