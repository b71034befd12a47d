#include "app/splash_window.h"

#include "app/program.h"
#include "app/splash_art.h"
#include "platform/error.h"

namespace quarnel {

namespace {
constexpr plat::Rgb kCaptionColor{255, 248, 230};

plat::Font splashFont(double points) {
    plat::Font f;
    f.points = points;
    f.bold = true;
    return f;
}
}  // namespace

frmSplash::frmSplash(Program& program) : program_(program) {
    window.setCaption("Quarnel");
    imgSplash.setPicture(drawSplashPicture());
    picZMVLogo.setPicture(drawMakerLogo());
    for (auto* label : {&lblMarrowfen, &lblQRLSoftware, &lblVersion}) label->setAutoSize(true);
    lblMarrowfen.setFont(splashFont(18));
    lblQRLSoftware.setFont(splashFont(24));
    lblVersion.setFont(splashFont(13.8));
    // Light on the evening picture: its sky, water and reeds are all darker than the captions.
    for (auto* label : {&lblMarrowfen, &lblQRLSoftware, &lblVersion}) label->setForeColor(kCaptionColor);

    window.onLoad = [this] { Form_Load(); };
    window.onClick = [this] { Form_Click(); };
    window.onKeyPress = [this](int& key) { Form_KeyPress(key); };
    window.onUnload = [this](int& cancel) { Form_Unload(cancel); };
    SplashTimer.onTimer = [this] { SplashTimer_Timer(); };
}

void frmSplash::Form_Load() {
    SplashTimer.setInterval(5000);
    SplashTimer.setTimerEnabled(true);
    autoRedraw_ = false;

    // From here on a failing statement is skipped, so the splash always shows.
    plat::resumeNext([&] { window.setWidth(imgSplash.width() > 10000 ? imgSplash.width() - 100 : 10000); });
    plat::resumeNext([&] { window.setHeight(imgSplash.height() > 6000 ? imgSplash.height() - 100 : 6000); });
    plat::resumeNext([&] {
        picZMVLogo.setLeft(100);
        picZMVLogo.setTop(window.height() - picZMVLogo.height() - 150);
    });
    plat::resumeNext([&] {
        lblMarrowfen.setLeft(window.width() - lblMarrowfen.width() - 200);
        lblMarrowfen.setTop(window.height() - lblMarrowfen.height() - 200);
    });
    plat::resumeNext([&] {
        lblQRLSoftware.setLeft((window.width() - lblQRLSoftware.width()) / 2);
        lblQRLSoftware.setTop(400);
    });
    plat::resumeNext([&] {
        lblVersion.setLeft((window.width() - lblVersion.width()) / 2);
        lblVersion.setTop(lblQRLSoftware.top() + lblQRLSoftware.height() + 200);
    });
    autoRedraw_ = true;
}

void frmSplash::Form_Click() {
    handOver();
}

void frmSplash::Form_KeyPress(int& /*keyAscii*/) {
    handOver();
}

void frmSplash::SplashTimer_Timer() {
    handOver();
}

void frmSplash::Form_Unload(int& /*cancel*/) {
    program_.system.setDefaultMousePointer();
}

void frmSplash::handOver() {
    // A timer tick or a key can arrive while the pending events run below; by then the main
    // window is up and the splash is on its way out, so a second hand-over does nothing.
    if (handingOver_ || !window.loaded()) return;
    handingOver_ = true;
    program_.showMainWindow();
    program_.system.doEvents();
    window.unload();
}

}  // namespace quarnel
