// Numbers of table cells as the scores read and write them: the platform's locale conversions,
// with direct paths for the plain texts that make up nearly every cell ("2", "0.5", "18").
#pragma once

#include <string>
#include <string_view>

namespace quarnel {

// A cell counts as blank when only spaces remain.
bool isBlankCell(std::string_view text);
// The cell text as a number, like plat::toDouble (the same value, the same type-mismatch error).
double cellNumber(std::string_view text);
// Like plat::roundHalfEven.
double roundCellNumber(double value, int decimals);
// Like plat::formatNumber.
std::string formatCellNumber(double value);

}  // namespace quarnel
