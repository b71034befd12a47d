/*
 * Checks a picture class from two sides: the BMP bytes it writes and reads, and the drawing calls
 * that change its pixels. The format tests turn a small picture into bytes with toBmp, then either
 * compare fields at fixed offsets or patch the bytes and hand them to fromBmp. The byte helpers
 * work on that output and count on its 54-byte header. The drawing tests paint on a zero-filled
 * picture and compare it with rows of text, so an expected result looks like the picture.
 */
#include "platform/picture.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <climits>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/error.h"
#include "platform/text_file.h"

namespace {

using plat::AppError;
using plat::Picture;

// Reads four bytes, lowest first: 36 00 00 00 in hex gives 54. Going through unsigned char stops a
// byte such as 0xFF from sign-extending over the others. There is no range check, so at + 3 must
// lie inside the string.
std::uint32_t le32(const std::string& b, std::size_t at) {
    return static_cast<std::uint32_t>(static_cast<unsigned char>(b[at])) |
           static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 1])) << 8 |
           static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 2])) << 16 |
           static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 3])) << 24;
}
std::uint16_t le16(const std::string& b, std::size_t at) {
    return static_cast<std::uint16_t>(static_cast<unsigned char>(b[at]) |
                                      static_cast<unsigned char>(b[at + 1]) << 8);
}
// Overwrites in place and never grows the string. Signed fields are passed as their two's
// complement, so -2 is stored as FE FF FF FF.
void set32(std::string& b, std::size_t at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) b[at + i] = static_cast<char>((v >> (8 * i)) & 0xFF);
}
void set16(std::string& b, std::size_t at, std::uint16_t v) {
    b[at] = static_cast<char>(v & 0xFF);
    b[at + 1] = static_cast<char>(v >> 8);
}

