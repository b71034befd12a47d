// The tooltips of the real tables as the pointer moves over them: each table's handler sets the
// tip of the cell it enters once, keeps it while the pointer stays, and sets it again in another
// table of its set.
#include <QTemporaryDir>

#include <memory>
#include <string>

#include "app/program.h"
#include "gui/e2e_support.h"

namespace quarnel::e2e {
namespace {

using plat::qt::utf8;

class TableTipsTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        savedConfigHome = qgetenv("XDG_CONFIG_HOME");
        qputenv("XDG_CONFIG_HOME", dir.filePath(QStringLiteral("config")).toUtf8());
        sys.programFolder = utf8(dir.path());
        program.onWindowCreated = [this](plat::Window& window) { binder->bind(window); };
        sys.dispatch([&] { program.showMainWindow(); });
        settle();
        QWidget* top = binder->widget(program.mainWindow()->window);
        ASSERT_NE(top, nullptr);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(top));
        person = std::make_unique<Person>(*binder, f());
        person->activate();
        sys.boxes.expectOpenFile(std::string(QUARNEL_TEST_DATA) + "/projects/filled_project.qrl");
        sys.dispatch([&] { f().mnuOpenProject->userClick(); });
        settle();
        ASSERT_EQ(f().g.gNumSpecies, 3);
    }
    void TearDown() override {
        for (const std::string& failure : sys.boxes.failures()) ADD_FAILURE() << failure;
        EXPECT_EQ(sys.boxes.pending(), 0u) << "boxes that were expected but never shown";
        EXPECT_FALSE(sys.terminated()) << "fatal report: " << sys.fatalDescription();
        person.reset();
        binder.reset();
        settle();
        if (savedConfigHome.isNull()) {
            qunsetenv("XDG_CONFIG_HOME");
        } else {
            qputenv("XDG_CONFIG_HOME", savedConfigHome);
        }
    }

    frmQuarnel& f() { return *program.mainWindow(); }

    // The pointer moved onto cell (r, c) of the table on screen; the table's tooltip after it.
    std::string hover(plat::Grid& g, int r, int c, QPoint offset = {}) {
        plat::qt::GridWidget* w = person->grid(g);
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

    QTemporaryDir dir;
    QByteArray savedConfigHome;
    PersonsSystem sys;
    Program program{sys};
    std::unique_ptr<plat::qt::Binder> binder = std::make_unique<plat::qt::Binder>(sys);
    std::unique_ptr<Person> person;
};

TEST_F(TableTipsTest, EntryAndSummaryTablesTipTheirCellsOnce) {
    EXPECT_EQ(hover(f().flxCandidateSpecies, 0, 1), "Common name of the candidate species");
    expectKeptWithinTheCell(f().flxCandidateSpecies, 0, 1);
    EXPECT_EQ(hover(f().flxCandidateSpecies, 1, 1), "");
    EXPECT_EQ(hover(f().flxCandidateSpecies, 0, 1), "Common name of the candidate species");

    person->tab(f().tabQuarnel, "Summary Tables");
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
    person->tab(f().tabQuarnel, "Aggregate Scores");
    EXPECT_EQ(hover(f().SortedNormalizedScores, 0, 1), "Candidate species aggregate score rank");
    expectKeptWithinTheCell(f().SortedNormalizedScores, 0, 1);
    EXPECT_EQ(hover(f().SortedNormalizedScores, 1, 1), "");

    person->tab(f().tabQuarnel, "Complementarity");
    EXPECT_EQ(hover(f().flxKTSuite, 0, 1), "Tarvel name");
    expectKeptWithinTheCell(f().flxKTSuite, 0, 1);
    EXPECT_EQ(hover(f().OverallComplementarity, 0, 2), "Recalculated aggregate score");
    expectKeptWithinTheCell(f().OverallComplementarity, 0, 2);
}

}  // namespace
}  // namespace quarnel::e2e
