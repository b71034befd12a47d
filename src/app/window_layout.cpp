// The main window's layout, computed from the window's size in twips.
#include "app/window_layout.h"

#include <algorithm>
#include <cmath>

#include "common/error_report.h"
#include "form/main_window_form.h"
#include "platform/error.h"
#include "tables/flex_grid_utilities.h"
#include "tables/project_facts.h"
#include "tables/table_schemas.h"

namespace quarnel {

namespace {

// Lower bounds that ResizeForm applies in the normal window state only; a maximized window keeps
// the size it has.
constexpr plat::Twips kMinWidth = 11000;
constexpr plat::Twips kMinHeight = 7000;
constexpr plat::Twips kNormalLeft = 500;
constexpr plat::Twips kNormalTop = 500;

// Positions are kept in whole twips.
plat::Twips tw(double v) {
    // Rounds to the nearest twip, halves away from zero: 5299.5 becomes 5300, where a plain cast
    // would cut it to 5299.
    return static_cast<plat::Twips>(std::lround(v));
}

// What a caption takes in the program's font.
plat::Twips captionWidth(const std::string& caption, const plat::Font& font = plat::Font{}) {
    return plat::TextMetrics::current().textWidth(font, caption);
}

// A frame's border takes this much of its inside; a button's caption needs this much beside it.
constexpr plat::Twips kFrameEdge = 30;
constexpr plat::Twips kButtonMargin = 90;
// A list panel may move this far into the gap between its table and its column (200 twips).
constexpr plat::Twips kPanelGive = 150;
// A strip's border beside its tabs; a check box's indicator and the gap after it.
constexpr plat::Twips kStripSlack = 60;
constexpr plat::Twips kIndicatorWidth = 330;

void layOutCandidateSpeciesPage(MainWindowForm& w) {
    const plat::Frame& page = w.fraTabContents[0];
    ArrangeFrameContents(w.flxCandidateSpecies, w.lblAddSpecies, w.txtTotalSpecies, w.lblNewSpecies,
                         w.cmdUpdateSpecies, w.cmdRemoveSpecies, w.txtRemoveSpeciesIndex, w.cmdSpeciesMove[0],
                         w.cmdSpeciesMove[1], static_cast<float>(page.width() - 2000 - 50), 0.0f, 0.0f);
    ResizeGrid(w.flxCandidateSpecies, false, 0);
}

void layOutParameterPage(MainWindowForm& w) {
    const plat::Frame& page = w.fraTabContents[1];
    w.fraLandscapeCharacteristics.move(0, 0, page.width(), 700);
    for (plat::Frame& subPage : w.fraLandCharInfo) {
        subPage.move(0, 700, page.width(), page.height() - 700 - 50);
    }
    for (int k = 0; k < 3; ++k) {
        plat::OptionButton& option = w.optHomeRangeType[static_cast<std::size_t>(k)];
        option.move(100, 300 * (k + 1), option.width(), 200);
    }

    const auto column = static_cast<float>(w.fraLandCharInfo[0].width() - 2000 - 50);
    ArrangeFrameContents(w.flxHabitatTypes, w.lblAddHabitatTypes, w.txtTotalHabitatTypes,
                         w.lblNewHabitatTypes, w.cmdUpdateHabitatTypes, w.cmdRemoveHabitatType,
                         w.txtRemoveHabitatIndex, w.cmdHabitatMove[0], w.cmdHabitatMove[1], column, 0.0f,
                         100.0f);
    ArrangeFrameContents(w.flxJurisUnits, w.lblAddJurisUnits, w.txtTotalJurisUnits, w.lblNewJurisUnits,
                         w.cmdUpdateJurisUnits, w.cmdRemoveJurisUnit, w.txtRemoveJurisUnitIndex,
                         w.cmdJurisUnitMove[0], w.cmdJurisUnitMove[1], column, 0.0f, 100.0f);
    ArrangeFrameContents(w.flxLandUses, w.lblAddLandUses, w.txtTotalLandUses, w.lblNewLandUses,
                         w.cmdUpdateLandUses, w.cmdRemoveLandUse, w.txtRemoveLandUseIndex,
                         w.cmdLandUseMove[0], w.cmdLandUseMove[1], column, 0.0f, 100.0f);
    ArrangeFrameContents(w.flxFunctions, w.lblAddFunctions, w.txtTotalFunctions, w.lblNewFunctions,
                         w.cmdUpdateFunctions, w.cmdRemoveFunction, w.txtRemoveFunctionIndex,
                         w.cmdFunctionMove[0], w.cmdFunctionMove[1], column, 0.0f, 100.0f);
    for (plat::Grid* list : {&w.flxHabitatTypes, &w.flxJurisUnits, &w.flxLandUses, &w.flxFunctions}) {
        ResizeGrid(*list, false, 0);
    }

    ArrangeHRFrameContents(w.flxBins, w.lblAddBins, w.txtTotalBins, w.lblNewBins, w.cmdUpdateBins,
                           w.cmdRemoveBin, w.txtRemoveBinIndex, 1300.0f);
    ResizeGrid(w.flxBins, false, 0);
}

void layOutSelectionCriteriaPage(MainWindowForm& w) {
    const plat::Frame& page = w.fraTabContents[2];
    w.tabCriteria.move(50, 150, tw(page.width() / 2.0), w.tabCriteria.height());
    const plat::Twips stripBottom = w.tabCriteria.bottom();

    w.lblCurrentSpecies.move(100, stripBottom, w.lblCurrentSpecies.width(), 200);
    w.cbxSpeciesName.move(w.lblCurrentSpecies.right(), stripBottom,
                          std::min(page.width() - w.lblCurrentSpecies.width() - 150, 5000),
                          w.cbxSpeciesName.height());
    const plat::Twips pickerRight = w.cbxSpeciesName.right();
    w.lblCCS.move(pickerRight + 400, stripBottom, w.lblCCS.width(), 200);
    w.txtCCS.move(w.lblCCS.right(), stripBottom, w.txtCCS.width(), w.txtCCS.height());
    w.lblDataQuality.move(pickerRight - w.lblDataQuality.width(), w.tabCriteria.top() + 50,
                          w.lblDataQuality.width(), 200);
    w.cbxDataQuality.move(w.lblDataQuality.right() + 50, w.tabCriteria.top(), w.cbxDataQuality.width(),
                          w.cbxDataQuality.height());
    const plat::Twips criteriaTop = stripBottom + 300;
    for (plat::Frame& criterion : w.fraCriteria) {
        criterion.move(50, criteriaTop, page.width() - 100, page.height() - criteriaTop - 50);
    }

    const plat::Frame& hetero = w.fraCriteria[0];
    const double half = (hetero.width() - 150) / 2.0;
    w.flxHabitatHetero.move(50, 150, tw(half), hetero.height() - 200);
    w.flxJurisUnitHetero.move(tw(half + 100), 150, tw(half), hetero.height() - 200);

    w.lblPropOccupHint.move(w.lblPropOccupied.left(), w.lblPropOccupied.bottom() + 150,
                            w.lblPropOccupied.width(), 3600);

    const plat::Frame& vulnerability = w.fraCriteria[2];
    w.flxLandUsesVulnerability.move(50, 150, w.flxLandUsesVulnerability.width(),
                                    vulnerability.height() - 200);
    const plat::Frame& functionality = w.fraCriteria[3];
    w.flxFunctionality.move(50, 150, tw(2.0 * functionality.width() / 3.0), tw(functionality.height() / 2.0));
    const plat::Frame& socioEcon = w.fraCriteria[4];
    w.flxSocioEcon.move(50, 150, tw(3.0 * socioEcon.width() / 4.0), tw(2.0 * socioEcon.height() / 3.0));

    for (plat::Grid* view : {&w.flxHabitatHetero, &w.flxJurisUnitHetero, &w.flxLandUsesVulnerability,
                             &w.flxFunctionality, &w.flxSocioEcon}) {
        ResizeGrid(*view, false, 0);
    }
}

void layOutSummaryTablesPage(MainWindowForm& w) {
    const plat::Frame& page = w.fraTabContents[3];
    const plat::Twips W = page.width(), H = page.height();
    // Nine tabs need more than three quarters of a narrow window: the strip then takes the
    // page's width and the check box moves under its right end, above the tables.
    const plat::Twips tabsNeed = w.tabCriteriaSummary.tabsWidth() + kStripSlack;
    const plat::Twips quarterStrip = tw(3.0 * W / 4.0);
    const bool stripWidened = tabsNeed > quarterStrip;
    w.tabCriteriaSummary.move(50, 150, stripWidened ? std::min(W - 150, tabsNeed) : quarterStrip,
                              w.tabCriteriaSummary.height());
    const plat::CheckBox& allow = w.chkAllowSummaryEdit;
    const plat::Twips allowWidth = std::max(allow.width(), captionWidth(allow.caption()) + kIndicatorWidth);
    if (stripWidened) {
        w.chkAllowSummaryEdit.move(w.tabCriteriaSummary.right() - allowWidth,
                                   w.tabCriteriaSummary.bottom() + 25, allowWidth, allow.height());
    } else {
        w.chkAllowSummaryEdit.move(w.tabCriteriaSummary.right() + 100,
                                   tw(w.tabCriteriaSummary.top() + w.tabCriteriaSummary.height() / 4.0),
                                   allowWidth, allow.height());
    }
    const double half = (W - 150) / 2.0;
    for (int i : {0, 2}) w.flxSummary[static_cast<std::size_t>(i)].move(50, 850, tw(half), H - 850 - 50);
    for (int i : {1, 3}) {
        w.flxSummary[static_cast<std::size_t>(i)].move(tw(half + 100), 850, tw(half), H - 850 - 50);
    }
    for (int i = 4; i <= 10; ++i) {
        w.flxSummary[static_cast<std::size_t>(i)].move(50, 850, W - 100, H - 850 - 50);
    }

    for (int i : {2, 3, 4, 5, 6, 7, 8, 9, 10, 0, 1}) {
        ResizeGrid(w.flxSummary[static_cast<std::size_t>(i)], false, 0);
    }
    // The use matrices keep their total and count columns at their fitted width.
    ResizeGrid(w.flxSummary[0], true, 2);
    ResizeGrid(w.flxSummary[1], true, 2);
}

void layOutSummaryGraphsPage(MainWindowForm& w) {
    const plat::Frame& page = w.fraTabContents[4];
    const plat::Twips W = page.width(), H = page.height();
    w.tabGraphSummary.move(50, 150, W - 150, w.tabGraphSummary.height());
    for (int k = 0; k < kSummaryChartsShown; ++k) {
        w.chtSummary[static_cast<std::size_t>(k)].move(50, 850, W - 100, H - 850 - 50);
    }
}

void layOutAggregateScoresPage(MainWindowForm& w) {
    const plat::Frame& page = w.fraTabContents[5];
    const plat::Twips W = page.width(), H = page.height();
    w.fraScoreDisplay.move(50, 50, W - 100, 600);
    plat::OptionButton& normalized = w.optScoreDisplay[0];
    plat::OptionButton& original = w.optScoreDisplay[1];
    normalized.setLeft(50);
    original.setLeft(normalized.right() + 50);
    w.chkShowGraphs.move(tw((w.fraScoreDisplay.width() - 100) / 2.0), 300, w.chkShowGraphs.width(),
                         w.chkShowGraphs.height());
    w.chkShowAggregateScore.move(w.chkShowGraphs.right() + 50, 300, w.chkShowAggregateScore.width(),
                                 w.chkShowAggregateScore.height());

    const plat::Twips top = w.fraScoreDisplay.bottom() + 25;
    for (plat::Grid* table : {&w.flxScoresSort[0], &w.flxScoresSort[1], &w.flxScores[0], &w.flxScores[1]}) {
        table->move(50, top, W - 90, H - top - 25);
        ResizeGrid(*table, false, 0);
    }
    const plat::Grid& scores = w.flxScores[0];
    for (plat::Chart& chart : w.chtScores) chart.move(50, scores.top(), scores.width(), scores.height());
}

// A label beside its number box, centred on the box's text line (a box shows its text in the
// middle, a label at its top).
void placeBeside(plat::Label& label, const plat::TextBox& box, plat::Twips left) {
    label.move(left, box.top() + (box.height() - label.height()) / 2, label.width(), label.height());
}

// Option buttons stacked a line apart: the line of their caption and the room their indicators
// need to stand clear of each other, never less than the designed 220 twips.
plat::Twips optionRowHeight() {
    constexpr plat::Twips kIndicatorRoom = 60;
    return std::max<plat::Twips>(220, plat::TextMetrics::current().lineHeight(plat::Font{}) + kIndicatorRoom);
}

void layOutComplementarityPage(MainWindowForm& w) {
    const plat::Frame& page = w.fraTabContents[6];
    const plat::Twips W = page.width(), H = page.height();
    w.lblTarvel.move(50, 150, w.lblTarvel.width(), w.lblTarvel.height());
    constexpr plat::Twips kSuiteHeight = 3000;
    w.flxKTSuite.move(50, w.lblTarvel.bottom() + 50, tw(2.0 * (W - 150) / 3.0), kSuiteHeight);
    ResizeGrid(w.flxKTSuite, false, 0);

    // The controls right of the suite; their places down the page do not depend on the suite.
    auto placeColumn = [&w](plat::Twips suiteRight) {
        w.cmdComplement.move(suiteRight + 50, 150, 3000, 400);
        const plat::Twips marginTop = w.cmdComplement.bottom() + 100;
        w.txtErrorMargin.move(suiteRight + 2700, marginTop, 400, w.txtErrorMargin.height());
        placeBeside(w.lblErrorMargin, w.txtErrorMargin, suiteRight + 50);
        placeBeside(w.lblPercent, w.txtErrorMargin, suiteRight + 3150);
        w.txtThreatRep.move(suiteRight + 2700, w.txtErrorMargin.bottom() + 50, 400, w.txtThreatRep.height());
        placeBeside(w.lblThreatRep, w.txtThreatRep, suiteRight + 50);
        w.txtCCSRep.move(suiteRight + 2700, w.txtThreatRep.bottom() + 50, 400, w.txtCCSRep.height());
        // Its caption takes two lines beside the box: the label below starts under both.
        placeBeside(w.lblCCSRep, w.txtCCSRep, suiteRight + 50);
        w.lblCompResults.move(w.cmdComplement.left(),
                              std::max(w.txtCCSRep.bottom(), w.lblCCSRep.bottom()) + 100,
                              w.lblCompResults.width(), w.lblCompResults.height());
        const plat::Twips step = optionRowHeight();
        for (int i = 0; i < 4; ++i) {
            plat::OptionButton& option = w.optCompResults[static_cast<std::size_t>(i)];
            option.move(w.lblCompResults.left(), w.lblCompResults.bottom() + step * i + 30, option.width(),
                        step);
        }
        w.cmdExportResults.move(suiteRight + 50, w.optCompResults[3].bottom() + 100, 3000, 400);
    };
    placeColumn(w.flxKTSuite.right());
    // The results start below both the suite and the column beside it.
    if (w.cmdExportResults.bottom() > w.flxKTSuite.bottom()) {
        w.flxKTSuite.setHeight(w.cmdExportResults.bottom() - w.flxKTSuite.top());
        ResizeGrid(w.flxKTSuite, false, 0);
        placeColumn(w.flxKTSuite.right());
    }

    const plat::Twips resultsTop = w.flxKTSuite.bottom() + 25;
    for (plat::Grid& results : w.flxCompResults) {
        results.move(50, resultsTop, W - 110, H - w.flxKTSuite.bottom() - 75);
        results.autoSize(kLabelCol, results.cols() - 1);
    }
}

}  // namespace

void ArrangeFrameContents(plat::Grid& table, plat::Label& addLabel, plat::TextBox& countBox,
                          plat::Label& addedLabel, plat::CommandButton& updateButton,
                          plat::CommandButton& removeButton, plat::TextBox& removeIndexBox,
                          plat::CommandButton& upButton, plat::CommandButton& downButton, float columnLeft,
                          float /*rowStep*/, float topOffset) {
    // A failure leaves the rest of this panel where it was; the layout goes on with the next one.
    try {
        const plat::Control* frame = table.container();
        if (!frame) return;
        const plat::Twips t = tw(topOffset);
        table.move(50, t + 150, frame->width() - 2000 - 300, frame->height() - 200 - t);

        // Captions wider than the column (in a font other than the one the panel was drawn for)
        // move the column left into the free gap beside the table, and widen its buttons.
        const plat::Twips addedText = captionWidth(addedLabel.caption(), addedLabel.font());
        const plat::Twips rowOver =
            tw(columnLeft) + addLabel.width() + 600 + addedText - (frame->width() - kFrameEdge);
        const plat::Twips buttonOver =
            std::max(captionWidth(updateButton.caption()), captionWidth(removeButton.caption())) +
            kButtonMargin - 2000;
        const plat::Twips give = std::clamp(std::max(rowOver, buttonOver), 0, kPanelGive);
        const plat::Twips c = tw(columnLeft) - give;
        const plat::Twips buttonWidth = 2000 + std::clamp(buttonOver, 0, give);

        addLabel.move(c, 400, addLabel.width(), 200);
        countBox.move(addLabel.right() + 100, addLabel.top() - 100, 400, 300);
        addedLabel.move(countBox.right() + 100, addLabel.top(), std::max(addedLabel.width(), addedText), 200);

        updateButton.move(c, addedLabel.bottom() + 100, buttonWidth, 400);
        removeButton.move(c, updateButton.bottom() + 100, buttonWidth, 400);
        removeIndexBox.move(c + 800 + (buttonWidth - 2000) / 2, removeButton.bottom() + 50, 400, 300);

        // The pair stands centred under the index box with a 50-twip gap.
        const plat::Twips moveTop = removeIndexBox.bottom() + 200;
        downButton.move(removeIndexBox.left() + 225, moveTop, 400, 400);
        upButton.move(downButton.left() - 50 - 400, moveTop, 400, 400);
    } catch (const plat::AppError&) {
        // A control that cannot be placed; anything else (out of memory) is no layout matter.
    }
}

void ArrangeHRFrameContents(plat::Grid& table, plat::Label& addLabel, plat::TextBox& countBox,
                            plat::Label& addedLabel, plat::CommandButton& updateButton,
                            plat::CommandButton& removeButton, plat::TextBox& removeIndexBox, float top) {
    reportErrors("GeneralUtilities.ArrangeHRFrameContents", [&] {
        const plat::Control* frame = table.container();
        if (!frame) plat::raiseSubscript();
        const plat::Twips t = tw(top);
        table.move(50, t, 2000, frame->height() - t - 50);

        addLabel.move(2200, t, addLabel.width(), 200);
        countBox.move(addLabel.right() + 100, addLabel.top() - 100, 400, 300);
        // Nothing stands right of this panel: its caption and buttons grow to their texts.
        addedLabel.move(countBox.right() + 100, addLabel.top(),
                        std::max(addedLabel.width(), captionWidth(addedLabel.caption(), addedLabel.font())),
                        200);
        const plat::Twips buttonWidth = std::max<plat::Twips>(
            2000, std::max(captionWidth(updateButton.caption()), captionWidth(removeButton.caption())) +
                      kButtonMargin);

        updateButton.move(2200, addedLabel.bottom() + 100, buttonWidth, 400);
        removeButton.move(2200, updateButton.bottom() + 200, buttonWidth, 400);
        removeIndexBox.move(3000, removeButton.bottom() + 50, 400, 300);
    });
}

void layOutShownPage(MainWindowForm& w, int page) {
    reportErrors("Quarnel.LayOutShownPage", [&] {
        if (w.window.windowState() == plat::WindowState::Minimized) return;
        switch (page) {
            case MainPage::CandidateSpecies:
                layOutCandidateSpeciesPage(w);
                break;
            case MainPage::ParameterSpecifications:
                layOutParameterPage(w);
                break;
            case MainPage::SelectionCriteria:
                layOutSelectionCriteriaPage(w);
                break;
            case MainPage::SummaryTables:
                layOutSummaryTablesPage(w);
                break;
            case MainPage::SummaryGraphs:
                layOutSummaryGraphsPage(w);
                break;
            case MainPage::AggregateScores:
                layOutAggregateScoresPage(w);
                break;
            case MainPage::Complementarity:
                layOutComplementarityPage(w);
                break;
            default:
                break;
        }
    });
}

void refitTablesOnScrollBarChange(MainWindowForm& w) {
    // The page is laid out again as showing it lays it out; a table not shown is fitted when its
    // page is shown. The selection tables are not fitted to the width and need nothing.
    auto watch = [&w](plat::Grid& table) {
        table.onScrollBarChange = [&w, &table] {
            if (table.shownOnScreen()) layOutShownPage(w, w.mCurrentMainTab);
        };
    };
    for (plat::Grid* table :
         {&w.flxCandidateSpecies, &w.flxHabitatTypes, &w.flxJurisUnits, &w.flxLandUses, &w.flxFunctions,
          &w.flxBins, &w.flxHabitatHetero, &w.flxJurisUnitHetero, &w.flxLandUsesVulnerability,
          &w.flxFunctionality, &w.flxSocioEcon, &w.flxScoresSort[0], &w.flxScoresSort[1], &w.flxScores[0],
          &w.flxScores[1], &w.flxKTSuite}) {
        watch(*table);
    }
    for (plat::Grid& table : w.flxSummary) watch(table);
}

void MainWindowForm::ResizeForm() {
    reportErrors("Quarnel.ResizeForm", [&] {
        switch (window.windowState()) {
            case plat::WindowState::Minimized:
                return;
            case plat::WindowState::Normal:
                // Each size change lays the window out again before this pass goes on.
                window.setLeft(kNormalLeft);
                window.setTop(kNormalTop);
                if (window.height() < kMinHeight) window.setHeight(kMinHeight);
                if (window.width() < kMinWidth) window.setWidth(kMinWidth);
                break;
            case plat::WindowState::Maximized:
                break;
        }

        const plat::Twips W = window.width(), H = window.height();
        tabQuarnel.move(0, 0, W - 150, H - 700);
        for (plat::Frame& page : fraTabContents) page.move(50, 300, W - 250, H - 300 - 750);

        layOutCandidateSpeciesPage(*this);
        layOutParameterPage(*this);
        layOutSelectionCriteriaPage(*this);
        layOutSummaryTablesPage(*this);
        layOutSummaryGraphsPage(*this);
        layOutAggregateScoresPage(*this);
        layOutComplementarityPage(*this);
    });
}

}  // namespace quarnel
