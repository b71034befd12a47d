/*
 * Checks how text moves between UTF-8 strings in memory and the bytes of files on disk.
 * Conversions are compared with literal bytes, while the file tests write with replaceFile into a
 * temporary folder and read back through readFileBytes or TextFileIn. A refused operation raises
 * AppError, which errorOf turns into a pair that a table of cases can hold. The decodeTextFile
 * tests join both directions, as the decoder must recognise from the bytes alone which encoding
 * textFileBytes picked.
 */
#include "platform/text_file.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/error.h"
#include "platform/file_writer.h"
#include "support/bounded_run.h"

namespace {

namespace fs = std::filesystem;
using plat::AppError;

// A fresh folder per test, removed afterwards.
class TextFiles : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "quarnel-text-XXXXXX").string();
        // mkdtemp overwrites the six X characters in place, so it needs the string's own writable
        // buffer, and dir_ can be set only afterwards.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
    }
    void TearDown() override {
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }
    std::string path(const std::string& name) const { return (dir_ / name).string(); }

    fs::path dir_;
};

// Runs f and returns what it raised, or number 0 with an empty description if it returned
// normally. Only AppError is caught; another exception leaves the helper and fails the calling
// test. A value returned by f is dropped.
template <class F>
std::pair<std::int32_t, std::string> errorOf(F&& f) {
    try {
        f();
    } catch (const AppError& e) {
        return {e.number, e.description};
    }
    return {0, ""};
}

// ---- Windows-1252 -------------------------------------------------------------------------------

TEST(Cp1252, EveryByteSurvivesARoundTrip) {
    std::string all;
    for (int b = 0; b < 256; ++b) all += static_cast<char>(b);
    EXPECT_EQ(plat::utf8ToCp1252(plat::cp1252ToUtf8(all)), all);
}

TEST(Cp1252, MapsTheHighControlRangeToItsCharacters) {
    struct Case {
        unsigned char byte;
        const char* utf8;
    };
    const std::vector<Case> cases = {
        {0x80, "\xE2\x82\xAC"},                      // euro sign
        {0x82, "\xE2\x80\x9A"},                      // single low quotation mark
        {0x83, "\xC6\x92"},                          // f with hook
        {0x85, "\xE2\x80\xA6"},                      // ellipsis
        {0x8A, "\xC5\xA0"},                          // S caron
        {0x8C, "\xC5\x92"},                          // OE
        {0x8E, "\xC5\xBD"},                          // Z caron
        {0x91, "\xE2\x80\x98"},                      // left single quotation mark
        {0x93, "\xE2\x80\x9C"},                      // left double quotation mark
        {0x96, "\xE2\x80\x93"},                      // en dash
        {0x97, "\xE2\x80\x94"},                      // em dash
        {0x99, "\xE2\x84\xA2"},                      // trade mark
        {0x9C, "\xC5\x93"},                          // oe
        {0x9F, "\xC5\xB8"},                          // Y diaeresis
        {0x81, "\xC2\x81"},                          // undefined in the code page: kept as its control
        {0x9D, "\xC2\x9D"},     {0xA0, "\xC2\xA0"},  // no-break space
        {0xE9, "\xC3\xA9"},                          // e acute
        {0xFF, "\xC3\xBF"},     {'A', "A"},
    };
    for (const Case& c : cases) {
        const std::string byte(1, static_cast<char>(c.byte));
        EXPECT_EQ(plat::cp1252ToUtf8(byte), c.utf8) << int{c.byte};
        EXPECT_EQ(plat::utf8ToCp1252(c.utf8), byte) << int{c.byte};
    }
}

