/*
 * Turns the exception being handled into one plat::AppError with a fixed text layout, and tells a
 * lack of memory from other errors. Both routines rethrow the current exception to learn its type.
 * A report carries the outOfMemory flag on, so handlingOutOfMemory still recognises a failed
 * allocation after ReportError has wrapped it.
 */
#include "common/error_report.h"

#include <exception>
#include <new>
#include <stdexcept>

namespace quarnel {

namespace {

// Summed in 64 bits, so that adding 65536 cannot overflow a 32-bit error number.
constexpr std::int64_t kPassOnLimit = static_cast<std::int64_t>(plat::kObjectErrorBase) + 65536;

bool inPassOnRange(std::int32_t number) {
    return number > plat::kObjectErrorBase && number < kPassOnLimit;
}

}  // namespace

void ReportError(std::int32_t number, const std::string& source, const std::string& /*detail*/) {
    std::int32_t handledNumber = plat::kInternal;
    std::string handledDescription = "Internal error";
    bool outOfMemory = false;
    try {
        if (std::current_exception()) throw;
        // Reached only when no exception is being handled: number 0 and an empty description are
        // reported.
        handledNumber = 0;
        handledDescription.clear();
    } catch (const plat::AppError& e) {
        // An inner guard has reported already, so the innermost source survives nested
        // reportErrors calls.
        if (inPassOnRange(e.number)) throw;
        handledNumber = e.number;
        handledDescription = e.description;
        outOfMemory = e.outOfMemory;
    } catch (const std::bad_alloc&) {
        handledNumber = 7;
        handledDescription = "Out of memory";
        outOfMemory = true;
    } catch (const std::out_of_range&) {
        handledNumber = plat::kSubscript;
        handledDescription = "Subscript out of range";
    } catch (const std::exception& e) {
        // The number stays kInternal. The narrower catches must stand above this one, since
        // std::bad_alloc and std::out_of_range derive from std::exception.
        handledDescription = e.what();
    } catch (...) {
    }

    const std::string newSource = "Quarnel." + source;
    std::string description = "Unexpected error in Quarnel.\r\n";
    description += "Source: " + newSource + "\r\n";
    description += "Internal Error number: " + std::to_string(handledNumber) + ".\r\n";
    description += "Internal Error description: \"" + handledDescription + "\".\r\n";
    plat::AppError report(plat::kObjectErrorBase + number, newSource, description);
    report.outOfMemory = outOfMemory;
    throw report;
}

bool handlingOutOfMemory() {
    try {
        if (std::current_exception()) throw;
    } catch (const std::bad_alloc&) {
        return true;
    } catch (const plat::AppError& e) {
        return e.outOfMemory;
    } catch (...) {
    }
    return false;
}

}  // namespace quarnel
