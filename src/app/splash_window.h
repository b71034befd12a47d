// The splash window: the product's picture for five seconds, or until a click or a key.
#pragma once

#include "platform/controls.h"

namespace quarnel {

class Program;

class frmSplash {
public:
    explicit frmSplash(Program& program);

    plat::Window window{"frmSplash"};
    plat::PictureBox imgSplash{&window, "imgSplash"};
    plat::PictureBox picZMVLogo{&window, "picZMVLogo"};
    plat::Label lblMarrowfen{&window, "lblMarrowfen", "Marrowfen"};
    plat::Label lblQRLSoftware{&window, "lblQRLSoftware", "Quarnel Software"};
    plat::Label lblVersion{&window, "lblVersion", "Version 2.0"};
    plat::Timer SplashTimer{&window, "SplashTimer"};

    void Form_Load();
    void Form_Click();
    void Form_KeyPress(int& keyAscii);
    void SplashTimer_Timer();
    void Form_Unload(int& cancel);

    // The Boolean property switched off while the window is laid out.
    bool layingOut() const { return !autoRedraw_; }

private:
    void handOver();
    Program& program_;
    bool autoRedraw_ = true;
    bool handingOver_ = false;
};

}  // namespace quarnel