TEST(Cp1252, UnmappableAndInvalidTextBecomesQuestionMarks) {
    struct Case {
        const char* utf8;
        const char* bytes;
    };
    // A valid character without a place in the code page costs one mark however long it is, while
    // invalid input costs one for each byte: E6 97 A5 gives one, the surrogate ED A0 80 gives
    // three. In C3 A9 C3 the complete pair still converts to E9 and only the lone lead byte
    // becomes a mark.
    const std::vector<Case> cases = {
        {"\xE6\x97\xA5\xE6\x9C\xAC", "??"},  // two CJK characters
        {"a\U0001F600b", "a?b"},             // emoji
        {"\xC2\x80", "?"},                   // U+0080: byte 0x80 is the euro sign
        {"\u20AC 5", "\x80 5"},
        {"\xFF", "?"},                 // never valid in UTF-8
        {"x\xC3", "x?"},               // cut short
        {"\xC0\xAF", "??"},            // overlong
        {"\xED\xA0\x80", "???"},       // surrogate
        {"\xF4\x90\x80\x80", "????"},  // beyond U+10FFFF
        {"\x80!", "?!"},               // stray continuation byte
        {"\xC3\xA9\xC3", "\xE9?"},
    };
    for (const Case& c : cases) EXPECT_EQ(plat::utf8ToCp1252(c.utf8), c.bytes) << c.utf8;
}

// ---- Writing ------------------------------------------------------------------------------------

// The program's text files reach the disk as textFileBytes through replaceFile.
TEST_F(TextFiles, WrittenTextIsCodePageBytesWithItsLineEnds) {
    // Line ends pass through untouched, including the CR that belongs to the text before the final
    // CR LF. The euro sign becomes the single byte 80, with no mark in front.
    plat::replaceFile(path("report.txt"), plat::textFileBytes("Caf\u00E9 \u20AC 5\r\n\r\nends in CR\r\r\n"));
    EXPECT_EQ(plat::readFileBytes(path("report.txt")), "Caf\xE9 \x80 5\r\n\r\nends in CR\r\r\n");
}

TEST_F(TextFiles, WritingReplacesALongerExistingFileWhole) {
    plat::replaceFile(path("a.qrl"), "a much longer old content\r\n");
    plat::replaceFile(path("a.qrl"), plat::textFileBytes("new\r\n"));
    EXPECT_EQ(plat::readFileBytes(path("a.qrl")), "new\r\n");
}

TEST_F(TextFiles, WritingFailuresRaise) {
    fs::create_directory(path("folder"));
    struct Case {
        std::string name;
        std::int32_t number;
        const char* descriptionStart;
    };
    // The targets fail for different reasons: no name, a missing parent folder, a folder in the
    // way, and a name of 5000 characters, far longer than common file systems allow, which is
    // reported as a failed replacement.
    const std::vector<Case> cases = {
        {"", 52, "No file name was given."},
        {path("missing/x.txt"), 76, "A file cannot be created in the folder"},
        {path("folder"), 75, "It is a folder, not a file."},
        {path(std::string(5000, 'n')), 75, "The new file could not replace the old one"},
    };
    for (const Case& c : cases) {
        const auto [number, description] = errorOf([&] { plat::replaceFile(c.name, "x\r\n"); });
        EXPECT_EQ(number, c.number) << c.name.substr(0, 80);
        // rfind with position 0 can match only at the very start, so this is a prefix test.
        EXPECT_EQ(description.rfind(c.descriptionStart, 0), 0u) << description;
    }
    // Nothing is left behind by a refused write.
    std::vector<std::string> left;
    for (const auto& e : fs::directory_iterator(dir_)) left.push_back(e.path().filename().string());
    EXPECT_EQ(left, std::vector<std::string>{"folder"});
    EXPECT_TRUE(fs::is_empty(path("folder")));
}

TEST_F(TextFiles, WritingToADeviceIsRefusedBeforeAnythingIsWritten) {
    if (!fs::exists("/dev/full")) GTEST_SKIP() << "no /dev/full on this system";
    // The expected text names the kind of target; a write attempted on /dev/full would have failed
    // for lack of space instead.
    EXPECT_EQ(errorOf([&] { plat::replaceFile("/dev/full", "nowhere to go"); }),
              std::make_pair(std::int32_t{75}, std::string("It is a device or a named pipe, not a file.")));
}

