// The close box of the real main window: a close event on its top-level widget asks the save
// question of Project > Exit while the project has unsaved changes.
#include <QCloseEvent>
#include <QFile>

#include <string>

#include "gui/program_on_screen.h"

namespace quarnel::e2e {
namespace {

class CloseBoxTest : public ProgramOnScreenTest {
protected:
    // A close box that is obeyed ends the program.
    CloseBoxTest() { programMayEnd = true; }

    // What the window manager sends for the title-bar button and Alt+F4; true when it was accepted.
    bool sendClose() {
        QCloseEvent close;
        QApplication::sendEvent(top, &close);
        settle();
        return close.isAccepted();
    }
};

TEST_F(CloseBoxTest, UnsavedChangesAreOfferedForSavingBeforeTheWindowCloses) {
    frmQuarnel& w = f();
    sys.dispatch([&] {
        w.txtTotalSpecies.userSetText("1");
        w.cmdUpdateSpecies.userClick();
        w.flxCandidateSpecies.setText(1, 1, "Pine marten");
    });
    ASSERT_TRUE(w.mProjectChanged);

    // Yes, then Cancel in the save dialog: the window stays with the project as it was.
    sys.boxes.expectQuestion("Save Project", kExitQuestion, true);
    sys.boxes.expectSaveFile("");
    sendClose();
    EXPECT_EQ(sys.boxes.pending(), 0u);
    EXPECT_TRUE(top->isVisible());
    EXPECT_TRUE(w.window.loaded());
    EXPECT_EQ(terminations, 0);
    EXPECT_EQ(w.flxCandidateSpecies.text(1, 1), "Pine marten");

    // Yes and a file: saved, then the program ends.
    const std::string project = plat::qt::utf8(dir.filePath(QStringLiteral("closing.qrl")));
    sys.boxes.expectQuestion("Save Project", kExitQuestion, true);
    sys.boxes.expectSaveFile(project);
    sendClose();
    EXPECT_EQ(sys.boxes.pending(), 0u);
    ASSERT_TRUE(QFile::exists(plat::qt::qstr(project)));
    QFile file(plat::qt::qstr(project));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(file.readAll().contains("Common Name = Pine marten\r\n"));
    EXPECT_FALSE(top->isVisible());
    EXPECT_FALSE(w.window.loaded());
    EXPECT_EQ(terminations, 1);
}

TEST_F(CloseBoxTest, WithoutChangesTheWindowClosesAtOnce) {
    ASSERT_FALSE(f().mProjectChanged);
    sendClose();
    EXPECT_TRUE(sys.boxes.shown().empty());
    EXPECT_FALSE(top->isVisible());
    EXPECT_EQ(terminations, 1);
}

}  // namespace
}  // namespace quarnel::e2e
