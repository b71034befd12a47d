/*
 * Checks how numbers are recognised, read, rounded and written, along with a few string helpers,
 * mostly through tables of inputs and expected results. Four fixed locales differ in decimal and
 * group separator. The Locale tests call these directly, while tests of the free functions that
 * follow the current locale install one with a LocaleScope, which puts the previous one back when
 * it ends. Errors are compared as plain numbers, with 0 for no error, so one table can hold good
 * and bad inputs. Rounding is checked twice: by the text a result is written as, and against a
 * slow second implementation that works on decimal digits.
 */
#include "platform/numbers.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "platform/error.h"

namespace {

using plat::AppError;
using plat::Locale;
using plat::LocaleScope;

// The decimal separator is a single char but the group separator is a string, so it can hold the
// two UTF-8 bytes of the no-break space in kFrenchNbsp.
const Locale kEnglish('.', ",");
const Locale kFrench(',', " ");
const Locale kFrenchNbsp(',', "\xC2\xA0");
const Locale kGerman(',', ".");

// Runs f and turns a thrown AppError into its number. Other exceptions pass through and fail the
// test. The result of f is dropped, so a caller that needs it assigns it to a captured variable
// inside the lambda.
template <class F>
std::int32_t errorNumberOf(F&& f) {
    try {
        f();
    } catch (const AppError& e) {
        return e.number;
    }
    return 0;
}

// ---- Recognising numbers ------------------------------------------------------------------------

struct NumericCase {
    const char* text;
    bool numeric;
};

void expectNumericTable(const Locale& locale, const std::vector<NumericCase>& cases) {
    for (const NumericCase& c : cases) {
        EXPECT_EQ(locale.isNumeric(c.text), c.numeric) << '"' << c.text << '"';
        // toDouble follows the same grammar: it raises exactly for the non-numbers.
        EXPECT_EQ(errorNumberOf([&] { locale.toDouble(c.text); }), c.numeric ? 0 : plat::kTypeMismatch)
            << '"' << c.text << '"';
    }
}

// One digit on either side of the decimal separator is enough, so ".5" and "5." pass and "."
// fails. An exponent needs a digit both before it and in it. Blanks and tabs are ignored at the
// ends only: " 12 " passes, "1 e5" and "- 1" do not.
TEST(LocaleIsNumeric, DecimalPointLocaleAcceptsItsGrammarOnly) {
    expectNumericTable(
        kEnglish,
        {
            {"0", true},      {"0.0", true},   {"00", true},     {"0,0", false},  // groups of three
            {"0 0", false},   {"", false},     {"   ", false},   {"+", false},     {"-", false},
            {".", false},     {",", false},    {"a", false},     {" 12 ", true},   {"\t7\t", true},
            {"-1.5", true},   {"+3", true},    {"--1", false},   {"+-1", false},   {"1,000.25", true},
            {"1,00", false},  {",1", false},   {"1,", false},    {"1,,0", false},  {"-,1", false},
            {"1.0,5", false},  // groups only in the whole part
            {".5", true},     {"5.", true},    {"1.2.3", false}, {"1e5", true},    {"1E-05", true},
            {"2.5E+3", true}, {"1e", false},   {"1e+", false},   {"e5", false},    {".e5", false},
            {"1 e5", false},  {"1.5x", false}, {"0x10", false},  {"1 000", false}, {"- 1", false},
            {"1e3x", false},  // the exponent ends at its last digit
        });
}

// A misplaced group separator would turn a text into another number ("0,5" into 5), so only whole
// groups of three digits follow it, after a first group of at most three.
TEST(LocaleIsNumeric, GroupSeparatorsOnlyBetweenGroupsOfThreeDigits) {
    // The first group may be short or start with a zero, so "0,500" is a number, with the value
    // 500. "1234,567" fails on its first group of four digits, "1,00,000" on its middle group of
    // two.
    expectNumericTable(kEnglish, {
                                     {"1,500", true},
                                     {"12,345.5", true},
                                     {"1,000,000", true},
                                     {"-1,500", true},
                                     {"0,500", true},
                                     {"0,5", false},
                                     {"1,5", false},
                                     {"1,50", false},
                                     {"1,5000", false},
                                     {"1234,567", false},
                                     {"1,000,00", false},
                                     {"1,00,000", false},
                                 });
}

// The blank is both the group separator and what is trimmed at the ends, so its place decides: " 1
// 000 " is a number, while "1  000" has an empty group between its two blanks and is refused.
TEST(LocaleIsNumeric, DecimalCommaLocaleWithBlankGroups) {
    expectNumericTable(kFrench, {
                                    {"0 0", false},
                                    {"0 000", true},
                                    {"0,0", true},
                                    {"0.0", false},
                                    {"0,5", true},
                                    {"1 5", false},
                                    {"1 000,5", true},
                                    {"1  000", false},
                                    {" 1 000 ", true},
                                    {"1 ", true},  // the trailing blank is trimmed, not a group
                                    {" ", false},
                                    {",", false},
                                    {"-0,5E-3", true},
                                });
}

TEST(LocaleIsNumeric, NoBreakSpaceGroupAlsoAcceptsATypedBlank) {
    expectNumericTable(kFrenchNbsp, {
                                        {"1\u00A0000", true},
                                        {"0 000", true},
                                        {"0 0", false},
                                        {"0,0", true},
                                        {"0.0", false},
                                    });
}

// Only the count of digits after the full stop tells a group from a foreign decimal point:
// "120.75" is refused for its two digits, but "0.000" passes as a grouped number.
TEST(LocaleIsNumeric, FullStopGroupLocale) {
    expectNumericTable(kGerman, {
                                    {"0.0", false},
                                    {"0.000", true},
                                    {"0,0", true},
                                    {"0 0", false},
                                    {"1.000,5", true},
                                    {"120.75", false},  // a decimal point number from elsewhere
                                });
}

// ---- Reading numbers ----------------------------------------------------------------------------

struct ValueCase {
    const char* text;
    double value;
};

TEST(LocaleToDouble, ReadsTheNumberIgnoringGroups) {
    // A value too small for a double is no error: "1e-400" reads as 0, whereas a value too large
    // raises.
    const std::vector<ValueCase> english = {
        {"1,000.25", 1000.25}, {" -0.5 ", -0.5},  {"1E-05", 1e-5}, {"1.5e3", 1500.0}, {".5", 0.5},
        {"5.", 5.0},           {"1,500", 1500.0}, {"+12", 12.0},   {"1e-400", 0.0},   {"007", 7.0},
    };
    // EXPECT_DOUBLE_EQ allows a difference of up to four units in the last place, so these tables
    // check the value read, not its exact bits.
    for (const ValueCase& c : english) EXPECT_DOUBLE_EQ(kEnglish.toDouble(c.text), c.value) << c.text;

    const std::vector<ValueCase> french = {{"0,5", 0.5}, {"1 000,25", 1000.25}, {"-2,5E+2", -250.0}};
    for (const ValueCase& c : french) EXPECT_DOUBLE_EQ(kFrench.toDouble(c.text), c.value) << c.text;

    EXPECT_DOUBLE_EQ(kGerman.toDouble("1.234,5"), 1234.5);
    // The full stop groups three digits there; before fewer it makes no number.
    EXPECT_DOUBLE_EQ(kGerman.toDouble("0.500"), 500.0);
    EXPECT_EQ(errorNumberOf([] { kGerman.toDouble("0.5"); }), plat::kTypeMismatch);
}

// The largest double is about 1.8E308, so 1E308 still fits and 1E309 does not. The text has the
// form of a number, so the error is an overflow and not a type mismatch.
TEST(LocaleToDouble, TooLargeOverflows) {
    EXPECT_EQ(errorNumberOf([] { kEnglish.toDouble("1E400"); }), plat::kOverflow);
    EXPECT_EQ(errorNumberOf([] { kEnglish.toDouble("-1E309"); }), plat::kOverflow);
    EXPECT_EQ(errorNumberOf([] { kEnglish.toDouble("1E308"); }), 0);
}

// Past the largest double and below 1E309 a text has the exponent of a double but no value: it is
// no number, so that a cell or box that holds it is refused instead of failing when it is read.
TEST(LocaleIsNumeric, TextsBeyondTheLargestDoubleAreNoNumbers) {
    struct Case {
        const Locale* locale;
        const char* text;
        bool numeric;
    };
    // The value decides, not the exponent as written: "200E306" and "0.02E310" both stand for
    // 2E308 and are refused, although the exponent of the first looks small enough.
    const Case cases[] = {
        {&kEnglish, "1E308", true},     {&kEnglish, "1.7976931348623157E308", true},  // the largest double
        {&kEnglish, "1.8E308", false},  {&kEnglish, "2E308", false},
        {&kEnglish, "5e+308", false},   {&kEnglish, "9.9E308", false},
        {&kEnglish, "-2E308", false},   {&kEnglish, "200E306", false},
        {&kEnglish, "0.02E310", false}, {&kEnglish, "1E309", false},
        {&kFrench, "2,5E308", false},   {&kFrench, "1,5E308", true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.locale->isNumeric(c.text), c.numeric) << c.text;
        double value = 0;
        // readNumber reports by its return value instead of throwing, and must accept exactly the
        // texts that isNumeric accepts.
        EXPECT_EQ(c.locale->readNumber(c.text, value), c.numeric) << c.text;
        EXPECT_EQ(errorNumberOf([&] { c.locale->toDouble(c.text); }), c.numeric ? 0 : plat::kOverflow)
            << c.text;
    }
}

TEST(LocaleToDouble, TypeMismatchCarriesThePlatformTexts) {
    try {
        kEnglish.toDouble("abc");
        FAIL() << "no error";
    } catch (const AppError& e) {
        // The number is written out instead of taken from plat::kTypeMismatch, so a changed
        // constant fails here, while the tables that compare with the constant would still pass.
        EXPECT_EQ(e.number, 13);
        EXPECT_EQ(e.source, "Quarnel");
        EXPECT_EQ(e.description, "Type mismatch");
    }
}

struct LongCase {
    const char* text;
    // Compared only when error is 0; in the failing rows it is a filler.
    std::int32_t value;
    std::int32_t error;  // 0: none
};

// Rounding comes before the range check. "2147483647.5" is a tie that goes to the even 2147483648
// and overflows, while "-2147483648.5" goes to the even -2147483648 and still fits. The smallest
// value is spelled -2147483647 - 1 because 2147483648 by itself does not fit an int.
TEST(LocaleToLong, RoundsHalvesToEvenAndOverflowsOutside32Bits) {
    const std::vector<LongCase> cases = {
        {"2.5", 2, 0},
        {"3.5", 4, 0},
        {"-2.5", -2, 0},
        {"-3.5", -4, 0},
        {"0.4", 0, 0},
        {"0.5", 0, 0},
        {"1.5", 2, 0},
        {"2.6", 3, 0},
        {" 007 ", 7, 0},
        {"1,500", 1500, 0},
        {"2147483647", 2147483647, 0},
        {"-2147483648", -2147483647 - 1, 0},
        {"-2147483648.5", -2147483647 - 1, 0},
        {"2147483647.4", 2147483647, 0},
        {"2147483647.5", 0, plat::kOverflow},
        {"2147483648", 0, plat::kOverflow},
        {"-2147483649", 0, plat::kOverflow},
        {"1E10", 0, plat::kOverflow},
        {"abc", 0, plat::kTypeMismatch},
        {"", 0, plat::kTypeMismatch},
        {"-", 0, plat::kTypeMismatch},
    };
    for (const LongCase& c : cases) {
        std::int32_t got = 0;
        EXPECT_EQ(errorNumberOf([&] { got = kEnglish.toLong(c.text); }), c.error) << c.text;
        if (c.error == 0) {
            EXPECT_EQ(got, c.value) << c.text;
        }
    }
}

TEST(WholeNumber, DoubleConversionUsesTheSameRule) {
    const std::vector<std::pair<double, std::int32_t>> cases = {
        {2.5, 2},   {3.5, 4},     {0.4, 0},           {-0.5, 0},
        {-1.5, -2}, {1.0 / 3, 0}, {2.675 * 100, 268}, {1e9, 1000000000},
    };
    for (const auto& [x, expected] : cases) EXPECT_EQ(plat::toLong(x), expected) << x;
    // NaN and infinity have no whole number and raise the same overflow as values out of range.
    // NaN needs care in the range check: it is neither below the minimum nor above the maximum, so
    // a test for "outside" alone would let it through.
    for (double bad : {std::nan(""), std::numeric_limits<double>::infinity(), -3e9, 2147483647.5}) {
        EXPECT_EQ(errorNumberOf([&] { plat::toLong(bad); }), plat::kOverflow) << bad;
    }
}

// ---- Writing numbers ----------------------------------------------------------------------------

struct FormatCase {
    double value;
    const char* text;
};

// At most 15 significant digits are written, without trailing zeros, so 0.1 + 0.2, stored as
// 0.30000000000000004, becomes "0.3". From 0.0001 up to just below 1E+15 the form is plain; beyond
// that it has an exponent with a sign and at least two digits. Negative zero loses its sign.
TEST(LocaleFormat, ShortestGeneralForm) {
    const std::vector<FormatCase> cases = {
        {0.1 + 0.2, "0.3"},
        {18.0, "18"},
        {2.0 / 3, "0.666666666666667"},
        {1.0 / 3, "0.333333333333333"},
        {150, "150"},
        {0.25, "0.25"},
        {23.98, "23.98"},
        {0.0, "0"},
        {-0.0, "0"},
        {1, "1"},
        {-1234.5, "-1234.5"},
        {1234567, "1234567"},
        {0.0001, "0.0001"},
        {0.00012345, "0.00012345"},
        {1e-5, "1E-05"},
        {-2e-7, "-2E-07"},
        {1.25e-10, "1.25E-10"},
        {999999999999999.0, "999999999999999"},
        {1e15, "1E+15"},
        {1.5e15, "1.5E+15"},
        {123456789012345678.0, "1.23456789012346E+17"},
        {1e100, "1E+100"},
        {1e-100, "1E-100"},
        {0.1 * 3, "0.3"},
        {100.0 / 7, "14.2857142857143"},
        {9999999999999999.0, "1E+16"},       // 15 digits round it up to the next power
        {0.00009999999999999999, "0.0001"},  // judged after rounding to 15 digits
    };
    for (const FormatCase& c : cases) EXPECT_EQ(kEnglish.format(c.value), c.text) << c.value;
}

// Group separators are accepted when reading but are not written: 1234567.25 gives "1234567,25".
TEST(LocaleFormat, DecimalCommaAndNoGrouping) {
    EXPECT_EQ(kFrench.format(0.5), "0,5");
    EXPECT_EQ(kFrench.format(1234.5), "1234,5");
    EXPECT_EQ(kFrench.format(1.5e15), "1,5E+15");
    EXPECT_EQ(kFrench.format(-2e-7), "-2E-07");
    EXPECT_EQ(kGerman.format(1234567.25), "1234567,25");
}

TEST(LocaleFormat, WrittenTextReadsBackToTheSameText) {
    const std::vector<double> values = {0.1 + 0.2, 2.0 / 3, 1e-5, 1.5e15, -123.456, 1e100, 6.02214076e23, 42};
    for (const Locale* locale : {&kEnglish, &kFrench}) {
        for (double v : values) {
            const std::string text = locale->format(v);
            EXPECT_TRUE(locale->isNumeric(text)) << text;
            // Texts are compared, not doubles, because 15 digits do not bring back every double:
            // 0.1 + 0.2 is written "0.3", which reads as a slightly different value but is written
            // the same again.
            EXPECT_EQ(locale->format(locale->toDouble(text)), text);
        }
    }
}

TEST(FormatLong, PlainDecimal) {
    EXPECT_EQ(plat::formatLong(0), "0");
    EXPECT_EQ(plat::formatLong(-2147211505), "-2147211505");
    EXPECT_EQ(plat::formatLong(1234567), "1234567");
}

// ---- Rounding -----------------------------------------------------------------------------------

struct RoundCase {
    double value;
    // May be negative, which rounds to the left of the decimal point: -2 rounds to hundreds.
    int decimals;
    const char* text;  // the result as the grid would show it
};

// A tie goes to the even last digit kept: 0.0005 to 3 places keeps 0 and gives "0", 0.0015 keeps 1
// and gives "0.002", and 1250 to hundreds keeps 12 and gives "1200". With more places than the
// value has digits, as in 0.3 to 5, nothing changes.
TEST(RoundHalfEven, JudgesTheHalfOnTheFifteenDigitText) {
    const std::vector<RoundCase> cases = {
        {23.976, 2, "23.98"},
        {2.5, 0, "2"},
        {3.5, 0, "4"},
        {0.5, 0, "0"},
        {1.5, 0, "2"},
        {0.0005, 3, "0"},
        {0.0015, 3, "0.002"},
        {0.0006, 3, "0.001"},
        {0.0004, 3, "0"},
        {0.00001, 3, "0"},
        {2.675, 2, "2.68"},  // 2.67499999... in binary, 2.675 as shown
        {0.125, 2, "0.12"},
        {0.375, 2, "0.38"},
        {3.8333, 3, "3.833"},
        {1.0 / 3, 3, "0.333"},
        {2.0 / 3, 3, "0.667"},
        {9.995, 2, "10"},  // carries into a new digit
        {99.5, 0, "100"},
        {0.1 + 0.2, 2, "0.3"},
        {1234.5678, -2, "1200"},
        {1250, -2, "1200"},
        {1350, -2, "1400"},
        {0.3, 5, "0.3"},
        {123456789.123, 20, "123456789.123"},
        {0.0, 3, "0"},
    };
    // Each value is also rounded with its sign turned. A result of zero expects "0" in both runs,
    // as format writes negative zero without the sign.
    for (const RoundCase& c : cases) {
        EXPECT_EQ(kEnglish.format(plat::roundHalfEven(c.value, c.decimals)), c.text)
            << c.value << " to " << c.decimals;
        // Negative numbers round symmetrically.
        EXPECT_EQ(kEnglish.format(plat::roundHalfEven(-c.value, c.decimals)),
                  std::string(c.text) == "0" ? "0" : "-" + std::string(c.text))
            << -c.value << " to " << c.decimals;
    }
}

// EXPECT_EQ asks for the very double of the literal. Scaling by a power of ten and back could end
// one step beside it, which the comparison of 15-digit texts would not show.
TEST(RoundHalfEven, ResultIsTheDoubleOfTheRoundedText) {
    EXPECT_EQ(plat::roundHalfEven(23.976, 2), 23.98);
    EXPECT_EQ(plat::roundHalfEven(2.675, 2), 2.68);
    EXPECT_EQ(plat::roundHalfEven(1.0 / 3, 3), 0.333);
    // NaN must come through as NaN; it equals nothing, itself included, so only isnan can check
    // it.
    EXPECT_TRUE(std::isnan(plat::roundHalfEven(std::nan(""), 2)));
}

// The rule written out on the 15-digit text, for values the rounding may take a shortcut on.
double roundedFifteenDigitText(double value, int decimals) {
    // Scientific form with precision 14 gives one digit before the point and 14 after it, 15 in
    // all. This is where 2.675, slightly less in binary, becomes 2.67500000000000e+00 and so a
    // true tie. The sign is left out here and put back at the end.
    char buf[64];
    const auto end =
        std::to_chars(buf, buf + sizeof buf, std::fabs(value), std::chars_format::scientific, 14).ptr;
    const std::string text(buf, end);  // d.dddddddddddddde+XX
    // Skips the point at index 1, which leaves 15 bare digits whose first one stands at the place
    // 10^exponent.
    std::string digits = text.substr(0, 1) + text.substr(2, 14);
    const int exponent = std::stoi(text.substr(text.find('e') + 1));
    // The number of leading digits that survive. For 23.976 to 2 places the exponent is 1, so keep
    // is 4: "2397" stays and the tail starts with 6.
    const int keep = exponent + decimals + 1;
    // No digit survives, so the result is zero or one unit of the last place. With keep at 0 the
    // first digit stands just after that place: 0.0006 to 3 places goes up to 0.001, while 0.0005
    // is an exact tie and goes to the even 0. With keep below 0 the value is under a tenth of the
    // unit and vanishes.
    if (keep <= 0) {
        const bool up =
            keep == 0 &&
            (digits[0] > '5' || (digits[0] == '5' && digits.find_first_not_of('0', 1) != std::string::npos));
        return up ? std::copysign(std::pow(10.0, -decimals), value) : 0.0;
    }
    std::string kept = digits.substr(0, static_cast<std::size_t>(keep));
    const std::string tail = digits.substr(static_cast<std::size_t>(keep));
    // Tail and half have the same length, so comparing them as strings orders them as numbers. The
    // tail needs at least one digit, so keep must stay below 15; the test below reaches at most 7
    // + 3 + 1 = 11.
    const std::string half = "5" + std::string(tail.size() - 1, '0');
    if (tail > half || (tail == half && (kept.back() - '0') % 2 == 1)) {
        // Adds one to the kept digits, turning trailing nines into zeros. If all were nines, a new
        // 1 goes in front: 9.995 to 2 places keeps "999", which becomes "1000".
        std::size_t j = kept.size();
        while (j > 0 && kept[j - 1] == '9') kept[--j] = '0';
        if (j == 0) {
            kept.insert(kept.begin(), '1');
        } else {
            ++kept[j - 1];
        }
    }
    // The last kept digit stands at 10^-decimals whether or not a digit was added in front, so the
    // exponent holds after a carry too: "1000" with e-2 is 10. from_chars then gives the double
    // nearest to that decimal.
    const std::string rounded = kept + "e" + std::to_string(exponent + 1 - keep);
    double result = 0;
    std::from_chars(rounded.data(), rounded.data() + rounded.size(), result);
    return result == 0 ? 0.0 : std::copysign(result, value);
}

TEST(RoundHalfEven, AgreesWithTheRuleOnManyValuesNearAndAwayFromHalves) {
    // The fixed seed makes the engine give the same sequence in each run, so a failure can be
    // repeated with the same standard library.
    std::mt19937_64 random(7);
    std::uniform_int_distribution<long long> units(-99'999'999, 99'999'999);
    std::uniform_int_distribution<int> places(0, 3), nudge(-3, 3);
    for (int i = 0; i < 200000; ++i) {
        const int d = places(random);
        // Thousandths and ten-thousandths (halves among them), a few ulps off, and quotients.
        double v = static_cast<double>(units(random)) / (i % 2 ? 1e4 : 1e3);
        // Moves the value by one representable step. The 15-digit text hides so small a step, so a
        // tie must still be rounded as a tie, which a shortcut on the binary value could miss.
        if (i % 3 == 0) v = std::nextafter(v, nudge(random) > 0 ? 1e9 : -1e9);
        // Replaces the value, nudge included. Setting the lowest bit makes the divisor odd and
        // therefore never zero.
        if (i % 5 == 0) v = static_cast<double>(units(random)) / static_cast<double>(units(random) | 1);
        // ASSERT stops at the first difference instead of reporting up to 200000 of them.
        ASSERT_EQ(plat::roundHalfEven(v, d), roundedFifteenDigitText(v, d)) << v << " to " << d;
    }
}

// ---- Val and checked division -------------------------------------------------------------------

TEST(Val, ReadsTheLeadingNumberWithAFullStop) {
    // val takes the longest number at the start and ignores the rest, giving 0 instead of an error
    // when there is none. An exponent counts only if it has a digit, so "1e+x" is 1, and a comma
    // ends the number, so "1,5" is 1.
    const std::vector<ValueCase> cases = {
        {"3.5abc", 3.5}, {"  -2", -2.0}, {"", 0.0},     {"abc", 0.0},     {"1e3", 1000.0}, {"1e", 1.0},
        {"1e+x", 1.0},   {"1,5", 1.0},   {".5", 0.5},   {"+.5e-1", 0.05}, {"1.2.3", 1.2},  {"-", 0.0},
        {".", 0.0},      {"0.75", 0.75}, {"1.5 ", 1.5}, {"\t2", 2.0},     {"12x34", 12.0}, {"-.25", -0.25},
    };
    for (const ValueCase& c : cases) EXPECT_DOUBLE_EQ(plat::val(c.text), c.value) << '"' << c.text << '"';
}

TEST(Val, IgnoresTheLocale) {
    const LocaleScope scope(kFrench);
    EXPECT_DOUBLE_EQ(plat::val("0.5"), 0.5);
    // The comma ends the number after the 0, even though it is the decimal separator of the locale
    // in force.
    EXPECT_DOUBLE_EQ(plat::val("0,5"), 0.0);
}

TEST(CheckedDiv, DivisionByZeroRaises) {
    EXPECT_DOUBLE_EQ(plat::checkedDiv(6, 3), 2.0);
    // Zero divided by zero raises this error too, rather than giving NaN.
    for (double a : {1.0, 0.0, -5.0}) {
        try {
            plat::checkedDiv(a, 0.0);
            FAIL() << a;
        } catch (const AppError& e) {
            EXPECT_EQ(e.number, 11);
            EXPECT_EQ(e.description, "Division by zero");
        }
    }
    // The quotient, 1E318, is beyond the largest double, so it raises an overflow instead of
    // returning infinity.
    EXPECT_EQ(errorNumberOf([] { plat::checkedDiv(1e308, 1e-10); }), plat::kOverflow);
}

// ---- Current locale -----------------------------------------------------------------------------

TEST(CurrentLocale, DefaultsToDecimalPointAndScopesRestore) {
    // Holds only while no other scope is active, so a scope left open by an earlier test in the
    // same process would show up here.
    EXPECT_EQ(Locale::current().decimalSep(), '.');
    EXPECT_EQ(Locale::current().groupSep(), ",");
    {
        const LocaleScope outer(kFrench);
        EXPECT_EQ(plat::formatNumber(0.5), "0,5");
        {
            const LocaleScope inner(kGerman);
            EXPECT_EQ(plat::toDouble("1.000,5"), 1000.5);
        }
        // "1 000" is a number under kFrench but not under the default, so this shows that the end
        // of the inner scope brought back the outer locale and not the default one.
        EXPECT_TRUE(plat::isNumeric("1 000"));
        EXPECT_EQ(plat::toLong("2,5"), 2);
    }
    EXPECT_EQ(plat::formatNumber(0.5), "0.5");
    EXPECT_FALSE(plat::isNumeric("0 0"));
}

// The same values under a decimal-comma locale, as a user in such a locale sees them.
class DecimalCommaLocale : public ::testing::Test {
protected:
    // The test framework builds a new fixture for each test, so the locale is in force before the
    // test body starts and is put back when the fixture is destroyed.
    LocaleScope scope_{kFrench};
};

TEST_F(DecimalCommaLocale, ThresholdWrittenAndReadBack) {
    const std::string text = plat::formatNumber(0.5);
    EXPECT_EQ(text, "0,5");
    EXPECT_DOUBLE_EQ(plat::toDouble(text), 0.5);
    EXPECT_FALSE(plat::isNumeric("0.5"));
    EXPECT_EQ(plat::formatNumber(plat::roundHalfEven(23.976, 2)), "23,98");
    EXPECT_EQ(plat::toLong("3,5"), 4);
}

// ---- Strings ------------------------------------------------------------------------------------

TEST(StringHelpers, TrimRemovesSpacesOnly) {
    EXPECT_EQ(plat::trimBlanks("  a b  "), "a b");
    // Tabs stay here, although isNumeric ignores them around a number, as in "\t7\t".
    EXPECT_EQ(plat::trimBlanks("\ta\t"), "\ta\t");
    EXPECT_EQ(plat::trimBlanks("   "), "");
    EXPECT_EQ(plat::trimBlanks(""), "");
}

TEST(StringHelpers, CaseInsensitiveComparisons) {
    EXPECT_TRUE(plat::equalsNoCase("Project Version", "PROJECT version"));
    EXPECT_FALSE(plat::equalsNoCase("a", "ab"));
    EXPECT_FALSE(plat::equalsNoCase("a", "b"));
    EXPECT_TRUE(plat::containsNoCase("Project Version = VERSION2", "version2"));
    EXPECT_TRUE(plat::containsNoCase("abc", ""));
    EXPECT_FALSE(plat::containsNoCase("", "a"));
    EXPECT_FALSE(plat::containsNoCase("ab", "abc"));
    EXPECT_EQ(plat::toUpper("n/a Zone 1"), "N/A ZONE 1");
}

// The result has one field more than there are separators, so an empty text gives one empty field
// and not an empty list.
TEST(StringHelpers, SplitKeepsEmptyFields) {
    using V = std::vector<std::string>;
    EXPECT_EQ(plat::split("a,,b", ','), (V{"a", "", "b"}));
    EXPECT_EQ(plat::split("", ','), (V{""}));
    EXPECT_EQ(plat::split("a,", ','), (V{"a", ""}));
    EXPECT_EQ(plat::split(",", ','), (V{"", ""}));
    EXPECT_EQ(plat::split("x\ty", '\t'), (V{"x", "y"}));
    EXPECT_EQ(plat::split("x,y", '\t'), (V{"x,y"}));
}

// Counts and cuts go by character, not by byte: the euro sign is three bytes but counts as one,
// and leftChars keeps it whole. Asking for more characters than there are returns the whole text.
TEST(StringHelpers, CharactersAreCountedInUtf8) {
    EXPECT_EQ(plat::charCount("\u20ACuro"), 4u);
    EXPECT_EQ(plat::charCount(""), 0u);
    EXPECT_EQ(plat::leftChars("\xC3\x84rger", 2), "\xC3\x84r");
    EXPECT_EQ(plat::leftChars("\u20ACuro", 1), "\xE2\x82\xAC");
    EXPECT_EQ(plat::leftChars("abc", 10), "abc");
    EXPECT_EQ(plat::leftChars("abc", 0), "");
    EXPECT_EQ(plat::leftChars("Northern Marsh Harrier colony", 20), "Northern Marsh Harri");
}

}  // namespace
