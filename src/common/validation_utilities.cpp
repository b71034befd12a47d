#include "common/validation_utilities.h"

#include "common/error_report.h"
#include "platform/numbers.h"

namespace quarnel {

namespace {

constexpr const char* kDigits = "1234567890";

}  // namespace

int ValidateSimpleNumber(plat::System& system, int keyAscii) {
    return reportErrors("ValidationUtilities.ValidateSimpleNumber",
                        [&] { return ValidateKey(system, keyAscii, kDigits, true, true); });
}

int ValidatePositiveNumber(plat::System& system, int keyAscii) {
    return reportErrors("ValidationUtilities.ValidatePositiveNumber", [&] {
        const std::string allowed = ExtraNumericKeys() + kDigits + "+.";
        return ValidateKey(system, keyAscii, allowed, true, true);
    });
}

int ValidateNumber(plat::System& system, int keyAscii) {
    return reportErrors("ValidationUtilities.ValidateNumber", [&] {
        const std::string allowed = ExtraNumericKeys() + kDigits + "-+.";
        return ValidateKey(system, keyAscii, allowed, true, true);
    });
}

std::string ExtraNumericKeys() {
    return reportErrors("ValidationUtilities.ExtraNumericKeys", [] {
        // A whole group of three digits after the separator: a group separator passes as well
        // as a decimal one.
        const plat::Locale& locale = plat::Locale::current();
        std::string keys;
        if (locale.isNumeric("0 000")) keys += ' ';
        if (locale.isNumeric("0.000")) keys += '.';
        if (locale.isNumeric("0,000")) keys += ',';
        return keys;
    });
}

int ValidateKey(plat::System& system, int keyAscii, const std::string& allowed, bool allowBackspace,
                bool beep) {
    return reportErrors("ValidationUtilities.ValidateKey", [&]() -> int {
        std::string set = plat::toUpper(allowed);
        if (allowBackspace) set += static_cast<char>(kKeyBackspace);
        // Only single-byte character codes can be in a set; anything else is refused.
        if (keyAscii >= 1 && keyAscii <= 255) {
            const std::string key = plat::toUpper(std::string(1, static_cast<char>(keyAscii)));
            if (set.find(key) != std::string::npos) return keyAscii;
        }
        if (beep) system.beep();
        return 0;
    });
}

void CheckTotal(plat::System& system, plat::TextBox& box, const std::string& what, const std::string& minimum,
                const std::string& maximum, const std::string& defaultValue) {
    try {
        // A copy: setting the text below runs the box's change handler, which calls us again.
        const std::string text = box.text();
        if (text.empty()) {
            box.setText(minimum);
        } else {
            const double value = plat::toDouble(text);
            if (value < plat::toLong(minimum)) {
                box.setText(minimum);
            } else if (value > plat::toLong(maximum)) {
                box.setText(maximum);
            }
        }
    } catch (...) {
        // Any failure, whatever raised it, is the invalid-value case, and nothing goes to the
        // caller: the box is reset first (its nested change runs now), then the user is told.
        try {
            box.setText(defaultValue);
        } catch (...) {
        }
        try {
            system.dialogs().msgBox(
                "Number of " + what + " is invalid. Resetting value to " + defaultValue + ".",
                plat::MsgButtons::Ok, plat::MsgIcon::Exclamation, "Invalid value");
        } catch (...) {
        }
    }
}

}  // namespace quarnel
