// The short ways the number conversions take for the texts and values that make up nearly every
// cell (plain decimals, whole numbers, a few decimals) give what the general way gives.
#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <random>
#include <string>

#include "platform/error.h"
#include "platform/numbers.h"

namespace plat {
namespace {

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

// The value of a number text of the current locale, read without the platform: blanks, the sign
// and the group separators dropped, the decimal separator made a point.
double independentReading(const std::string& text) {
    const Locale& locale = Locale::current();
    std::string plain;
    for (char c : trimBlanks(text)) {
        if (c == locale.decimalSep()) {
            plain += '.';
        } else if (locale.groupSep().find(c) == std::string::npos && c != '+') {
            plain += c;
        }
    }
    double value = 0;
    std::from_chars(plain.data(), plain.data() + plain.size(), value);
    return value;
}

void expectSameReading(const std::string& text) {
    if (!isNumeric(text)) {
        EXPECT_THROW(toDouble(text), AppError) << "'" << text << "'";
        return;
    }
    const double expected = independentReading(text);
    const double actual = toDouble(text);
    EXPECT_EQ(std::signbit(actual), std::signbit(expected)) << "'" << text << "'";
    EXPECT_EQ(actual, expected) << "'" << text << "'";
}

TEST(NumberFastPaths, ReadLikeTheDecimalTheyWrite) {
    for (const char* text : kTexts) expectSameReading(text);
    LocaleScope comma(Locale(',', "."));
    for (const char* text : kTexts) expectSameReading(text);
}

TEST(NumberFastPaths, BlankMeansOnlySpaces) {
    for (const char* text : kTexts) {
        EXPECT_EQ(isBlank(text), trimBlanks(text).empty()) << "'" << text << "'";
    }
}

// The 15-digit general form as the standard library writes it, where that form has no exponent.
std::string fifteenDigitText(double value) {
    char buf[64];
    const auto end = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::general, 15).ptr;
    std::string text(buf, end);
    for (char& c : text) {
        if (c == '.') c = Locale::current().decimalSep();
    }
    return text == "-0" ? "0" : text;
}

void expectFifteenDigitForm(double v) {
    if (v != 0 && (std::fabs(v) < 1e-4 || std::fabs(v) >= 1e15)) return;
    EXPECT_EQ(formatNumber(v), fifteenDigitText(v)) << v;
}

TEST(NumberFastPaths, RoundAndWriteLikeTheFifteenDigitForm) {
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
        const double b = static_cast<double>(random() % 1000 + 1) / std::pow(10.0, digits(random));
        values.push_back(a + b);
        values.push_back(a / b);
        values.push_back(a * b);
        values.push_back(-a);
    }
    const std::size_t raw = values.size();
    for (std::size_t k = 0; k < raw; ++k) {
        for (int d : {1, 2, 3}) values.push_back(roundHalfEven(values[k], d));
    }
    for (double v : {0.001, -0.001, 0.1, 0.2 + 0.1, 999999999999.999, 99999999999.999, 1e14 + 0.5, 0.0015}) {
        values.push_back(v);
    }
    for (double v : values) {
        // A whole number is its own rounding, its sign included.
        if (std::trunc(v) == v && std::fabs(v) < 1e15) {
            for (int d : {0, 2, 3}) {
                const double rounded = roundHalfEven(v, d);
                EXPECT_TRUE(rounded == v && std::signbit(rounded) == std::signbit(v)) << v << " to " << d;
            }
        }
        expectFifteenDigitForm(v);
    }
    LocaleScope comma(Locale(',', "."));
    for (double v : values) expectFifteenDigitForm(v);
}

// Files keep numbers in the plain form; each locale writes its numbers into it and reads them back.
TEST(PlainForm, NumbersAndTheNumbersInsideLabelsGoThereAndBack) {
    const struct {
        Locale locale;
        const char* local;  // as the locale writes it
        const char* plain;  // as a file keeps it
        bool label;
    } cases[] = {
        {Locale('.', ","), "1,500.25", "1500.25", false},
        {Locale('.', ","), "2.5", "2.5", false},
        {Locale(',', "."), "1.500,25", "1500.25", false},
        {Locale(',', " "), "12 345,5", "12345.5", false},
        {Locale(',', "\xC2\xA0"), "12 345,5", "12345.5", false},  // a typed blank for the group
        {Locale(',', "."), "2,5 - 10 km2", "2.5 - 10 km2", true},
        {Locale(',', "."), "100+ km2", "100+ km2", true},
        {Locale('.', ","), "0 - 1 km2", "0 - 1 km2", true},
    };
    for (const auto& c : cases) {
        if (c.label) {
            EXPECT_EQ(c.locale.numbersInTextToPlain(c.local), c.plain) << c.local;
        } else {
            EXPECT_EQ(c.locale.toPlain(c.local), c.plain) << c.local;
            EXPECT_TRUE(Locale::plain().hasNumberForm(c.plain)) << c.plain;
        }
    }
    const Locale comma(',', ".");
    EXPECT_EQ(comma.fromPlain("1500.25"), "1500,25");
    EXPECT_EQ(comma.fromPlain("1E-05"), "1E-05");
    EXPECT_EQ(comma.fromPlain("a.b"), "a.b");  // no number: as it is
    EXPECT_EQ(comma.numbersInTextFromPlain("2.5 - 10 km2"), "2,5 - 10 km2");
    EXPECT_EQ(Locale('.', ",").fromPlain("2.5"), "2.5");
}

// However large, a number keeps its form: a file that holds one is read as a number that is too
// large, not as text.
TEST(PlainForm, TheFormDoesNotAskForAValue) {
    EXPECT_TRUE(Locale::plain().hasNumberForm("1E400"));
    EXPECT_FALSE(Locale::plain().isNumeric("1E400"));
    EXPECT_THROW(Locale::plain().toDouble("1E400"), AppError);
    EXPECT_EQ(Locale::plain().toDouble("1E-400"), 0.0);
    for (const char* text : {"", " ", "+", ".", "1e", "1,5", "1.2.3", "0x10"}) {
        EXPECT_FALSE(Locale::plain().hasNumberForm(text)) << "'" << text << "'";
    }
    for (const char* text : {" -2.5 ", "+1", ".5", "5.", "1e3", "1E-05"}) {
        EXPECT_TRUE(Locale::plain().hasNumberForm(text)) << "'" << text << "'";
    }
}

}  // namespace
}  // namespace plat
