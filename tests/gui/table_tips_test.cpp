// The tooltips of the real tables as the pointer moves over them: each table's handler sets the
// tip of the cell it enters once, keeps it while the pointer stays, and sets it again in another
// table of its set.
#include <string>

#include "gui/program_on_screen.h"

namespace quarnel::e2e {
namespace {

class TableTipsTest : public ProgramOnScreenTest {
protected:
    void SetUp() override {
        ProgramOnScreenTest::SetUp();
        open("filled_project.qrl");
        ASSERT_EQ(f().g.gNumSpecies, 3);
    }

    // The pointer moved onto cell (r, c) of the table on screen; the table's tooltip after it.
    std::string hover(plat::Grid& g, int r, int c, QPoint offset = {}) {
        plat::qt::GridWidget* w = p().grid(g);
        if (!w) return "<no widget>";
        EXPECT_TRUE(w->isVisible()) << g.name() << " is not on screen";
        const QRect cell = w->cellRect(r, c);
        EXPECT_FALSE(cell.isEmpty()) << g.name() << " (" << r << ", " << c << ") is not shown";
        QTest::mouseMove(w->viewport(), cell.center() + offset);
        settle();
        return g.toolTipText();
    }
    // The tip stays while the pointer moves within the cell: set by hand, it is not written over.
    void expectKeptWithinTheCell(plat::Grid& g, int r, int c) {
        g.setToolTipText("set by hand");
        EXPECT_EQ(hover(g, r, c, QPoint(1, 1)), "set by hand") << g.name() << " (" << r << ", " << c << ")";
    }
};

TEST_F(TableTipsTest, EntryAndSummaryTablesTipTheirCellsOnce) {
    EXPECT_EQ(hover(f().flxCandidateSpecies, 0, 1), "Common name of the candidate species");
    expectKeptWithinTheCell(f().flxCandidateSpecies, 0, 1);
    EXPECT_EQ(hover(f().flxCandidateSpecies, 1, 1), "");
    EXPECT_EQ(hover(f().flxCandidateSpecies, 0, 1), "Common name of the candidate species");

    p().tab(f().tabQuarnel, "Summary Tables");
    EXPECT_EQ(hover(f().HabitatHeterogeneitySummary, 0, 2), "Wetland");
    expectKeptWithinTheCell(f().HabitatHeterogeneitySummary, 0, 2);
    // The other table of the set gets its own tip over the same column.
    EXPECT_EQ(hover(f().ManagZonesHeterogeneitySummary, 0, 2), "South");
    EXPECT_EQ(hover(f().HabitatHeterogeneitySummary, 0, 2), "Wetland");
}

TEST_F(TableTipsTest, ScoreResultAndSuiteTablesTipTheirColumns) {
    // The project lacks a connectivity value: the score tables keep their headers and names.
    sys.boxes.expectMessage("Invalid value",
                            "Enter a connectivity value for each species before proceeding.");
    p().tab(f().tabQuarnel, "Aggregate Scores");
    EXPECT_EQ(hover(f().SortedNormalizedScores, 0, 1), "Candidate species aggregate score rank");
    expectKeptWithinTheCell(f().SortedNormalizedScores, 0, 1);
    EXPECT_EQ(hover(f().SortedNormalizedScores, 1, 1), "");

    p().tab(f().tabQuarnel, "Complementarity");
    EXPECT_EQ(hover(f().flxKTSuite, 0, 1), "Tarvel name");
    expectKeptWithinTheCell(f().flxKTSuite, 0, 1);
    EXPECT_EQ(hover(f().OverallComplementarity, 0, 2), "Recalculated aggregate score");
    expectKeptWithinTheCell(f().OverallComplementarity, 0, 2);
}

}  // namespace
}  // namespace quarnel::e2e
