// The scores' cell-number reading and writing agrees with the locale's conversions.
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>

#include "platform/error.h"
#include "platform/numbers.h"
#include "scoring/cell_numbers.h"

namespace quarnel {
namespace {

// Readable and unreadable texts are mixed on purpose, and no expected result is written down,
// since some depend on the locale: 1,000 and 0,5 change their meaning when the comma becomes the
// decimal sign. The long digit strings lie on both sides of fifteen digits, up to which a double
// keeps every decimal digit.
const char* const kTexts[] = {
    "0",
    "3",
    "0.5",
    "0.333",
    "23.976",
    ".5",
    "5.",
    "007",
    "0.0",
    "00",
    "1,000",
    "1.000",
    "0,5",
    " 2 ",
    "2 ",
    "-1",
    "+1",
    "1e3",
    "1E-05",
    "123456789012345",
    "1234567890123456",
    "0.123456789012345",
    "0.1234567890123456",
    "99999999999999.9",
    "",
    " ",
    ".",
    ",",
    "x",
    "2.5.1",
    "1..2",
    "Y",
};

// The platform reader decides at run time what is right, so one helper serves every locale. Text
// it calls non-numeric must make cellNumber throw and not return 0.
void expectSameReading(const std::string& text) {
    const bool numeric = plat::isNumeric(text);
    if (!numeric) {
        EXPECT_THROW(cellNumber(text), plat::AppError) << "'" << text << "'";
        return;
    }
    const double expected = plat::toDouble(text);
    const double actual = cellNumber(text);
    // The comparison below takes 0 and -0 as equal, so the sign needs its own check.
    EXPECT_EQ(std::signbit(actual), std::signbit(expected)) << "'" << text << "'";
    EXPECT_EQ(actual, expected) << "'" << text << "'";
}

TEST(CellNumbers, ReadLikeTheLocaleReader) {
    for (const char* text : kTexts) expectSameReading(text);
    // Stays in force to the end of the test, so the second pass reads the same texts with a
    // decimal comma.
    plat::LocaleScope comma(plat::Locale(',', "."));
    for (const char* text : kTexts) expectSameReading(text);
}

TEST(CellNumbers, BlankMeansOnlySpaces) {
    for (const char* text : kTexts) {
        // A lone point or comma is not blank, although it is no number either.
        EXPECT_EQ(isBlankCell(text), plat::trimBlanks(text).empty()) << "'" << text << "'";
    }
}

TEST(CellNumbers, RoundAndWriteLikeThePlatform) {
    // The fixed seed repeats the same values on every run with one standard library, so a failure
    // can be reproduced.
    std::mt19937_64 random(11);
    std::uniform_int_distribution<int> digits(0, 6);
    std::vector<double> values = {0.0,
                                  -0.0,
                                  18,
                                  23.976,
                                  0.125,
                                  2.675,
                                  2.5,
                                  3.5,
                                  -2.5,
                                  1e15,
                                  1e15 - 1,
                                  -1e15 + 1,
                                  1e16,
                                  1e-5,
                                  0.0005,
                                  123456789012345.0,
                                  0.30000000000000004};
    for (int k = 0; k < 2000; ++k) {
        // Sums and quotients of short decimals, as scores are.
        const double a = static_cast<double>(random() % 100000) / std::pow(10.0, digits(random));
        // Adding 1 keeps the divisor above zero, so the quotient is always finite.
        const double b = static_cast<double>(random() % 1000 + 1) / std::pow(10.0, digits(random));
        values.push_back(a + b);
        values.push_back(a / b);
        values.push_back(a * b);
        // Gives -0 when a is 0, a case the sign checks are there for.
        values.push_back(-a);
    }
    // The size is fixed before the loop because the loop appends to the same vector; testing
    // against the growing size would never end.
    const std::size_t raw = values.size();
    for (std::size_t k = 0; k < raw; ++k) {
        for (int d : {1, 2, 3}) values.push_back(plat::roundHalfEven(values[k], d));
    }
    for (double v : {0.001, -0.001, 0.1, 0.2 + 0.1, 999999999999.999, 99999999999.999, 1e14 + 0.5, 0.0015}) {
        values.push_back(v);
    }
    for (double v : values) {
        for (int d : {0, 2, 3}) {
            const double expected = plat::roundHalfEven(v, d);
            // Rounding -0.001 to two places leaves nothing but a sign, so equality alone would
            // miss a difference between the two functions.
            const double actual = roundCellNumber(v, d);
            EXPECT_TRUE(actual == expected && std::signbit(actual) == std::signbit(expected))
                << v << " to " << d;
        }
        EXPECT_EQ(formatCellNumber(v), plat::formatNumber(v)) << v;
    }
    // Written texts are compared again with a decimal comma. Rounding does not go through text
    // here, so it is not repeated.
    plat::LocaleScope comma(plat::Locale(',', "."));
    for (double v : values) EXPECT_EQ(formatCellNumber(v), plat::formatNumber(v)) << v;
}

}  // namespace
}  // namespace quarnel
