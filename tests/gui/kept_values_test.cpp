// The real program on real widgets keeps the values as the user left them and shows only what it
// holds: the score charts follow the score tables, and showing a species changes nothing.
#include <QImage>

#include <string>

#include "gui/program_on_screen.h"

namespace quarnel::e2e {
namespace {

class KeptValuesTest : public ProgramOnScreenTest {
protected:
    // Pixels of one colour in what the widget of a control paints.
    int pixelsOf(const plat::Control& c, QRgb colour) {
        QWidget* w = p().widget(c);
        if (!w) return 0;
        const QImage image = w->grab().toImage().convertToFormat(QImage::Format_RGB32);
        int n = 0;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x)
                n += (image.pixel(x, y) & 0xFFFFFF) == (colour & 0xFFFFFF);
        }
        return n;
    }
};

TEST_F(KeptValuesTest, AScoreChartShowsNoScoresAfterARunThatFoundAValueMissing) {
    frmQuarnel& w = f();
    open("filled_project.qrl");
    // The third species lacks only its connectivity.
    p().tab(w.tabQuarnel, "Selection Criteria");
    p().pick(w.cbxSpeciesName, w.flxCandidateSpecies.text(3, 1));
    p().tab(w.tabCriteria, "Area");
    p().pick(w.cbxConnectivity, "Y");
    p().tab(w.tabQuarnel, "Aggregate Scores");
    ASSERT_TRUE(w.g.gScoresCalculated);
    p().tick(w.chkShowGraphs);
    ASSERT_TRUE(p().widget(w.NormalizedScoresChart)->isVisible());
    // The heterogeneity bars; the legend's swatch alone is a small square.
    const QRgb heterogeneity = qRgb(75, 200, 200);
    const int withScores = pixelsOf(w.NormalizedScoresChart, heterogeneity);
    EXPECT_GT(withScores, 2000);

    // The connectivity taken back: the next run finds it missing and empties the score tables.
    p().tab(w.tabQuarnel, "Selection Criteria");
    p().tab(w.tabCriteria, "Area");
    p().pick(w.cbxConnectivity, "N/A");
    sys.boxes.expectMessage("Invalid value",
                            "Enter a connectivity value for each species before proceeding.");
    p().tab(w.tabQuarnel, "Aggregate Scores");
    EXPECT_FALSE(w.g.gScoresCalculated);
    ASSERT_TRUE(p().widget(w.NormalizedScoresChart)->isVisible());
    const int withoutScores = pixelsOf(w.NormalizedScoresChart, heterogeneity);
    EXPECT_LT(withoutScores, 400) << "bars of the earlier run are still drawn";
    EXPECT_GT(withoutScores, 0) << "the legend keeps its swatch";
    for (const plat::Chart* chart :
         {&w.NormalizedScoresChart, &w.NormalizedCriterionScoresChart, &w.OriginalScoresChart}) {
        for (int k = 1; k <= chart->seriesCount(); ++k) EXPECT_FALSE(chart->value(0, k).has_value());
    }
}

// The first species is shown as soon as the file is read: its boxes show what it holds, and no
// range check puts up a box of its own or changes a value.
TEST_F(KeptValuesTest, OpeningAProjectWhoseFirstSpeciesHoldsTextShowsOnlyTheOpenMessage) {
    frmQuarnel& w = f();
    open("unreadable_first_species_project.qrl", "Open Project");
    ASSERT_EQ(sys.boxes.pending(), 0u);
    ASSERT_EQ(sys.boxes.shown().size(), 2u) << "the file dialog and the one message";

    p().tab(w.tabQuarnel, "Selection Criteria");
    p().tab(w.tabCriteria, "Area");
    EXPECT_EQ(p().widget<QLineEdit>(w.txtPropOccupied)->text(), QStringLiteral("abc"));
    EXPECT_EQ(p().widget<QLineEdit>(w.txtContinuousHR)->text(), QStringLiteral("12 km2"));
    p().tab(w.tabCriteria, "Vulnerability");
    EXPECT_EQ(p().widget<QLineEdit>(w.txtCCS)->text(), QStringLiteral("high"));
    // Leaving Candidate Species shows the species again.
    p().tab(w.tabQuarnel, "Candidate Species");
    p().tab(w.tabQuarnel, "Selection Criteria");
    EXPECT_EQ(sys.boxes.shown().size(), 2u);
    EXPECT_EQ(w.AreaSummary.text(1, 4), "abc");
    EXPECT_EQ(w.VulnerabilitySummary.text(1, 1), "high");
    EXPECT_FALSE(w.mProjectChanged);
}

}  // namespace
}  // namespace quarnel::e2e