// A picture whose every pixel differs from its neighbours.
Picture pattern(int w, int h) {
    // Each channel must stay below 256 or it spills into the next one, which holds up to 7 by 6
    // pixels. Pixel (2, 1) gets red 87, green 53 and blue 27, that is 0x57351B.
    Picture p(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            p.set(x, y, static_cast<std::uint32_t>((x * 40 + 7) << 16 | (y * 50 + 3) << 8 | (x + y) * 9));
    return p;
}

TEST(PictureBmp, HeaderFieldsOfA24BitFile) {
    const std::string b = Picture(3, 2).toBmp();
    const std::uint32_t stride = 12;  // 9 bytes of pixels padded to 4
    // A 14-byte file header and a 40-byte info header make the 54; two rows of 12 bring the file
    // to 78 bytes.
    ASSERT_EQ(b.size(), 54u + stride * 2);
    EXPECT_EQ(b.substr(0, 2), "BM");
    EXPECT_EQ(le32(b, 2), b.size());  // file size
    EXPECT_EQ(le32(b, 6), 0u);        // reserved
    EXPECT_EQ(le32(b, 10), 54u);      // pixel data offset
    EXPECT_EQ(le32(b, 14), 40u);      // BITMAPINFOHEADER
    EXPECT_EQ(le32(b, 18), 3u);
    EXPECT_EQ(le32(b, 22), 2u);  // positive: bottom-up
    EXPECT_EQ(le16(b, 26), 1u);
    EXPECT_EQ(le16(b, 28), 24u);
    EXPECT_EQ(le32(b, 30), 0u);  // uncompressed
    EXPECT_EQ(le32(b, 34), stride * 2);
    EXPECT_EQ(le32(b, 38), 2835u);
    EXPECT_EQ(le32(b, 42), 2835u);
    EXPECT_EQ(le32(b, 46), 0u);
    EXPECT_EQ(le32(b, 50), 0u);
}

TEST(PictureBmp, RowsRunBottomUpInBlueGreenRedOrderWithPadding) {
    Picture p(1, 2, 0);
    p.set(0, 0, 0x112233);  // top
    p.set(0, 1, 0xAABBCC);  // bottom
    const std::string b = p.toBmp();
    ASSERT_EQ(b.size(), 54u + 8);
    // The explicit length 4 keeps the padding byte, since a string built from the bare literal
    // would stop at the zero.
    EXPECT_EQ(b.substr(54, 4), std::string("\xCC\xBB\xAA\0", 4));  // bottom row first
    EXPECT_EQ(b.substr(58, 4), std::string("\x33\x22\x11\0", 4));
}

TEST(PictureBmp, WriteAndReadBackForEveryRowPadding) {
    // Rows of 3, 6, 9, 12 and 15 bytes need 1, 2, 3, 0 and 1 bytes of padding, so each possible
    // amount occurs.
    for (int w = 1; w <= 5; ++w) {
        const Picture p = pattern(w, 3);
        const Picture q = Picture::fromBmp(p.toBmp());
        EXPECT_EQ(q.width, w);
        EXPECT_EQ(q.height, 3);
        EXPECT_EQ(q.pixels, p.pixels) << "width " << w;
    }
}

TEST(PictureBmp, ReadsTopDownAnd32BitFiles) {
    // Two pixels wide, two high, 32 bits, rows stored from the top.
    std::string b = Picture(2, 2).toBmp().substr(0, 54);
    // A negative height marks rows stored from the top; the picture must still report a height of
    // 2.
    set32(b, 22, static_cast<std::uint32_t>(-2));
    set16(b, 28, 32);
    // Four bytes a pixel need no row padding. The first pixel, 01 02 03 FF, is blue, green, red
    // and a fourth byte that must not reach the result, hence 0x030201.
    b += std::string("\x01\x02\x03\xFF\x04\x05\x06\xFF\x07\x08\x09\xFF\x0A\x0B\x0C\xFF", 16);
    set32(b, 2, static_cast<std::uint32_t>(b.size()));
    set32(b, 34, 16);
    const Picture p = Picture::fromBmp(b);
    ASSERT_EQ(p.width, 2);
    ASSERT_EQ(p.height, 2);
    EXPECT_EQ(p.at(0, 0), 0x030201u);
    EXPECT_EQ(p.at(1, 0), 0x060504u);
    EXPECT_EQ(p.at(0, 1), 0x090807u);
    EXPECT_EQ(p.at(1, 1), 0x0C0B0Au);

    // The same with the plain bit-field masks after the header.
    std::string masked = b.substr(0, 54) + std::string("\0\0\xFF\0\0\xFF\0\0\xFF\0\0\0", 12) + b.substr(54);
    // The three masks take 12 bytes, so the pixels now start at 54 + 12 = 66. The masks name red,
    // green and blue in the places they already had, so the pixels must come out the same.
    set32(masked, 10, 66);
    set32(masked, 30, 3);
    EXPECT_EQ(Picture::fromBmp(masked).pixels, p.pixels);
}

TEST(PictureBmp, MalformedFilesRaiseInvalidPicture) {
    const std::string good = pattern(3, 2).toBmp();
    struct Case {
        const char* what;
        std::string bytes;
    };
    std::vector<Case> cases;
    // Starts from a new copy of the good file each time, so a case carries just its own defect and
    // the order of cases doesn't matter.
    const auto edited = [&](const char* what, auto edit) {
        std::string b = good;
        edit(b);
        cases.push_back({what, b});
    };
    cases.push_back({"empty", ""});
    cases.push_back({"magic only", "BM"});
    edited("wrong magic", [](std::string& b) { b[0] = 'X'; });
    edited("core header", [](std::string& b) { set32(b, 14, 12); });
    edited("header past the end", [](std::string& b) { set32(b, 14, 4000); });
    edited("8 bits", [](std::string& b) { set16(b, 28, 8); });
    edited("16 bits", [](std::string& b) { set16(b, 28, 16); });
    edited("run-length", [](std::string& b) { set32(b, 30, 1); });
    // Masks were accepted with 32 bits a pixel in the test above; with 24 bits they are refused.
    edited("24-bit bit fields", [](std::string& b) { set32(b, 30, 3); });
    edited("no planes", [](std::string& b) { set16(b, 26, 0); });
    edited("offset past the end", [](std::string& b) { set32(b, 10, 1000); });
    edited("offset inside the header", [](std::string& b) { set32(b, 10, 20); });
    edited("negative width", [](std::string& b) { set32(b, 18, static_cast<std::uint32_t>(-3)); });
    // Three bytes a pixel at this width no longer fit in 32 bits, so a size computed in int would
    // overflow before it could be compared with the file's length.
    edited("huge width", [](std::string& b) { set32(b, 18, 0x7FFFFFFF); });
    edited("huge height", [](std::string& b) { set32(b, 22, 0x7FFFFFFF); });
    // Read as a signed number this is the lowest int, whose negation doesn't fit in an int, so it
    // can't be handled like other top-down heights.
    edited("lowest height", [](std::string& b) { set32(b, 22, 0x80000000u); });
    edited("missing row", [](std::string& b) { b.resize(b.size() - 12); });
    for (const Case& c : cases) {
        try {
            Picture::fromBmp(c.bytes);
            // A non-fatal failure, so the remaining cases still run.
            ADD_FAILURE() << c.what << ": read";
        } catch (const AppError& e) {
            EXPECT_EQ(e.number, plat::kInvalidPicture) << c.what;
            EXPECT_EQ(e.description, "Invalid picture") << c.what;
        }
    }
}

TEST(PictureBmp, EveryCutShortFileRaises) {
    const std::string good = pattern(5, 3).toBmp();
    // The whole file is 54 + 3 * 16 = 102 bytes. Lengths up to 53 cut the header and the rest cut
    // the rows; 101 loses just the last padding byte and must still raise.
    for (std::size_t n = 0; n < good.size(); ++n) {
        EXPECT_THROW(Picture::fromBmp(good.substr(0, n)), AppError) << n << " bytes";
    }
}

TEST(PictureBmp, SaveWritesTheFile) {
    std::string pattern_ = (std::filesystem::temp_directory_path() / "quarnel-bmp-XXXXXX").string();
    // mkdtemp replaces the X's in the buffer it is given, so it needs a writable string, and the
    // folder's name is known only after the call.
    ASSERT_NE(mkdtemp(pattern_.data()), nullptr);
    const std::filesystem::path dir = pattern_;
    const Picture p = pattern(4, 4);
    p.saveBmp((dir / "chart.bmp").string());
    EXPECT_EQ(Picture::fromBmp(plat::readFileBytes((dir / "chart.bmp").string())).pixels, p.pixels);
    // Saving doesn't create folders: an absent parent is an error for the caller.
    EXPECT_THROW(p.saveBmp((dir / "none" / "chart.bmp").string()), AppError);
    std::filesystem::remove_all(dir);
}

// ---- Drawing ------------------------------------------------------------------------------------

// The picture as rows of characters: '#' for `ink`, '.' for anything else.
std::vector<std::string> rows(const Picture& p, std::uint32_t ink) {
    std::vector<std::string> out;
    for (int y = 0; y < p.height; ++y) {
        std::string r;
        for (int x = 0; x < p.width; ++x) r += p.at(x, y) == ink ? '#' : '.';
        out.push_back(r);
    }
    return out;
}

using Rows = std::vector<std::string>;

TEST(PictureDrawing, FillRectClipsToThePicture) {
    struct Case {
        int x, y, w, h;
        Rows expected;
    };
    // The second case covers x from -2 to 1 and y from -2 to 0, which leaves two pixels of the top
    // row. With INT_MAX as both x and width, x + w overflows an int, so clipping can't rest on
    // that plain sum. A zero or negative size paints nothing.
    const std::vector<Case> cases = {
        {1, 1, 2, 2, {"....", ".##.", ".##.", "...."}},
        {-2, -2, 4, 3, {"##..", "....", "....", "...."}},
        {3, 2, 10, 10, {"....", "....", "...#", "...#"}},
        {0, 0, INT_MAX, INT_MAX, {"####", "####", "####", "####"}},
        {INT_MAX, 0, INT_MAX, 1, {"....", "....", "....", "...."}},
        {-10, 0, 5, 4, {"....", "....", "....", "...."}},
        {1, 1, 0, 2, {"....", "....", "....", "...."}},
        {1, 1, -2, 2, {"....", "....", "....", "...."}},
    };
    for (const Case& c : cases) {
        Picture p(4, 4, 0);
        p.fillRect(c.x, c.y, c.w, c.h, 0xFF0000);
        EXPECT_EQ(rows(p, 0xFF0000), c.expected) << c.x << "," << c.y << " " << c.w << "x" << c.h;
    }
}

TEST(PictureDrawing, DrawRectOutlinesAndClips) {
    struct Case {
        int x, y, w, h;
        Rows expected;
    };
    // The far edges lie at x + w - 1 and y + h - 1. An edge outside the picture is dropped, not
    // moved to the border: the 10 by 10 case shows its top and left sides alone. A rectangle two
    // pixels high has no inside.
    const std::vector<Case> cases = {
        {0, 0, 5, 4, {"#####", "#...#", "#...#", "#####"}},
        {1, 1, 3, 2, {".....", ".###.", ".###.", "....."}},
        {2, 1, 10, 10, {".....", "..###", "..#..", "..#.."}},
        {-1, -1, 3, 3, {".#...", "##...", ".....", "....."}},
        {2, 2, 1, 1, {".....", ".....", "..#..", "....."}},
    };
    for (const Case& c : cases) {
        Picture p(5, 4, 0);
        p.drawRect(c.x, c.y, c.w, c.h, 0x00FF00);
        EXPECT_EQ(rows(p, 0x00FF00), c.expected) << c.x << "," << c.y << " " << c.w << "x" << c.h;
    }
}

TEST(PictureDrawing, SetIgnoresPointsOutside) {
    Picture p(2, 2, 0);
    for (auto [x, y] : {std::pair{-1, 0}, {0, -1}, {2, 0}, {0, 2}, {INT_MIN, INT_MAX}}) p.set(x, y, 0xFFFFFF);
    // The background is 0, so asking for ink 0 and getting '#' everywhere proves no pixel was
    // touched.
    EXPECT_EQ(rows(p, 0), (Rows{"##", "##"}));
    EXPECT_TRUE(Picture().empty());
    // A negative size gives an empty picture instead of an error.
    EXPECT_TRUE(Picture(-3, 2).empty());
}

}  // namespace
