// The one error-report routine, and the guard every procedure with an error path runs inside.
#pragma once

#include <cstdint>
#include <string>

#include "platform/error.h"

namespace quarnel {

constexpr std::int32_t kUnexpectedError = 9999;

// Turns the error being handled (call it inside a catch block) into the unexpected-error report
// and raises it; a report raised before passes on unchanged.
[[noreturn]] void ReportError(std::int32_t number, const std::string& source, const std::string& detail);

// Runs a procedure's body; any error leaving it is reported under `source`
// ("Quarnel.InitializeProject", "FlexGridUtilities.UpdateFlexGrid", ...).
template <class F>
decltype(auto) reportErrors(const char* source, F&& body) {
    try {
        return body();
    } catch (...) {
        ReportError(kUnexpectedError, source, "");
    }
}

}  // namespace quarnel
