// An RGB picture, and its BMP file form.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/types.h"

namespace plat {

struct Picture {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels;  // 0x00RRGGBB, row by row from the top

    Picture() = default;
    Picture(int w, int h, std::uint32_t fill = 0xFFFFFF);

    bool empty() const { return width <= 0 || height <= 0; }
    std::uint32_t at(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
    void set(int x, int y, std::uint32_t rgb);  // ignores points outside
    void fillRect(int x, int y, int w, int h, std::uint32_t rgb);
    void drawRect(int x, int y, int w, int h, std::uint32_t rgb);

    std::string toBmp() const;                         // 24-bit uncompressed BMP bytes
    void saveBmp(const std::string& path) const;       // raises AppError on failure
    static Picture fromBmp(const std::string& bytes);  // 24-bit BMP; raises on anything else
};

inline std::uint32_t rgbValue(Rgb c) {
    return (std::uint32_t{c.r} << 16) | (std::uint32_t{c.g} << 8) | c.b;
}

}  // namespace plat
