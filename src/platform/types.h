// Basic value types shared by every control model.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace plat {

// All geometry is in twips: 1440 to the inch, 15 to the pixel at 96 dpi.
using Twips = int;

// Cell colours are 0x00BBGGRR, the byte order in which the program writes them (&HC0FFFF ...).
using Bgr = std::uint32_t;

struct Rgb {
    std::uint8_t r = 0, g = 0, b = 0;
    bool operator==(const Rgb&) const = default;
};

constexpr Rgb toRgb(Bgr c) {
    return Rgb{static_cast<std::uint8_t>(c & 0xFF), static_cast<std::uint8_t>((c >> 8) & 0xFF),
               static_cast<std::uint8_t>((c >> 16) & 0xFF)};
}

struct Font {
    std::string name = "MS Sans Serif";
    double points = 8.25;
    bool bold = false;
    bool operator==(const Font&) const = default;
};

// One handler per event; an empty handler means nobody listens.
template <class... A>
using Handler = std::function<void(A...)>;

}  // namespace plat
