// Keystroke filters of the numeric boxes and cells, and the range check of the numeric boxes.
#pragma once

#include <string>

#include "platform/controls.h"
#include "platform/services.h"

namespace quarnel {

constexpr int kKeyBackspace = 8;
constexpr int kKeyReturn = 13;
constexpr int kKeyEscape = 27;

int ValidateSimpleNumber(plat::System& system, int keyAscii);
int ValidatePositiveNumber(plat::System& system, int keyAscii);
int ValidateNumber(plat::System& system, int keyAscii);
std::string ExtraNumericKeys();
int ValidateKey(plat::System& system, int keyAscii, const std::string& allowed, bool allowBackspace,
                bool beep);
void CheckTotal(plat::System& system, plat::TextBox& box, const std::string& what, const std::string& minimum,
                const std::string& maximum, const std::string& defaultValue);

}  // namespace quarnel
