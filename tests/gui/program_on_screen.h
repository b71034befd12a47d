// The real program on the offscreen screen: its main window shown and in front, the boxes answered
// on screen, a person's hands on its widgets, and the real font's measurements.
#pragma once

#include <QTemporaryDir>

#include <memory>
#include <string>

#include "app/program.h"
#include "gui/e2e_support.h"

namespace quarnel::e2e {

inline const std::string kProjects = std::string(QUARNEL_TEST_DATA) + "/projects/";

class ProgramOnScreenTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        // The Qt file dialog keeps its history in the user's settings: keep them in the test's folder.
        savedConfigHome = qgetenv("XDG_CONFIG_HOME");
        qputenv("XDG_CONFIG_HOME", dir.filePath(QStringLiteral("config")).toUtf8());
        sys.programFolder = plat::qt::utf8(dir.path());
        plat::TextMetrics::setCurrent(&metrics);
        program.onWindowCreated = [this](plat::Window& window) { binder->bind(window); };
        sys.dispatch([&] { program.showMainWindow(); });
        settle();
        person = std::make_unique<Person>(*binder, f());
        QWidget* top = person->top();
        ASSERT_NE(top, nullptr);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(top));
        person->activate();
    }
    void TearDown() override {
        for (const std::string& failure : sys.boxes.failures()) ADD_FAILURE() << failure;
        EXPECT_EQ(sys.boxes.pending(), 0u) << "boxes that were expected but never shown";
        EXPECT_FALSE(sys.terminated()) << "fatal report: " << sys.fatalDescription();
        person.reset();
        binder.reset();
        settle();
        plat::TextMetrics::setCurrent(nullptr);
        if (savedConfigHome.isNull()) {
            qunsetenv("XDG_CONFIG_HOME");
        } else {
            qputenv("XDG_CONFIG_HOME", savedConfigHome);
        }
    }

    frmQuarnel& f() { return *program.mainWindow(); }
    Person& p() { return *person; }

    // Project > Open of a file of the test data, through the menu and the file dialog, and the message
    // that follows it when one does.
    void open(const std::string& name, const char* thenMessage = nullptr) {
        sys.boxes.expectOpenFile(kProjects + name);
        if (thenMessage) sys.boxes.expectMessage(thenMessage);
        p().menu("Project", "Open");
    }

    QTemporaryDir dir;
    QByteArray savedConfigHome;
    plat::qt::QtTextMetrics metrics;
    PersonsSystem sys;
    Program program{sys};
    std::unique_ptr<plat::qt::Binder> binder = std::make_unique<plat::qt::Binder>(sys);
    std::unique_ptr<Person> person;
};

}  // namespace quarnel::e2e
