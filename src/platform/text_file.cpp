/*
 * Turns bytes from disk into UTF-8 text and text back into file bytes, and reads whole files under
 * a size limit. Text is handled a character at a time by one strict UTF-8 decoder, whose verdict
 * also decides which encoding a file without a mark is read in and whether written text needs a
 * mark. TextFileIn loads its file in one go, converts it from the code page and then hands out
 * lines from memory, so the disk is touched only in open. Failures to open or read leave as raised
 * errors, while bad characters are replaced or reinterpreted.
 */
#include "platform/text_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <filesystem>
#include <system_error>

#include "platform/error.h"

namespace plat {

namespace {

// Characters of bytes 0x80-0x9F. The five bytes the code page leaves undefined keep their C1 control
// code points, as Windows reads them, so that every byte survives a read and a write unchanged.
constexpr char32_t kHighControls[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,  // 80-87
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,  // 88-8F
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  // 90-97
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,  // 98-9F
};

// Does not check its argument, so a caller must keep surrogates and values past U+10FFFF out.
// U+20AC takes the three-byte branch and gives E2 82 AC.
void encodeUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

// Decodes one UTF-8 character at `i` and advances past it; an invalid sequence (stray continuation,
// overlong form, surrogate, beyond U+10FFFF, cut short) gives nothing and advances one byte.
bool decodeUtf8(std::string_view s, std::size_t& i, char32_t& c) {
    // The caller guarantees that i is inside s. On failure c may hold a partial value and must not
    // be used.
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
    const unsigned char b0 = byte(i);
    std::size_t len = 0;
    // The smallest value that needs this length; the check at the end uses it to refuse overlong
    // forms. C0 80, for one, decodes to 0, below 0x80.
    char32_t min = 0;
    if (b0 < 0x80) {
        c = b0;
        ++i;
        return true;
    } else if ((b0 & 0xE0) == 0xC0) {
        len = 2, c = b0 & 0x1F, min = 0x80;
    } else if ((b0 & 0xF0) == 0xE0) {
        len = 3, c = b0 & 0x0F, min = 0x800;
    } else if ((b0 & 0xF8) == 0xF0) {
        len = 4, c = b0 & 0x07, min = 0x10000;
    } else {
        ++i;
        return false;
    }
    if (i + len > s.size()) {
        ++i;
        return false;
    }
    for (std::size_t k = 1; k < len; ++k) {
        if ((byte(i + k) & 0xC0) != 0x80) {
            // Only the lead byte is skipped, so the byte that broke the sequence is looked at
            // again as a start of its own: in E9 41 42 the two letters survive.
            ++i;
            return false;
        }
        c = (c << 6) | (byte(i + k) & 0x3F);
    }
    if (c < min || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) {
        ++i;
        return false;
    }
    i += len;
    return true;
}

// Below 0x80 and from 0xA0 to 0xFF the code page and Unicode agree; the 32 codes between are
// searched in the table, so U+20AC gives 0x80. The result '?' can mean either a question mark or
// no match, which a caller has to tell apart by c.
char cp1252Byte(char32_t c) {
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) return static_cast<char>(c);
    for (int k = 0; k < 32; ++k) {
        if (kHighControls[k] == c) return static_cast<char>(0x80 + k);
    }
    return '?';
}

[[noreturn]] void raiseBadFileName() {
    raise(kBadFileName, kPlatformSource, "Bad file name or number");
}
[[noreturn]] void raisePathAccess() {
    raise(kPathAccess, kPlatformSource, "Path/File access error");
}
[[noreturn]] void raisePathNotFound() {
    raise(kPathNotFound, kPlatformSource, "Path not found");
}

bool folderOfExists(const std::string& path) {
    std::error_code ec;
    const std::filesystem::path parent = std::filesystem::path(path).parent_path();
    // A bare name has no parent and lies in the current folder. With the error code passed, a
    // failed check counts as no folder and throws nothing.
    return parent.empty() || std::filesystem::is_directory(parent, ec);
}

void checkName(const std::string& path) {
    // The system calls take a C string, which would end at an embedded zero byte and name a
    // different file.
    if (path.empty() || path.find('\0') != std::string::npos) raiseBadFileName();
}

// Raises the error for a failed open, from its errno.
[[noreturn]] void raiseOpenError(int err, const std::string& path, bool forInput) {
    switch (err) {
        // The system reports a missing file and a missing folder alike, so the parent is checked
        // to tell them apart. The raise helpers do not return, so no case falls into the next.
        case ENOENT:
            if (forInput && folderOfExists(path)) raise(kFileNotFound, kPlatformSource, "File not found");
            raisePathNotFound();
        case ENOTDIR:
            raisePathNotFound();
        case ENAMETOOLONG:
            raiseBadFileName();
        default:
            raisePathAccess();
    }
}

}  // namespace

void appendUtf8(std::string& out, char32_t c) {
    encodeUtf8(out, c);
}

