/*
 * Keeps a picture as one colour word per pixel, draws clipped shapes into it, and turns it into
 * BMP bytes and back. Writing builds both headers and the padded rows in one string, which the
 * save step hands on whole. Reading checks the header fields against each other and against the
 * number of bytes present before it allocates pixels, then copies row by row. Both directions
 * share the row-length rule, and the drawing and reading code here leaves the top byte of each
 * colour word zero.
 */
#include "platform/picture.h"

#include <algorithm>
#include <cstdint>
#include <string_view>

#include "platform/error.h"
#include "platform/file_writer.h"

namespace plat {

namespace {

constexpr std::uint32_t kFileHeaderSize = 14;
constexpr std::uint32_t kInfoHeaderSize = 40;
constexpr std::int32_t kPixelsPerMetre = 2835;  // 72 dpi
constexpr std::uint32_t kBiRgb = 0;
constexpr std::uint32_t kBiBitfields = 3;

void put16(std::string& out, std::uint16_t v) {
    out += static_cast<char>(v & 0xFF);
    out += static_cast<char>(v >> 8);
}

void put32(std::string& out, std::uint32_t v) {
    for (int shift = 0; shift < 32; shift += 8) out += static_cast<char>((v >> shift) & 0xFF);
}

// Rounds a row up to a multiple of four bytes, as BMP requires. Three pixels at 24 bits are 72
// bits: (72 + 31) / 32 = 3 words, so 12 bytes, of which 9 are colour and 3 padding.
std::uint64_t rowStride(std::uint64_t width, std::uint64_t bitsPerPixel) {
    return (width * bitsPerPixel + 31) / 32 * 4;
}

[[noreturn]] void raiseInvalidPicture() {
    raise(kInvalidPicture, kPlatformSource, "Invalid picture");
}

// Little-endian reads that check the bounds first; a short file is an invalid picture.
class Reader {
public:
    // Only a view is kept, so the bytes must outlive the reader.
    explicit Reader(std::string_view bytes) : bytes_(bytes) {}
    std::uint8_t u8(std::uint64_t at) const {
        if (at >= bytes_.size()) raiseInvalidPicture();
        // Plain char may be signed; the cast keeps a byte such as 0xFF at 255 when it is widened
        // and shifted.
        return static_cast<std::uint8_t>(bytes_[at]);
    }
    std::uint16_t u16(std::uint64_t at) const {
        return static_cast<std::uint16_t>(u8(at) | (u8(at + 1) << 8));
    }
    // Each byte is widened to unsigned before its shift, since a top byte of 0x80 or more would
    // otherwise be moved into the sign bit of an int.
    std::uint32_t u32(std::uint64_t at) const {
        return std::uint32_t{u8(at)} | (std::uint32_t{u8(at + 1)} << 8) | (std::uint32_t{u8(at + 2)} << 16) |
               (std::uint32_t{u8(at + 3)} << 24);
    }
    std::int32_t i32(std::uint64_t at) const { return static_cast<std::int32_t>(u32(at)); }
    std::uint64_t size() const { return bytes_.size(); }

private:
    std::string_view bytes_;
};

}  // namespace

// The members are initialised in declaration order, so the pixel count uses the clamped sizes:
// (-5, 10) gives width 0, height 10 and no pixels.
Picture::Picture(int w, int h, std::uint32_t fill)
    : width(std::max(w, 0)),
      height(std::max(h, 0)),
      pixels(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), fill & 0xFFFFFF) {}

void Picture::set(int x, int y, std::uint32_t rgb) {
    // Checking the index alone would not do: x == width would land on the first pixel of the next
    // row.
    if (x < 0 || y < 0 || x >= width || y >= height) return;
    pixels[static_cast<std::size_t>(y) * width + x] = rgb & 0xFFFFFF;
}

