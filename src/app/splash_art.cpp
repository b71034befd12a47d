/*
 * Computes both splash pictures from fixed formulas, with no image files to load. One helper
 * blends colours and another gives the outlines of hills and bank. Each picture is painted from
 * back to front, so later steps overwrite earlier ones and their order matters.
 */
#include "app/splash_art.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace quarnel {

namespace {

// Blends each 8-bit channel separately: red 0x1F to 0xF2 at t = 0.5 gives 136.5, rounded to 137.
// The clamp keeps a channel from spilling into its neighbour; tall far hills do pass t above 1.
std::uint32_t mix(std::uint32_t a, std::uint32_t b, double t) {
    t = std::clamp(t, 0.0, 1.0);
    auto channel = [&](int shift) {
        const double ca = (a >> shift) & 0xFF, cb = (b >> shift) & 0xFF;
        return static_cast<std::uint32_t>(std::lround(ca + (cb - ca) * t)) << shift;
    };
    return channel(16) | channel(8) | channel(0);
}

// Height of a ridge line at x, from a few summed waves: deterministic, no randomness.
double ridge(double x, double base, double amp, double phase) {
    // The weights add up to 1, so the result stays within base plus or minus amp.
    return base + amp * (0.55 * std::sin(x * 0.011 + phase) + 0.3 * std::sin(x * 0.027 + 2 * phase) +
                         0.15 * std::sin(x * 0.061 + 3 * phase));
}

}  // namespace

plat::Picture drawSplashPicture() {
    constexpr int W = 720, H = 450;
    plat::Picture pic(W, H);
    const double horizon = H * 0.58;
    for (int y = 0; y < H; ++y) {
        for (int x = 0; x < W; ++x) {
            std::uint32_t c;
            if (y < horizon) {
                c = mix(0x1F3B73, 0xF2B36B, y / horizon);  // evening sky
                // The glow's blend falls from about 0.31 at the disc's edge to 0 at radius 90, so
                // it ends without a visible rim.
                const double dx = x - W * 0.72, dy = y - horizon * 0.78;
                const double d = std::sqrt(dx * dx + dy * dy);
                if (d < 34)
                    c = mix(0xFFF1C4, 0xFFD27A, d / 34);
                else if (d < 90)
                    c = mix(c, 0xFFD9A0, (90 - d) / 180);
            } else {
                c = mix(0x5E7F8F, 0x203844, (y - horizon) / (H - horizon));  // open water
                // Integer division picks three rows in every fifteen; the sine breaks them into
                // dashes, shifted from row to row.
                if ((y / 3) % 5 == 0 && std::sin(x * 0.08 + y) > 0.6) c = mix(c, 0xFFE2B0, 0.35);
            }
            pic.pixels[static_cast<std::size_t>(y) * W + x] = c;
        }
    }
    // Two ranges of hills, then a reed bank in the foreground.
    for (int x = 0; x < W; ++x) {
        const int far = static_cast<int>(ridge(x, horizon - 46, 26, 0.4));
        const int near = static_cast<int>(ridge(x + 300, horizon - 12, 16, 1.7));
        for (int y = std::max(0, far); y < horizon; ++y)
            pic.set(x, y, mix(0x4A5A7A, 0x38475F, (y - far) / 60.0));
        // Where this ridge dips below the horizon the loop does not run and the water stays.
        for (int y = std::max(0, near); y < horizon; ++y)
            pic.set(x, y, mix(0x2F4A3A, 0x24392D, (y - near) / 30.0));
        const int bank = static_cast<int>(ridge(x * 1.7, H - 40, 10, 2.3));
        for (int y = std::max(0, bank); y < H; ++y) pic.set(x, y, 0x1C2B1E);
        if (x % 7 == 0) {
            const int reed = bank - 20 - static_cast<int>(18 * (1 + std::sin(x * 0.37)));
            // Shifts one pixel right per 12 rows down. The last reed, at x = 714, reaches at most
            // 718, still inside the picture.
            for (int y = reed; y < bank; ++y) pic.set(x + (y - reed) / 12, y, 0x2A3D22);
        }
    }
    return pic;
}

plat::Picture drawMakerLogo() {
    constexpr int S = 64;
    plat::Picture pic(S, S, 0xFFFFFF);
    for (int y = 0; y < S; ++y) {
        for (int x = 0; x < S; ++x) {
            // With 64 pixels a side the centre lies between pixels 31 and 32, which keeps the disc
            // symmetric.
            const double dx = x - 31.5, dy = y - 31.5;
            const double d = std::sqrt(dx * dx + dy * dy);
            if (d > 31) continue;
            std::uint32_t c =
                y < 40 ? mix(0x2E7D6B, 0x7CC6A4, y / 40.0) : mix(0x1D4E7A, 0x123552, (y - 40) / 24.0);
            if (d > 28) c = 0x12332B;
            pic.set(x, y, c);
        }
    }
    // A standing heron: legs, body, neck and bill in white.
    for (int y = 38; y < 50; ++y) pic.set(30, y, 0xF4F4F0), pic.set(34, y, 0xF4F4F0);
    pic.fillRect(26, 28, 14, 10, 0xF4F4F0);
    // Steps right every third row while rising from y = 27 to 16, where it meets the head.
    for (int i = 0; i < 12; ++i) pic.fillRect(36 + i / 3, 27 - i, 3, 2, 0xF4F4F0);
    pic.fillRect(38, 14, 5, 4, 0xF4F4F0);
    pic.fillRect(43, 15, 7, 2, 0xE8B84A);
    return pic;
}

}  // namespace quarnel
