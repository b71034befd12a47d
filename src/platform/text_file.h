// Sequential text files: Windows-1252 on disk (or UTF-8 after a byte-order mark), UTF-8 in memory.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace plat {

std::string utf8ToCp1252(std::string_view utf8);  // characters outside the code page become '?'
std::string cp1252ToUtf8(std::string_view bytes);
// Whether every character of the text has a byte in the code page (invalid UTF-8 counts as fitting:
// it becomes '?' as before).
bool fitsCp1252(std::string_view utf8);
// The bytes of a text file the program writes: Windows-1252 when every character fits, otherwise
// UTF-8 after a byte-order mark, so that no character is lost; the readers take both. Code-page
// bytes that would read back as UTF-8 (see decodeTextFile) are written as UTF-8 after a mark too.
std::string textFileBytes(std::string_view utf8);

// UTF-8 helpers for the readers of files from outside.
void appendUtf8(std::string& out, char32_t c);
// Length (1 to 4) of the well-formed UTF-8 character at i; 0 for an invalid or cut-short one.
std::size_t utf8CharLength(std::string_view s, std::size_t i);
bool isValidUtf8(std::string_view s);

// The text of a file from outside (a project file, an import file), in UTF-8. A UTF-8 or UTF-16
// byte-order mark is honoured and dropped (stray bytes after a UTF-8 mark are read in the Windows
// code page). Without one, bytes that are valid UTF-8 are read as UTF-8 and any others in the
// Windows code page: a Windows-1252 text with accented letters is practically never valid UTF-8,
// and a text of plain ASCII reads the same either way.
std::string decodeTextFile(std::string_view bytes);

// Reads lines ended by CR LF, LF or CR.
class TextFileIn {
public:
    TextFileIn() = default;
    explicit TextFileIn(const std::string& path) { open(path); }
    ~TextFileIn();
    TextFileIn(const TextFileIn&) = delete;
    TextFileIn& operator=(const TextFileIn&) = delete;

    void open(const std::string& path);
    bool eof() const;
    std::string lineInput();  // one line without its line end; raises past the end
    void close();
    bool isOpen() const { return open_; }

private:
    std::string data_;  // whole file, already converted to UTF-8
    std::size_t pos_ = 0;
    bool open_ = false;
};

// Reads a whole file's bytes, at most `maxBytes` of them. Only a regular file is read: a folder
// (kPathAccess), a device or a named pipe (kBadFileMode) is refused before anything is read, and so
// is a file longer than the limit (kFileTooLarge); raises AppError too when it cannot be opened or
// read.
std::string readFileBytes(const std::string& path, std::size_t maxBytes = SIZE_MAX);

}  // namespace plat
