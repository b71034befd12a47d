/*
 * Drives the splash window on a headless platform from start-up to the point where the main window
 * takes over. The checks follow that path: what Main shows, where captions and logo land, how the
 * window's size follows its picture, and which events end the splash. Simulated input such as
 * elapse, userClick and userKey starts a hand-over, and the results are read back from the
 * controls. The sys.pendingEvents hook runs in the middle of a hand-over, so a test can inspect or
 * disturb the state there.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "app/main_window.h"
#include "app/program.h"
#include "app/splash_window.h"
#include "platform/headless.h"

namespace quarnel {
namespace {

class SplashTest : public ::testing::Test {
protected:
    // Must stay above program: members are built in order of declaration, and program is
    // constructed from sys.
    plat::HeadlessSystem sys;
    Program program{sys};
};

TEST_F(SplashTest, MainShowsTheSplashWithItsTimerRunning) {
    program.Main();
    ASSERT_NE(program.splash(), nullptr);
    frmSplash& splash = *program.splash();
    EXPECT_TRUE(splash.window.loaded());
    EXPECT_TRUE(splash.window.visible());
    EXPECT_EQ(splash.SplashTimer.interval(), 5000);
    EXPECT_TRUE(splash.SplashTimer.timerEnabled());
    EXPECT_FALSE(splash.layingOut());
    EXPECT_EQ(program.mainWindow(), nullptr);
    EXPECT_EQ(splash.lblMarrowfen.caption(), "Marrowfen");
    EXPECT_EQ(splash.lblQRLSoftware.caption(), "Quarnel Software");
    EXPECT_EQ(splash.lblVersion.caption(), "Version 2.0");
}

TEST_F(SplashTest, MainCalledTwiceKeepsOneSplash) {
    program.Main();
    frmSplash* first = program.splash();
    program.Main();
    EXPECT_EQ(program.splash(), first);
}

TEST_F(SplashTest, LabelsAndLogoArePlacedFromTheWindowSize) {
    program.Main();
    frmSplash& s = *program.splash();
    // The expected places are computed from the actual sizes, because caption widths depend on the
    // font metrics. A caption 3000 wide in a window 10000 wide is centred at (10000 - 3000) / 2 =
    // 3500.
    const plat::Twips w = s.window.width(), h = s.window.height();
    EXPECT_EQ(s.picZMVLogo.left(), 100);
    EXPECT_EQ(s.picZMVLogo.top(), h - s.picZMVLogo.height() - 150);
    EXPECT_EQ(s.lblMarrowfen.left(), w - s.lblMarrowfen.width() - 200);
    EXPECT_EQ(s.lblMarrowfen.top(), h - s.lblMarrowfen.height() - 200);
    EXPECT_EQ(s.lblQRLSoftware.left(), (w - s.lblQRLSoftware.width()) / 2);
    EXPECT_EQ(s.lblQRLSoftware.top(), 400);
    EXPECT_EQ(s.lblVersion.left(), (w - s.lblVersion.width()) / 2);
    EXPECT_EQ(s.lblVersion.top(), 400 + s.lblQRLSoftware.height() + 200);
    EXPECT_GT(s.lblQRLSoftware.width(), s.lblVersion.width());
}

// Relative luminance and contrast ratio as the accessibility guidelines reckon them.
double luminance(std::uint32_t rgb) {
    // Turns one 0-255 channel into linear light. The three weights below add up to 1, so white
    // gives 1 and black gives 0.
    auto channel = [](std::uint32_t v) {
        const double c = v / 255.0;
        return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    // Shifts bind tighter than &, so this reads (rgb >> 16) & 0xFF. The colour is packed as
    // 0xRRGGBB.
    return 0.2126 * channel(rgb >> 16 & 0xFF) + 0.7152 * channel(rgb >> 8 & 0xFF) +
           0.0722 * channel(rgb & 0xFF);
}
double contrast(double a, double b) {
    return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

// Each caption reads clearly against every part of the picture behind it.
TEST_F(SplashTest, CaptionsStandOutFromThePictureBehindThem) {
    program.Main();
    frmSplash& s = *program.splash();
    const plat::Picture& picture = s.imgSplash.picture();
    // Without pixels the loops below would compare nothing, and worst would keep its huge start
    // value and pass.
    ASSERT_FALSE(picture.empty());
    for (const plat::Label* label : {&s.lblMarrowfen, &s.lblQRLSoftware, &s.lblVersion}) {
        ASSERT_TRUE(label->foreColor().has_value()) << label->name();
        const plat::Rgb ink = *label->foreColor();
        const double inkLuminance = luminance(static_cast<std::uint32_t>(ink.r << 16 | ink.g << 8 | ink.b));
        // The picture fills the window from its corner, 15 twips a pixel.
        double worst = 1e9;
        // The worst pixel decides, not an average. Integer division maps twips to pixels: a label
        // from 400 to 700 covers rows 26 to 45.
        for (int y = label->top() / 15; y < label->bottom() / 15; ++y) {
            for (int x = label->left() / 15; x < label->right() / 15; ++x) {
                if (x < 0 || y < 0 || x >= picture.width || y >= picture.height) continue;
                worst = std::min(worst, contrast(inkLuminance, luminance(picture.at(x, y))));
            }
        }
        EXPECT_GE(worst, 3.0) << label->name();
    }
}

struct PictureSizeCase {
    plat::Twips pictureWidth, pictureHeight, windowWidth, windowHeight;
};

class SplashSizeTest : public ::testing::TestWithParam<PictureSizeCase> {};

TEST_P(SplashSizeTest, WindowFollowsThePictureAboveTheMinimum) {
    plat::HeadlessSystem sys;
    Program program(sys);
    // Built directly and not through Main, so that the picture's size can be set before show,
    // after which the window's size is read.
    frmSplash splash(program);
    splash.imgSplash.setWidth(GetParam().pictureWidth);
    splash.imgSplash.setHeight(GetParam().pictureHeight);
    splash.window.show();
    EXPECT_EQ(splash.window.width(), GetParam().windowWidth);
    EXPECT_EQ(splash.window.height(), GetParam().windowHeight);
    EXPECT_EQ(splash.imgSplash.width(), GetParam().pictureWidth);
}

// Width and height each lose 100 only above 10000 and 6000, so one twip more than the minimum
// gives 9901, less than the minimum itself. A smaller picture leaves the window at 10000 x 6000.
INSTANTIATE_TEST_SUITE_P(Sizes, SplashSizeTest,
                         ::testing::Values(PictureSizeCase{10000, 6000, 10000, 6000},
                                           PictureSizeCase{10001, 6001, 9901, 5901},
                                           PictureSizeCase{12000, 8000, 11900, 7900},
                                           PictureSizeCase{5000, 3000, 10000, 6000}));

TEST(SplashPicture, OwnPictureMakesTheWindowAHundredTwipsSmaller) {
    plat::HeadlessSystem sys;
    Program program(sys);
    program.Main();
    frmSplash& s = *program.splash();
    // Makes sure the picture is in the range where the 100 twips come off; at 10000 or below the
    // next check would not apply.
    ASSERT_GT(s.imgSplash.width(), 10000);
    EXPECT_EQ(s.window.width(), s.imgSplash.width() - 100);
    EXPECT_EQ(s.window.height(), s.imgSplash.height() - 100);
}

// Two different keys are tried, to show that the hand-over does not depend on which one is
// pressed.
enum class Trigger { Timer, Click, Key, OtherKey };

class HandOverTest : public ::testing::TestWithParam<Trigger> {};

TEST_P(HandOverTest, EachTriggerShowsTheMainWindowAndUnloadsTheSplash) {
    plat::HeadlessSystem sys;
    Program program(sys);
    program.Main();
    frmSplash& s = *program.splash();
    int pumped = 0;
    // A failed ASSERT in here leaves only the lambda and not the test, so the main window is
    // checked again after the switch.
    sys.pendingEvents = [&] {
        ++pumped;
        // The main window is up before the pending events run.
        ASSERT_NE(program.mainWindow(), nullptr);
        EXPECT_TRUE(program.mainWindow()->window.loaded());
        EXPECT_TRUE(s.window.loaded());
    };
    switch (GetParam()) {
        case Trigger::Timer:
            s.SplashTimer.elapse();
            break;
        case Trigger::Click:
            s.window.userClick();
            break;
        case Trigger::Key:
            s.window.userKey(13);
            break;
        case Trigger::OtherKey:
            s.window.userKey('z');
            break;
    }
    EXPECT_EQ(pumped, 1);
    ASSERT_NE(program.mainWindow(), nullptr);
    EXPECT_EQ(program.mainWindow()->window.caption(), "Quarnel");
    EXPECT_TRUE(program.mainWindow()->window.visible());
    // Unloading does not destroy the splash object, so s can still be read.
    EXPECT_FALSE(s.window.loaded());
    EXPECT_FALSE(s.SplashTimer.timerEnabled());
    EXPECT_EQ(sys.pointerResets(), 1);
    EXPECT_FALSE(sys.terminated());
}

INSTANTIATE_TEST_SUITE_P(Triggers, HandOverTest,
                         ::testing::Values(Trigger::Timer, Trigger::Click, Trigger::Key, Trigger::OtherKey));

TEST(handOver, ATimerTickWhilePendingEventsRunHandsOverOnlyOnce) {
    plat::HeadlessSystem sys;
    Program program(sys);
    program.Main();
    frmSplash& s = *program.splash();
    int loads = 0;
    int pumped = 0;
    sys.pendingEvents = [&] {
        ++pumped;
        // Limited to the first pump, so that a nested hand-over could not elapse the timer again
        // without end.
        if (pumped == 1) s.SplashTimer.elapse();  // the tick comes due during the hand-over
    };
    s.window.userClick();
    ASSERT_NE(program.mainWindow(), nullptr);
    frmQuarnel* main = program.mainWindow();
    // Attached after the first load, so loads counts only a later, unwanted one.
    main->window.onLoad = [&] { ++loads; };
    EXPECT_EQ(pumped, 1);
    EXPECT_FALSE(s.window.loaded());
    EXPECT_EQ(sys.pointerResets(), 1);
    // Later events on the unloaded splash do nothing.
    s.SplashTimer.elapse();
    s.window.userClick();
    EXPECT_EQ(program.mainWindow(), main);
    EXPECT_EQ(loads, 0);
    EXPECT_EQ(pumped, 1);
}

TEST(handOver, AnErrorInTheMainWindowLoadReachesTheTopAndEndsTheProgram) {
    plat::HeadlessSystem sys;
    Program program(sys);
    bool terminated = false;
    sys.onTerminate = [&] { terminated = true; };
    // Has to be set before Main, so that the failing load handler is in place when the main window
    // is created.
    program.onWindowCreated = [](plat::Window& w) {
        if (w.name() == "frmQuarnel") w.onLoad = [] { plat::raiseDivByZero(); };
    };
    // Both steps run through dispatch, which turns the escaping error into a terminated system;
    // the test then reads the error number from sys.
    sys.dispatch([&] { program.Main(); });
    sys.dispatch([&] { program.splash()->window.userClick(); });
    EXPECT_TRUE(sys.terminated());
    EXPECT_TRUE(terminated);
    EXPECT_EQ(sys.fatalNumber(), plat::kDivByZero);
}

}  // namespace
}  // namespace quarnel