// ---- Reading ------------------------------------------------------------------------------------

TEST_F(TextFiles, LineInputAcceptsEveryLineEnd) {
    using Lines = std::vector<std::string>;
    struct Case {
        std::string bytes;
        Lines lines;
    };
    // A line end closes a line and does not open another: a trailing CR LF adds no empty line, a
    // lone CR LF makes one and an empty file none. CR LF counts as one end, CR CR as two. Lines
    // come back as UTF-8, so the byte E9 in the last case returns as C3 A9.
    const std::vector<Case> cases = {
        {"a\r\nb\r\n", {"a", "b"}},
        {"a\r\nb", {"a", "b"}},  // a last line without its end is still a line
        {"a\nb\n", {"a", "b"}},
        {"a\rb\r", {"a", "b"}},
        {"a\r\n\r\nb", {"a", "", "b"}},
        {"a\n\nb", {"a", "", "b"}},
        {"a\r\rb", {"a", "", "b"}},
        {"a\r\r\nb", {"a", "", "b"}},  // CR, then CR LF
        {"a\n\r\nb", {"a", "", "b"}},
        {"\r\n", {""}},
        {"\n", {""}},
        {"", {}},
        {"x\ty\r\n", {"x\ty"}},
        {"\xE9t\xE9\r\n", {"\xC3\xA9t\xC3\xA9"}},
    };
    for (const Case& c : cases) {
        plat::replaceFile(path("in.txt"), c.bytes);
        plat::TextFileIn in(path("in.txt"));
        Lines got;
        while (!in.eof()) got.push_back(in.lineInput());
        EXPECT_EQ(got, c.lines) << testing::PrintToString(c.bytes);
    }
}

// The line end is consumed together with its line, so eof is true after the single read, and
// another lineInput raises instead of returning an empty line.
TEST_F(TextFiles, LineInputPastTheEndRaises) {
    plat::replaceFile(path("one.txt"), "only\r\n");
    plat::TextFileIn in(path("one.txt"));
    EXPECT_EQ(in.lineInput(), "only");
    EXPECT_TRUE(in.eof());
    EXPECT_EQ(errorOf([&] { in.lineInput(); }),
              std::make_pair(std::int32_t{62}, std::string("Input past end of file")));
}

// eof has to be true before any read; otherwise a loop of eof and lineInput would raise on an
// empty file.
TEST_F(TextFiles, AnEmptyFileIsAtItsEndRightAfterOpening) {
    plat::replaceFile(path("empty.txt"), "");
    plat::TextFileIn in(path("empty.txt"));
    EXPECT_TRUE(in.isOpen());
    EXPECT_TRUE(in.eof());
}

TEST_F(TextFiles, OpenForInputFailuresRaise) {
    fs::create_directory(path("folder"));
    struct Case {
        std::string name;
        std::int32_t number;
        const char* description;
    };
    const std::vector<Case> cases = {
        {"", 52, "Bad file name or number"},
        {path("absent.qrl"), 53, "File not found"},
        {path("missing/absent.qrl"), 76, "Path not found"},
        {path("folder"), 75, "It is a folder, not a file."},
    };
    for (const Case& c : cases) {
        // The input starts closed and a failed open must leave it so. readFileBytes must agree on
        // the number; its description is not compared.
        plat::TextFileIn in;
        EXPECT_EQ(errorOf([&] { in.open(c.name); }), std::make_pair(c.number, std::string(c.description)))
            << c.name;
        EXPECT_FALSE(in.isOpen());
        EXPECT_EQ(errorOf([&] { plat::readFileBytes(c.name); }).first, c.number) << c.name;
    }
}

