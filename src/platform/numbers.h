// Locale numbers, whole-number conversion, rounding and the string helpers the program relies on.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace plat {

// The number format of the user's locale: its decimal and group separators.
class Locale {
public:
    Locale(char decimalSep = '.', std::string groupSep = ",");

    static const Locale& current();
    static void setCurrent(const Locale& locale);

    char decimalSep() const { return decimal_; }
    const std::string& groupSep() const { return group_; }
    // The same separators: numbers read and written alike.
    bool operator==(const Locale&) const = default;

    // A number: blanks around it, an optional sign, digits with the group separator allowed
    // between groups of three digits of the whole part, the decimal separator, an optional
    // exponent. Blanks alone are no number.
    bool isNumeric(std::string_view text) const;
    // Throws the type-mismatch error on a text that is not a number.
    double toDouble(std::string_view text) const;
    // isNumeric and toDouble at once: false (value untouched) for a text that is not a number.
    bool readNumber(std::string_view text, double& value) const;
    // Written as a number of this locale (the grammar of isNumeric), however large: isNumeric also
    // asks that a double can hold it.
    bool hasNumberForm(std::string_view text) const;
    // Whole number, halves to even; type mismatch or overflow outside 32 bits.
    std::int32_t toLong(std::string_view text) const;
    // Shortest general form: at most 15 significant digits, no trailing zeros.
    std::string format(double value) const;

    // The plain form of numbers, in which files keep them so that any locale reads them back: a
    // decimal point and no group separators (the locale `plain()`).
    static const Locale& plain();
    // A number of this locale in the plain form: group separators between digits dropped, every
    // decimal separator made a point.
    std::string toPlain(std::string_view number) const;
    // The numbers inside a text (an interval label such as "2,5 - 10 km2") in the plain form: group
    // separators between digits dropped, a decimal separator between two digits made a point.
    std::string numbersInTextToPlain(std::string_view text) const;
    // The reverse: a number of the plain form in this locale's form (any other text as it is), and
    // the numbers inside a text.
    std::string fromPlain(std::string_view number) const;
    std::string numbersInTextFromPlain(std::string_view text) const;

private:
    char decimal_;
    std::string group_;
};

// Scoped change of the current locale, for tests.
class LocaleScope {
public:
    explicit LocaleScope(const Locale& locale);
    ~LocaleScope();
    LocaleScope(const LocaleScope&) = delete;
    LocaleScope& operator=(const LocaleScope&) = delete;

private:
    Locale saved_;
};

// Convenience forms over the current locale.
bool isNumeric(std::string_view text);
double toDouble(std::string_view text);
std::int32_t toLong(std::string_view text);
std::string formatNumber(double value);

std::int32_t toLong(double value);  // halves to even; overflow outside 32 bits
std::string formatLong(long long value);
double val(std::string_view text);  // leading number read with a full stop; none gives 0
// Rounds to `decimals` decimals, halves to even, judged on the 15-digit text of the number.
double roundHalfEven(double value, int decimals);
double checkedDiv(double a, double b);  // division by zero raises

bool isBlank(std::string_view text);            // spaces only, or nothing: what trimBlanks empties
std::string trimBlanks(std::string_view text);  // spaces only
std::string toUpper(std::string_view text);     // ASCII letters
bool equalsNoCase(std::string_view a, std::string_view b);
bool containsNoCase(std::string_view haystack, std::string_view needle);
std::vector<std::string> split(std::string_view text, char sep);  // keeps empty fields
std::string leftChars(std::string_view text, std::size_t n);      // first n characters (UTF-8)
std::size_t charCount(std::string_view text);                     // characters (UTF-8)

}  // namespace plat
