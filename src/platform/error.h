// The error object: number, source and description, carried by one exception type.
#pragma once

#include <cstdint>
#include <exception>
#include <string>

namespace plat {

// Base of application-defined error numbers (hexadecimal 80040000).
constexpr std::int32_t kObjectErrorBase = -2147221504;

// The source of every error the platform itself raises.
inline constexpr const char* kPlatformSource = "Quarnel";

// Numbers of the errors the platform itself raises.
enum ErrNo : std::int32_t {
    kOverflow = 6,
    kSubscript = 9,
    kDivByZero = 11,
    kTypeMismatch = 13,
    kFileTooLarge = 7,
    kBadFileName = 52,
    kFileNotFound = 53,
    kBadFileMode = 54,  // a device or a named pipe where a file was expected
    kDeviceIO = 57,
    kDiskFull = 61,
    kInputPastEnd = 62,
    kPathAccess = 75,
    kPathNotFound = 76,
    kGridIndex = 381,
    kInvalidPicture = 481,
    kInternal = 51,
    kDialogCancel = 32755,
};

class AppError : public std::exception {
public:
    AppError(std::int32_t number, std::string source, std::string description);
    const char* what() const noexcept override { return description.c_str(); }

    std::int32_t number;
    std::string source;
    std::string description;
    // The failure it reports is a lack of memory, so a command can say so and keep the project.
    bool outOfMemory = false;
};

[[noreturn]] void raise(std::int32_t number, std::string source, std::string description);

// The platform's own failures, with their fixed descriptions.
[[noreturn]] void raiseOverflow();
[[noreturn]] void raiseSubscript();
[[noreturn]] void raiseDivByZero();
[[noreturn]] void raiseTypeMismatch();
[[noreturn]] void raiseGridIndex();

// Runs one statement and swallows an AppError it raises: for procedures that skip a failing
// statement and go on with the next one.
template <class F>
void resumeNext(F&& statement) {
    try {
        statement();
    } catch (const AppError&) {
    }
}

}  // namespace plat