void Picture::fillRect(int x, int y, int w, int h, std::uint32_t rgb) {
    if (w <= 0 || h <= 0) return;
    // 64-bit ends: x + w may not fit an int.
    const long long x0 = std::max<long long>(x, 0), y0 = std::max<long long>(y, 0);
    // The ends are exclusive. With x = -3, w = 5 and a width of 10, the span becomes 0 to 2 and
    // columns 0 and 1 are painted.
    const long long x1 = std::min<long long>(static_cast<long long>(x) + w, width);
    const long long y1 = std::min<long long>(static_cast<long long>(y) + h, height);
    // A rectangle wholly outside leaves its start at or past its end, which std::fill must not be
    // given.
    if (x0 >= x1 || y0 >= y1) return;
    for (long long row = y0; row < y1; ++row) {
        const auto start = pixels.begin() + static_cast<std::ptrdiff_t>(row * width);
        std::fill(start + x0, start + x1, rgb & 0xFFFFFF);
    }
}

void Picture::drawRect(int x, int y, int w, int h, std::uint32_t rgb) {
    if (w <= 0 || h <= 0) return;
    // The last column is inclusive: x = 2, w = 4 gives 5. An edge cut down to INT32_MAX still lies
    // beyond any picture, so fillRect drops it.
    const int right = static_cast<int>(std::min<long long>(static_cast<long long>(x) + w - 1, INT32_MAX));
    const int bottom = static_cast<int>(std::min<long long>(static_cast<long long>(y) + h - 1, INT32_MAX));
    // Each side is clipped by itself, so a side outside the picture is not drawn rather than moved
    // to the border.
    fillRect(x, y, w, 1, rgb);
    fillRect(x, bottom, w, 1, rgb);
    fillRect(x, y, 1, h, rgb);
    fillRect(right, y, 1, h, rgb);
}

std::string Picture::toBmp() const {
    const std::uint64_t stride = rowStride(static_cast<std::uint64_t>(std::max(width, 0)), 24);
    const std::uint64_t rows = static_cast<std::uint64_t>(std::max(height, 0));
    const std::uint64_t imageSize = stride * rows;
    const std::uint64_t offset = kFileHeaderSize + kInfoHeaderSize;
    // The file size goes into a 32-bit field, so it is tested in 64 bits before the narrowing
    // casts and the reserve.
    if (offset + imageSize > UINT32_MAX) raiseOverflow();

    std::string out;
    out.reserve(static_cast<std::size_t>(offset + imageSize));
    out += "BM";
    put32(out, static_cast<std::uint32_t>(offset + imageSize));
    put32(out, 0);  // reserved
    put32(out, static_cast<std::uint32_t>(offset));

    put32(out, kInfoHeaderSize);
    put32(out, static_cast<std::uint32_t>(std::max(width, 0)));
    put32(out, static_cast<std::uint32_t>(rows));  // positive height: rows run bottom-up
    put16(out, 1);                                 // planes
    put16(out, 24);                                // bits per pixel
    put32(out, kBiRgb);
    put32(out, static_cast<std::uint32_t>(imageSize));
    put32(out, static_cast<std::uint32_t>(kPixelsPerMetre));
    put32(out, static_cast<std::uint32_t>(kPixelsPerMetre));
    put32(out, 0);  // colours used
    put32(out, 0);  // important colours

    // Must match the stride used for imageSize, or the sizes already written in the headers would
    // disagree with the data.
    const std::size_t padding = static_cast<std::size_t>(stride) - static_cast<std::size_t>(width) * 3;
    for (int y = height - 1; y >= 0; --y) {
        for (int x = 0; x < width; ++x) {
            const std::uint32_t p = at(x, y);
            // BMP stores blue first: 0x112233 is written as 33 22 11.
            out += static_cast<char>(p & 0xFF);
            out += static_cast<char>((p >> 8) & 0xFF);
            out += static_cast<char>((p >> 16) & 0xFF);
        }
        out.append(padding, '\0');
    }
    return out;
}

