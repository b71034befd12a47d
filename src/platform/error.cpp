/*
 * Throws AppError with a number, source and description; the five helpers without arguments fix
 * all three and go through raise.
 */
#include "platform/error.h"

#include <utility>

namespace plat {

AppError::AppError(std::int32_t num, std::string src, std::string desc)
    : number(num), source(std::move(src)), description(std::move(desc)) {}

void raise(std::int32_t number, std::string source, std::string description) {
    throw AppError(number, std::move(source), std::move(description));
}

void raiseOverflow() {
    raise(kOverflow, kPlatformSource, "Overflow");
}

void raiseSubscript() {
    raise(kSubscript, kPlatformSource, "Subscript out of range");
}

void raiseDivByZero() {
    raise(kDivByZero, kPlatformSource, "Division by zero");
}

void raiseTypeMismatch() {
    raise(kTypeMismatch, kPlatformSource, "Type mismatch");
}

// Has the same description as raiseSubscript, so only the number tells them apart: 381 here, 9
// there.
void raiseGridIndex() {
    raise(kGridIndex, kPlatformSource, "Subscript out of range");
}

}  // namespace plat
