// Handlers of the Aggregate Scores page.
#include <array>
#include <cstddef>

#include "app/main_window.h"
#include "common/error_report.h"
#include "tables/project_facts.h"
#include "tables/table_schemas.h"
#include "tables/tooltip_memory.h"

namespace quarnel {

namespace {

// What the score tables' mouse handlers keep between events (in the window's mKept): the sort
// memory of the clicks and the tooltip memory.
struct ScoreTablesMouse {
    int SortIndex = -1, SortRow = -1, SortCol = -1;
    std::array<bool, 2> TableSorted{false, false};
    ToolTipMemory tip;
};

// The score chart of the selected display option; the other two are hidden first.
void showScoreChart(frmQuarnel& w) {
    const bool normalized = w.optScoreDisplay[ScoreDisplay::NormalizedValues].value();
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

// The sorted score table of display option `option` (flxScoresSort has one per option).
void showScoreTable(frmQuarnel& w, int option) {
    const int other = option == ScoreDisplay::NormalizedValues ? ScoreDisplay::OriginalValues
                                                               : ScoreDisplay::NormalizedValues;
    w.flxScoresSort[static_cast<std::size_t>(other)].setVisible(false);
    w.flxScoresSort[static_cast<std::size_t>(option)].setVisible(true);
}

}  // namespace

void frmQuarnel::optScoreDisplay_Click(int Index) {
    reportErrors("Quarnel.optScoreDisplay_Click", [&] {
        mScoreDisplayOption = Index;
        if (chkShowGraphs.value() == 0) {
            for (plat::Chart& chart : chtScores) chart.setVisible(false);
            showScoreTable(*this, Index);
        } else {
            for (plat::Grid& table : flxScoresSort) table.setVisible(false);
            showScoreChart(*this);
        }
    });
}

void frmQuarnel::chkShowGraphs_Click() {
    reportErrors("Quarnel.chkShowGraphs_Click", [&] {
        if (chkShowGraphs.value() == 0) {
            chkShowAggregateScore.setEnabled(false);
            for (plat::Chart& chart : chtScores) chart.setVisible(false);
            showScoreTable(*this, optScoreDisplay[ScoreDisplay::NormalizedValues].value()
                                      ? ScoreDisplay::NormalizedValues
                                      : ScoreDisplay::OriginalValues);
        } else {
            chkShowAggregateScore.setEnabled(true);
            for (plat::Grid& table : flxScoresSort) table.setVisible(false);
            showScoreChart(*this);
        }
    });
}

void frmQuarnel::chkShowAggregateScore_Click() {
    reportErrors("Quarnel.chkShowAggregateScore_Click", [&] { showScoreChart(*this); });
}

// A click sorts a never-sorted table by the clicked column; after that only a header click on
// another column than the last one clicked sorts it.
void frmQuarnel::flxScoresSort_MouseDown(int Index, int, int, plat::Twips, plat::Twips) {
    reportErrors("Quarnel.flxScoresSort_MouseDown", [&] {
        ScoreTablesMouse& m = mKept.get<ScoreTablesMouse>();
        plat::Grid& table = flxScoresSort.at(static_cast<std::size_t>(Index));
        const int r = table.mouseRow();
        const int c = table.mouseCol();
        if (Index != m.SortIndex) {
            m.SortRow = -1;
            m.SortCol = -1;
        }
        bool& sorted = m.TableSorted.at(static_cast<std::size_t>(Index));
        if (r != -1 && c != -1 && (!sorted || (r == 0 && c != m.SortCol))) {
            sorted = true;
            table.select(0, c);
            if (Index == ScoreDisplay::NormalizedValues && c == SortedNormalizedScoresCol::Rank) {
                table.sort(plat::SortMode::GenericAscending);  // rank 1 first
            } else if (Index == ScoreDisplay::OriginalValues && c == SortedOriginalScoresCol::CommonName) {
                table.sort(plat::SortMode::TextNoCaseAscending);
            } else if (c == kLabelCol) {
                // Names compare without regard to case, as all user text does; Z to A here.
                table.sort(plat::SortMode::TextNoCaseDescending);
            } else {
                table.sort(plat::SortMode::GenericDescending);
            }
        }
        m.SortIndex = Index;
        m.SortRow = r;
        m.SortCol = c;
    });
}

namespace {

// Tooltips of the header cells, column 1 first.
const std::array<std::array<const char*, 7>, 2> kScoreColumnTips = {{
    {"Candidate species aggregate score rank", "Candidate species aggregate score",
     "Candidate species normalized heterogeneity score",
     "Candidate species normalized area requirements score",
     "Candidate species normalized vulnerability score", "Candidate species normalized functionality score",
     "Candidate species normalized socioeconomic score"},
    {"Candidate species heterogeneity score", "Candidate species area requirements score",
     "Candidate species vulnerability score", "Candidate species functionality score",
     "Candidate species socioeconomic score", "", ""},
}};

}  // namespace

void frmQuarnel::flxScoresSort_MouseMove(int Index, int, int, plat::Twips, plat::Twips) {
    reportErrors("Quarnel.flxScoresSort_MouseMove", [&] {
        plat::Grid& table = flxScoresSort.at(static_cast<std::size_t>(Index));
        const auto& tips = kScoreColumnTips.at(static_cast<std::size_t>(Index));
        showColumnTip(mKept.get<ScoreTablesMouse>().tip, table, Index, [&](int c) {
            const auto k = static_cast<std::size_t>(c - (kLabelCol + 1));
            return k < tips.size() ? tips[k] : "";
        });
    });
}

}  // namespace quarnel