void Picture::saveBmp(const std::string& path) const {
    replaceFile(path, toBmp());
}

Picture Picture::fromBmp(const std::string& bytes) {
    const Reader r(bytes);
    if (r.u8(0) != 'B' || r.u8(1) != 'M') raiseInvalidPicture();
    const std::uint64_t offset = r.u32(10);
    // Held in 64 bits so that adding the file header's 14 bytes to a huge value cannot wrap past
    // the size test.
    const std::uint64_t headerSize = r.u32(14);
    // BITMAPINFOHEADER and its later, longer forms (V4 108, V5 124 bytes) start alike.
    if (headerSize < kInfoHeaderSize || kFileHeaderSize + headerSize > r.size()) raiseInvalidPicture();
    const std::int32_t w = r.i32(18);
    const std::int32_t h = r.i32(22);
    const std::uint16_t planes = r.u16(26);
    const std::uint16_t bpp = r.u16(28);
    const std::uint32_t compression = r.u32(30);
    // INT32_MIN is refused because its magnitude does not fit the int that Picture takes.
    if (w < 0 || h == INT32_MIN || planes != 1) raiseInvalidPicture();
    if (bpp != 24 && bpp != 32) raiseInvalidPicture();
    if (compression == kBiBitfields && bpp == 32) {
        // Only the plain layout: the masks follow a short header, or sit inside a long one.
        const std::uint64_t masks = kFileHeaderSize + kInfoHeaderSize;
        if (r.u32(masks) != 0x00FF0000 || r.u32(masks + 4) != 0x0000FF00 || r.u32(masks + 8) != 0x000000FF)
            raiseInvalidPicture();
        // With the short header the three masks fill bytes 54 to 65, so pixels may start at 66 at
        // the earliest.
        if (headerSize == kInfoHeaderSize && offset < masks + 12) raiseInvalidPicture();
    } else if (compression != kBiRgb) {
        raiseInvalidPicture();
    }

    const bool topDown = h < 0;
    const std::uint64_t width = static_cast<std::uint64_t>(w);
    // Widened before the sign is turned: a stored height of -2 means two rows, top row first.
    const std::uint64_t height =
        topDown ? static_cast<std::uint64_t>(-static_cast<std::int64_t>(h)) : static_cast<std::uint64_t>(h);
    const std::uint64_t stride = rowStride(width, bpp);
    // This has to come before the row check below, where size minus offset is unsigned and would
    // wrap if the offset were larger.
    if (offset < kFileHeaderSize + headerSize || offset > r.size()) raiseInvalidPicture();
    // Checked before any allocation, so a lying header cannot ask for more than the file holds.
    if (stride != 0 && height > (r.size() - offset) / stride) raiseInvalidPicture();
    // A picture without area keeps the side that is not zero, and its pixel list is empty.
    if (width == 0 || height == 0) return Picture(static_cast<int>(width), static_cast<int>(height));

    Picture pic(static_cast<int>(width), static_cast<int>(height), 0);
    const std::uint64_t bytesPerPixel = bpp / 8;
    for (std::uint64_t row = 0; row < height; ++row) {
        // Maps file order to top-down order: in a bottom-up file of three rows, file row 0 becomes
        // y = 2.
        const std::uint64_t y = topDown ? row : height - 1 - row;
        const std::uint64_t start = offset + row * stride;
        for (std::uint64_t x = 0; x < width; ++x) {
            const std::uint64_t p = start + x * bytesPerPixel;
            // In 32-bit files the fourth byte of each pixel is skipped, so any alpha is dropped.
            const std::uint32_t rgb = std::uint32_t{r.u8(p)} | (std::uint32_t{r.u8(p + 1)} << 8) |
                                      (std::uint32_t{r.u8(p + 2)} << 16);
            pic.pixels[static_cast<std::size_t>(y * width + x)] = rgb;
        }
    }
    return pic;
}

}  // namespace plat
