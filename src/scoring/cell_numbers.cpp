// Numbers of table cells as the scores read and write them.
#include "scoring/cell_numbers.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <optional>
#include <string>

#include "platform/numbers.h"

namespace quarnel {

namespace {

constexpr double kPowersOfTen[] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                   1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
constexpr int kMaxDirectDigits = 15;  // below 2^53: the mantissa and the power are exact doubles
constexpr double kDirectLimit = 1e15;

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// Digits, optionally one decimal separator of the locale and more digits: the quotient of two
// exact doubles, which is the correctly rounded value of the decimal, as the locale's reader gives.
std::optional<double> plainDecimal(std::string_view text, char decimalSep) {
    std::uint64_t mantissa = 0;
    int digits = 0, decimals = 0;
    bool inFraction = false;
    for (char c : text) {
        if (isDigit(c)) {
            if (++digits > kMaxDirectDigits) return std::nullopt;
            mantissa = mantissa * 10 + static_cast<std::uint64_t>(c - '0');
            if (inFraction) ++decimals;
        } else if (c == decimalSep && !inFraction) {
            inFraction = true;
        } else {
            return std::nullopt;
        }
    }
    if (digits == 0) return std::nullopt;
    return static_cast<double>(mantissa) / kPowersOfTen[decimals];
}

bool isWholeBelowLimit(double value) {
    return std::fabs(value) < kDirectLimit && std::trunc(value) == value;
}

// The text of a value with at most three decimals, as the rounded scores are: when the value is the
// double nearest to a decimal of at most 15 digits, that decimal is its 15-digit form.
std::optional<std::string> shortDecimal(double value, char decimalSep) {
    for (int decimals = 1; decimals <= 3; ++decimals) {
        const double scaled = std::nearbyint(value * kPowersOfTen[decimals]);
        if (std::fabs(scaled) >= kDirectLimit) return std::nullopt;
        if (scaled / kPowersOfTen[decimals] != value) continue;
        const auto units = static_cast<long long>(std::fabs(scaled));
        const auto scale = static_cast<long long>(kPowersOfTen[decimals]);
        // Written in place: a selection run formats three scores for each of its many rows.
        char buf[40];
        char* end = buf;
        if (value < 0) *end++ = '-';
        end = std::to_chars(end, buf + sizeof buf, units / scale).ptr;
        *end++ = decimalSep;
        long long fraction = units % scale;
        for (int d = decimals - 1; d >= 0; --d) {
            end[d] = static_cast<char>('0' + fraction % 10);
            fraction /= 10;
        }
        end += decimals;
        while (end[-1] == '0') --end;  // the separator itself stops it
        return std::string(buf, end);
    }
    return std::nullopt;
}

}  // namespace

bool isBlankCell(std::string_view text) {
    return text.find_first_not_of(' ') == std::string_view::npos;
}

double cellNumber(std::string_view text) {
    if (const auto direct = plainDecimal(text, plat::Locale::current().decimalSep())) return *direct;
    return plat::toDouble(text);
}

double roundCellNumber(double value, int decimals) {
    // A whole number has no decimals to round.
    if (isWholeBelowLimit(value)) return value;
    return plat::roundHalfEven(value, decimals);
}

std::string formatCellNumber(double value) {
    if (value == 0.0) return "0";
    if (isWholeBelowLimit(value)) return plat::formatLong(static_cast<long long>(value));
    if (auto text = shortDecimal(value, plat::Locale::current().decimalSep())) return *text;
    return plat::formatNumber(value);
}

}  // namespace quarnel