std::size_t utf8CharLength(std::string_view s, std::size_t i) {
    // Decodes with a copy of the index, so the length is how far the copy moved.
    std::size_t next = i;
    char32_t c = 0;
    return decodeUtf8(s, next, c) ? next - i : 0;
}

bool isValidUtf8(std::string_view s) {
    for (std::size_t i = 0; i < s.size();) {
        const std::size_t len = utf8CharLength(s, i);
        if (len == 0) return false;
        i += len;
    }
    return true;
}

namespace {

// UTF-8 whose stray bytes are read in the Windows code page, so that nothing is lost.
std::string repairUtf8(std::string_view s) {
    std::string out;
    out.reserve(s.size());
    for (std::size_t i = 0; i < s.size();) {
        const std::size_t len = utf8CharLength(s, i);
        if (len) {
            out.append(s.substr(i, len));
            i += len;
        } else {
            out += cp1252ToUtf8(s.substr(i, 1));
            ++i;
        }
    }
    return out;
}

std::string utf16ToUtf8(std::string_view s, bool bigEndian) {
    std::string out;
    out.reserve(s.size());
    const auto unit = [&](std::size_t i) -> char32_t {
        const auto a = static_cast<unsigned char>(s[i]), b = static_cast<unsigned char>(s[i + 1]);
        return bigEndian ? (char32_t{a} << 8 | b) : (char32_t{b} << 8 | a);
    };
    // An odd byte at the end forms no unit and is dropped.
    for (std::size_t i = 0; i + 1 < s.size(); i += 2) {
        char32_t c = unit(i);
        if (c >= 0xD800 && c <= 0xDBFF && i + 3 < s.size()) {
            const char32_t low = unit(i + 2);
            if (low >= 0xDC00 && low <= 0xDFFF) {
                // Each half carries ten bits: D83D DE00 gives 0x10000 + 0xF400 + 0x200 = U+1F600.
                // The extra step below uses up the second unit.
                c = 0x10000 + ((c - 0xD800) << 10) + (low - 0xDC00);
                i += 2;
            }
        }
        // Replaced before encoding, since encodeUtf8 would write a surrogate as invalid UTF-8. The
        // unit after a lone first half is still read on its own.
        if (c >= 0xD800 && c <= 0xDFFF) c = 0xFFFD;  // an unpaired half
        appendUtf8(out, c);
    }
    return out;
}

}  // namespace

std::string decodeTextFile(std::string_view bytes) {
    // Marks come before the validity test: EF BB BF is itself valid UTF-8 and would otherwise stay
    // in the text as a character.
    if (bytes.starts_with("\xEF\xBB\xBF")) return repairUtf8(bytes.substr(3));
    if (bytes.starts_with("\xFF\xFE")) return utf16ToUtf8(bytes.substr(2), false);
    if (bytes.starts_with("\xFE\xFF")) return utf16ToUtf8(bytes.substr(2), true);
    if (isValidUtf8(bytes)) return std::string(bytes);
    return cp1252ToUtf8(bytes);
}

std::string utf8ToCp1252(std::string_view utf8) {
    std::string out;
    out.reserve(utf8.size());
    for (std::size_t i = 0; i < utf8.size();) {
        char32_t c = 0;
        // The decoder advances i on failure too, so the loop ends and each stray byte gives one
        // '?'.
        out += decodeUtf8(utf8, i, c) ? cp1252Byte(c) : '?';
    }
    return out;
}

bool fitsCp1252(std::string_view utf8) {
    for (std::size_t i = 0; i < utf8.size();) {
        char32_t c = 0;
        // A '?' from any character other than '?' itself means that the code page has no byte for
        // it.
        if (decodeUtf8(utf8, i, c) && cp1252Byte(c) == '?' && c != '?') return false;
    }
    return true;
}

std::string textFileBytes(std::string_view utf8) {
    if (fitsCp1252(utf8)) {
        std::string bytes = utf8ToCp1252(utf8);
        // Code-page bytes that happen to form UTF-8 (a text such as "Ã©") would read back as other
        // letters; those few texts go as UTF-8 after a mark, as the reader takes them.
        const bool ascii = std::all_of(bytes.begin(), bytes.end(), [](char c) { return (c & 0x80) == 0; });
        // Plain ASCII is valid UTF-8 too but reads the same either way, so it needs no mark. A
        // lone E9 is not valid UTF-8 and goes out as it is.
        if (ascii || !isValidUtf8(bytes)) return bytes;
    }
    std::string out = "\xEF\xBB\xBF";
    out.reserve(utf8.size() + 3);
    // Stray bytes become '?' as in the code page, so that the whole file is valid UTF-8.
    for (std::size_t i = 0; i < utf8.size();) {
        const std::size_t len = utf8CharLength(utf8, i);
        if (len == 0) {
            out += '?';
            ++i;
        } else {
            out.append(utf8.substr(i, len));
            i += len;
        }
    }
    return out;
}

