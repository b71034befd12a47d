// A window model bound to real widgets on the offscreen platform, with a scripted system.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <QWidget>

#include <memory>
#include <ostream>

#include "platform/controls.h"
#include "platform/headless.h"
#include "platform/qt/binder.h"
#include "platform/qt/conversions.h"

// Readable QString values in failure messages.
inline void PrintTo(const QString& s, std::ostream* os) {
    *os << '"' << s.toStdString() << '"';
}

namespace plat::qt::test {

// Lets queued refreshes and deferred actions run.
inline void flush() {
    for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
}

class BoundWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Pixel positions below are at the offscreen platform's 96 dots per inch.
        ASSERT_DOUBLE_EQ(logicalDpi(), 96.0);
        window.move(0, 0, 9000, 6000);
    }
    // The binder goes first: it detaches from the models the derived fixtures own.
    void TearDown() override {
        binder.reset();
        flush();
    }

    // Binds the window and every control declared so far, then shows it.
    QWidget* showWindow() {
        binder = std::make_unique<Binder>(sys);
        top = binder->bind(window);
        window.show();
        flush();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(top));
        return top;
    }
    template <class W = QWidget>
    W* widgetOf(const Control& c) const {
        return dynamic_cast<W*>(binder->widget(c));
    }
    void activate() {
        top->activateWindow();
        QApplication::setActiveWindow(top);
        ASSERT_TRUE(QTest::qWaitForWindowActive(top));
    }

    HeadlessSystem sys;
    Window window{"frmTest"};
    std::unique_ptr<Binder> binder;
    QWidget* top = nullptr;
};

}  // namespace plat::qt::test
