// The real program on the offscreen screen: its main window shown and in front, the boxes answered
// on screen, a person's hands on its widgets, and the real font's measurements.
#pragma once

#include <QTemporaryDir>

#include <memory>
#include <string>

#include "app/program.h"
#include "app/splash_window.h"
#include "gui/e2e_support.h"

namespace quarnel::e2e {

inline const std::string kProjects = std::string(QUARNEL_TEST_DATA) + "/projects/";

constexpr const char* kExitQuestion = "Would you like to save the current project before exiting?";

class ProgramOnScreenTest : public ::testing::Test {
protected:
    void SetUp() override {
        prepareProgram();
        if (HasFatalFailure()) return;
        showMainWindow();
    }
    void TearDown() override {
        for (const std::string& failure : sys.boxes.failures()) ADD_FAILURE() << failure;
        EXPECT_EQ(sys.boxes.pending(), 0u) << "boxes that were expected but never shown";
        EXPECT_FALSE(sys.terminated()) << "fatal report: " << sys.fatalDescription();
        if (!programMayEnd) {
            EXPECT_EQ(terminations, 0) << "the program ended";
        }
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

    // All but a window: the settings and the program's folder in the test's own, the real font, and
    // every window the program creates bound as the executable binds it (the splash frameless and
    // centred). A test that starts the program itself calls this alone from its SetUp.
    void prepareProgram() {
        ASSERT_TRUE(dir.isValid());
        // The Qt file dialog keeps its history in the user's settings: keep them in the test's folder.
        savedConfigHome = qgetenv("XDG_CONFIG_HOME");
        qputenv("XDG_CONFIG_HOME", dir.filePath(QStringLiteral("config")).toUtf8());
        // The file dialog first opens in the program's folder: here the test's own.
        sys.programFolder = plat::qt::utf8(dir.path());
        plat::TextMetrics::setCurrent(&metrics);
        program.onWindowCreated = [this](plat::Window& window) {
            plat::qt::WindowOptions options;
            if (program.splash() && &window == &program.splash()->window) {
                options.frameless = true;
                options.centred = true;
            }
            binder->bind(window, options);
        };
        sys.onTerminate = [this] { ++terminations; };
    }
    // The main window as the splash leaves it, exposed and in front, with a person at it.
    void showMainWindow() {
        sys.dispatch([&] { program.showMainWindow(); });
        settle();
        person = std::make_unique<Person>(*binder, f());
        top = person->top();
        ASSERT_NE(top, nullptr);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(top));
        person->activate();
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
    // After the program: it lets go of the windows before they are destroyed.
    std::unique_ptr<plat::qt::Binder> binder = std::make_unique<plat::qt::Binder>(sys);
    std::unique_ptr<Person> person;
    // The main window's top-level widget once it is shown.
    QWidget* top = nullptr;
    // Times the program ended; without programMayEnd, a test fails when it did.
    int terminations = 0;
    bool programMayEnd = false;
};

}  // namespace quarnel::e2e