TEST_F(TextFiles, OnlyRegularFilesAreReadAndNeverBeyondTheLimit) {
    ASSERT_EQ(::mkfifo(path("pipe").c_str(), 0644), 0);
    // Opening a pipe for reading can wait forever for a writer, and /dev/zero never ends, so both
    // reads run under a time limit. The lambda returns true only if both refusals matched.
    quarnel::testing::expectEndsInTime([&] {
        return errorOf([&] { plat::readFileBytes(path("pipe")); }) ==
                   std::make_pair(std::int32_t{54},
                                  std::string("It is a device or a named pipe, not a file.")) &&
               errorOf([&] { plat::readFileBytes("/dev/zero", 1 << 20); }).first == plat::kBadFileMode;
    });
    plat::replaceFile(path("ten.txt"), "0123456789");
    // The limit is inclusive: ten bytes are refused at 9 and read at 10. With the far larger 2u <<
    // 20 errorOf returns 0, meaning no error.
    EXPECT_EQ(errorOf([&] { plat::readFileBytes(path("ten.txt"), 9); }),
              std::make_pair(std::int32_t{7},
                             std::string("The file is larger than 9 bytes, the most that is read.")));
    EXPECT_EQ(plat::readFileBytes(path("ten.txt"), 10), "0123456789");
    EXPECT_EQ(errorOf([&] { plat::readFileBytes(path("ten.txt"), 2u << 20); }).first, 0);
}

TEST_F(TextFiles, ClosedInputRaisesOnUse) {
    plat::replaceFile(path("x.txt"), "x\r\n");
    plat::TextFileIn in(path("x.txt"));
    in.close();
    EXPECT_FALSE(in.isOpen());
    EXPECT_EQ(errorOf([&] { in.lineInput(); }).first, plat::kBadFileName);
    EXPECT_EQ(errorOf([&] { (void)in.eof(); }).first, plat::kBadFileName);
}

TEST_F(TextFiles, WrittenLinesReadBackUnchanged) {
    // These characters all have a Windows-1252 byte. The empty line and the outer spaces must come
    // back too, as the reader trims nothing.
    const std::vector<std::string> lines = {
        "Project Version = VERSION2",
        "Species = Bittern,\u00C9grets,Zo\u00EB \u2013 \u201Cquoted\u201D \u20AC \u0160",
        "",
        "  padded  ",
    };
    std::string text;
    for (const std::string& l : lines) text += l + "\r\n";
    plat::replaceFile(path("p.qrl"), plat::textFileBytes(text));
    plat::TextFileIn in(path("p.qrl"));
    std::vector<std::string> got;
    while (!in.eof()) got.push_back(in.lineInput());
    EXPECT_EQ(got, lines);
}

TEST_F(TextFiles, WholeFileBytesRoundTrip) {
    // The length is given because the zero byte at index 1 would end a C string after the B. No
    // byte is converted on the way.
    const std::string bytes("B\0M\xFF\r\n\x80", 7);
    plat::replaceFile(path("bin"), bytes);
    EXPECT_EQ(plat::readFileBytes(path("bin")), bytes);
    EXPECT_EQ(errorOf([&] { plat::replaceFile(path("no/such/dir/bin"), bytes); }).first, plat::kPathNotFound);
}

// A firstLength of 0 means that no well-formed character starts the text, while valid judges the
// whole of it: the second case below has a first character of 2 bytes and 5 valid bytes.
struct Utf8Case {
    const char* text;
    std::size_t firstLength;  // of the character at 0
    bool valid;
};

TEST(Utf8, CharacterLengthsAndValidity) {
    const Utf8Case cases[] = {
        {"a", 1, true},
        {"\xC3\xA9t\xC3\xA9", 2, true},  // été
        {"\xE2\x82\xAC", 3, true},       // euro sign
        {"\xF0\x9F\x90\xA6", 4, true},   // a bird, beyond the basic plane
        {"\xE9t\xE9", 0, false},         // Windows-1252 bytes, not UTF-8
        {"\xC3", 0, false},              // cut short
        {"\xC0\xAF", 0, false},          // overlong
        {"\xED\xA0\x80", 0, false},      // a surrogate half
        {"\x80", 0, false},              // a stray continuation byte
    };
    for (const Utf8Case& c : cases) {
        EXPECT_EQ(plat::utf8CharLength(c.text, 0), c.firstLength) << c.text;
        EXPECT_EQ(plat::isValidUtf8(c.text), c.valid) << c.text;
    }
    std::string out;
    for (char32_t c : {U'a', U'\u00E9', U'\u20AC', U'\U0001F426'}) plat::appendUtf8(out, c);
    EXPECT_EQ(out, "a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x90\xA6");
}