std::string cp1252ToUtf8(std::string_view bytes) {
    std::string out;
    // The spare eighth is only a guess at growth; a byte from 0x80 up becomes two or three, and
    // the string grows if needed.
    out.reserve(bytes.size() + bytes.size() / 8);
    for (char ch : bytes) {
        const auto b = static_cast<unsigned char>(ch);
        if (b < 0x80) {
            out += ch;
        } else if (b < 0xA0) {
            encodeUtf8(out, kHighControls[b - 0x80]);
        } else {
            encodeUtf8(out, b);
        }
    }
    return out;
}

// ---- TextFileIn ---------------------------------------------------------------------------------

TextFileIn::~TextFileIn() = default;

void TextFileIn::open(const std::string& path) {
    // Closing first means that a read that raises leaves the object closed, with nothing of the
    // earlier file.
    close();
    data_ = cp1252ToUtf8(readFileBytes(path));
    pos_ = 0;
    open_ = true;
}

bool TextFileIn::eof() const {
    if (!open_) raiseBadFileName();
    // An empty file is at its end at once, and a line end at the very end of the file starts no
    // further empty line.
    return pos_ >= data_.size();
}

std::string TextFileIn::lineInput() {
    if (!open_) raiseBadFileName();
    if (pos_ >= data_.size()) raise(kInputPastEnd, kPlatformSource, "Input past end of file");
    // Searching bytes is enough, as no byte of a multi-byte UTF-8 character equals CR or LF.
    std::size_t end = data_.find_first_of("\r\n", pos_);
    if (end == std::string::npos) end = data_.size();
    std::string line = data_.substr(pos_, end - pos_);
    pos_ = end;
    if (pos_ < data_.size()) {
        // CR LF counts as one line end; taken as two, it would give an empty line after each line.
        // Two CRs in a row do enclose an empty line.
        const bool crlf = data_[pos_] == '\r' && pos_ + 1 < data_.size() && data_[pos_ + 1] == '\n';
        pos_ += crlf ? 2 : 1;
    }
    return line;
}

void TextFileIn::close() {
    data_.clear();
    // Clearing alone usually keeps the buffer, which can be as large as the file.
    data_.shrink_to_fit();
    pos_ = 0;
    open_ = false;
}

// ---- Whole files --------------------------------------------------------------------------------

namespace {

// Refuses what is no regular file, before a byte of it is read.
void checkRegular(const struct stat& st) {
    if (S_ISDIR(st.st_mode)) raise(kPathAccess, kPlatformSource, "It is a folder, not a file.");
    if (!S_ISREG(st.st_mode))
        raise(kBadFileMode, kPlatformSource, "It is a device or a named pipe, not a file.");
}

[[noreturn]] void raiseTooLarge(std::size_t maxBytes) {
    // Whole multiples are shown in MB: 10485760 gives "10 MB", 1500 gives "1500 bytes".
    constexpr std::size_t kMiB = std::size_t{1} << 20;
    const std::string limit =
        maxBytes % kMiB == 0 ? std::to_string(maxBytes / kMiB) + " MB" : std::to_string(maxBytes) + " bytes";
    raise(kFileTooLarge, kPlatformSource, "The file is larger than " + limit + ", the most that is read.");
}

}  // namespace

std::string readFileBytes(const std::string& path, std::size_t maxBytes) {
    checkName(path);
    // Looked at before it is opened (opening a pipe would wait for a writer), and again once open.
    struct stat st {};
    // A failure here is passed over, because the open that follows reports it with its own errno.
    if (::stat(path.c_str(), &st) == 0) checkRegular(st);
    errno = 0;
    // Without O_NONBLOCK the open could still wait if a pipe took the file's place after the first
    // look; the second look then refuses it.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) raiseOpenError(errno, path, true);
    // Closes the descriptor on every way out, the raised errors included.
    struct Closer {
        int fd;
        ~Closer() { ::close(fd); }
    } closer{fd};
    if (::fstat(fd, &st) != 0) raisePathAccess();
    checkRegular(st);
    if (static_cast<std::uintmax_t>(st.st_size) > maxBytes) raiseTooLarge(maxBytes);

    std::string bytes;
    bytes.reserve(static_cast<std::size_t>(st.st_size));
    char buf[65536];
    for (;;) {
        const ssize_t n = ::read(fd, buf, sizeof buf);
        if (n < 0) {
            // A signal interrupted the read before any data came, so it is simply tried again.
            if (errno == EINTR) continue;
            raisePathAccess();
        }
        if (n == 0) break;
        // A file that grows while it is read still stops at the limit.
        if (static_cast<std::size_t>(n) > maxBytes - bytes.size()) raiseTooLarge(maxBytes);
        // The check above keeps the total within maxBytes, so its subtraction cannot wrap. With a
        // limit of 100000 and 65536 bytes held, 34464 more are accepted.
        bytes.append(buf, static_cast<std::size_t>(n));
    }
    return bytes;
}

}  // namespace plat
