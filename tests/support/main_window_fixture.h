// A loaded main window on the headless platform, for tests that drive the program through its
// controls. Every box the program shows must have been scripted, and none may be left over.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/main_window.h"
#include "form/project_state.h"
#include "platform/headless.h"

namespace quarnel::testing {

class MainWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        f = std::make_unique<frmQuarnel>(sys, g);
        f->window.show();
    }

    void TearDown() override {
        for (const std::string& failure : sys.dialogs.failures()) ADD_FAILURE() << failure;
        EXPECT_TRUE(sys.dialogs.allAnswered()) << sys.dialogs.pending() << " scripted boxes were not shown";
        EXPECT_FALSE(sys.terminated()) << sys.fatalDescription();
    }

    plat::ScriptedDialogs& dialogs() { return sys.dialogs; }

    plat::HeadlessSystem sys;
    ProjectState g;
    std::unique_ptr<frmQuarnel> f;
};

}  // namespace quarnel::testing
