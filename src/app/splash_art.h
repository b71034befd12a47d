// The splash window's pictures, drawn by the program itself.
#pragma once

#include "platform/picture.h"

namespace quarnel {

plat::Picture drawSplashPicture();  // a wetland landscape at dusk, 720 x 450 pixels
plat::Picture drawMakerLogo();      // a heron over water, 64 x 64 pixels

}  // namespace quarnel
