// Handlers of the Aggregate Scores page.
#include "app/main_window.h"
#include "common/error_report.h"

namespace quarnel {

namespace {

// The score chart of the selected display option; the other two are hidden first.
void ShowScoreChart(frmQuarnel& w) {
    const bool normalized = w.optScoreDisplay[0].value();
    plat::Chart* shown = &w.OriginalScoresChart;
    if (normalized) {
        shown = w.chkShowAggregateScore.value() == 1 ? &w.NormalizedScoresChart
                                                     : &w.NormalizedCriterionScoresChart;
    }
    for (plat::Chart& chart : w.chtScores) {
        if (&chart != shown) chart.setVisible(false);
    }
    shown->setVisible(true);
}

void ShowScoreTable(frmQuarnel& w, int option) {
    w.flxScoresSort[static_cast<std::size_t>(1 - option)].setVisible(false);
    w.flxScoresSort[static_cast<std::size_t>(option)].setVisible(true);
}

}  // namespace

void frmQuarnel::optScoreDisplay_Click(int Index) {
    reportErrors("Quarnel.optScoreDisplay_Click", [&] {
        mScoreDisplayOption = Index;
        if (chkShowGraphs.value() == 0) {
            for (plat::Chart& chart : chtScores) chart.setVisible(false);
            ShowScoreTable(*this, Index);
        } else {
            for (plat::Grid& table : flxScoresSort) table.setVisible(false);
            ShowScoreChart(*this);
        }
    });
}

void frmQuarnel::chkShowGraphs_Click() {
    reportErrors("Quarnel.chkShowGraphs_Click", [&] {
        if (chkShowGraphs.value() == 0) {
            chkShowAggregateScore.setEnabled(false);
            for (plat::Chart& chart : chtScores) chart.setVisible(false);
            ShowScoreTable(*this, optScoreDisplay[0].value() ? 0 : 1);
        } else {
            chkShowAggregateScore.setEnabled(true);
            for (plat::Grid& table : flxScoresSort) table.setVisible(false);
            ShowScoreChart(*this);
        }
    });
}

void frmQuarnel::chkShowAggregateScore_Click() {
    reportErrors("Quarnel.chkShowAggregateScore_Click", [&] { ShowScoreChart(*this); });
}

void frmQuarnel::flxScoresSort_MouseDown(int, int, int, plat::Twips, plat::Twips) {}
void frmQuarnel::flxScoresSort_MouseMove(int, int, int, plat::Twips, plat::Twips) {}

}  // namespace quarnel
