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

// Whether the error being handled (call it inside a catch block) is a lack of memory: a failed
// allocation, or the report of one.
bool handlingOutOfMemory();

// Shows a box that `show` builds and shows. One that finds no memory for its text is tried once
// more, when what the first try took has been given back, and then left out.
template <class Show>
void showWithinMemory(Show&& show) {
    for (int attempt = 0; attempt < 2; ++attempt) {
        try {
            show();
            return;
        } catch (...) {
            if (!handlingOutOfMemory()) throw;
        }
    }
}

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