// The one reading of a file from outside, for project files and import files alike.
TEST(DecodeTextFile, ReadsTheMarkedEncodingsAndUtf8WithoutAMark) {
    struct Case {
        const char* what;
        std::string bytes, text;
    };
    // A mark at the start decides the encoding and is dropped. Without one, valid UTF-8 is kept
    // and other bytes are read as Windows-1252. The pair D83D DE00 combines to 0x10000 + 0x3D x
    // 0x400 + 0x200 = 0x1F600, while a lone half becomes U+FFFD and the A behind it survives.
    // Literals with zero bytes carry their length, and some are split because a c after \xC9 would
    // be taken as another hex digit.
    const Case cases[] = {
        {"UTF-8 without a mark", "Gr\xC3\xBCnling", "Gr\xC3\xBCnling"},
        {"UTF-8 after a mark", "\xEF\xBB\xBFGr\xC3\xBCnling", "Gr\xC3\xBCnling"},
        {"stray bytes after a UTF-8 mark", "\xEF\xBB\xBF\xC3\xBC\xFC", "\xC3\xBC\xC3\xBC"},
        {"Windows-1252, not valid UTF-8",
         "Gr\xFCnling \xC9"
         "cureuil",
         "Gr\xC3\xBCnling \xC3\x89"
         "cureuil"},
        {"plain ASCII", "Grey wolf", "Grey wolf"},
        {"UTF-16 big-endian with a surrogate pair", std::string("\xFE\xFF\x00\x41\xD8\x3D\xDE\x00", 8),
         "A\xF0\x9F\x98\x80"},
        {"UTF-16 little-endian with a surrogate pair", std::string("\xFF\xFE\x41\x00\x3D\xD8\x00\xDE", 8),
         "A\xF0\x9F\x98\x80"},
        {"an unpaired half", std::string("\xFF\xFE\x00\xD8\x41\x00", 6),
         "\xEF\xBF\xBD"
         "A"},
    };
    for (const Case& c : cases) EXPECT_EQ(plat::decodeTextFile(c.bytes), c.text) << c.what;
}

// Whatever the program writes reads back as it was written.
TEST(DecodeTextFile, ReadsBackEveryTextThatWasWritten) {
    struct Case {
        const char* text;
        bool codePage;  // written in Windows-1252
    };
    // Windows-1252 is used only where the decoder will read it back the same. The last text would
    // become C3 A9 and then ASCII, which is valid UTF-8 and would return as e acute, so it is
    // written with a mark. C9 followed by a plain c is not valid UTF-8 and can stay in the code
    // page.
    const Case cases[] = {
        {"Grey wolf", true},
        {"\xC3\x89"
         "cureuil roux",
         true},
        {"Gr\xC3\xBCnling", true},
        {"\xC5\xBB"
         "ubr",
         false},  // no Windows-1252 character
        // Code-page bytes C3 A9, which would read as UTF-8
        {"\xC3\x83\xC2\xA9"
         "cureuil",
         false},
    };
    for (const Case& c : cases) {
        const std::string bytes = plat::textFileBytes(c.text);
        // The UTF-8 mark is EF BB BF; its absence means the code page was chosen.
        EXPECT_EQ(!bytes.starts_with("\xEF\xBB\xBF"), c.codePage) << c.text;
        EXPECT_EQ(plat::decodeTextFile(bytes), c.text) << c.text;
    }
}

}  // namespace
