#include "platform/numbers.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <optional>
#include <system_error>
#include <utility>

#include "platform/error.h"

namespace plat {

namespace {

// std::from_chars and std::to_chars are used throughout because, unlike strtod and printf, they
// ignore the C library's locale, which the window system may have switched to the user's.

constexpr double kPowersOfTen[] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                   1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}
bool isSpaceOrTab(char c) {
    return c == ' ' || c == '\t';
}

// Digits with at most one decimal separator among them, 15 digits at most: nearly every cell of a
// table. The quotient of two exact doubles is the correctly rounded value of the decimal, the value
// the full reader gives; false leaves the text to it.
// Always inlined: every cell a calculation reads comes this way, and the call costs a tenth of it.
[[gnu::always_inline]] inline bool plainDecimal(std::string_view text, char decimalSep, double& value) {
    std::uint64_t mantissa = 0;
    int digits = 0, decimals = 0;
    bool inFraction = false;
    for (char c : text) {
        if (isDigit(c)) {
            if (++digits > 15) return false;
            mantissa = mantissa * 10 + static_cast<std::uint64_t>(c - '0');
            if (inFraction) ++decimals;
        } else if (c == decimalSep && !inFraction) {
            inFraction = true;
        } else {
            return false;
        }
    }
    if (digits == 0) return false;
    value = static_cast<double>(mantissa) / kPowersOfTen[decimals];
    return true;
}

// Exponents beyond this are out of any double's range anyway; clamping keeps the sum in range.
constexpr long long kExponentClamp = 1'000'000'000;

// A decimal number as a scanner found it: sign, digits (integer part first) and exponent.
struct DecimalText {
    bool negative = false;
    std::string digits;
    // The decimal point sits after this many digits: "12.5E3" is held as digits "125", intDigits 2
    // and exponent 3.
    std::size_t intDigits = 0;
    long long exponent = 0;
};

// Reads "E", an optional sign and at least one digit at `i`; leaves `i` alone when there is none.
bool scanExponent(std::string_view s, std::size_t& i, long long& exponent) {
    // Works on a copy of the position, so that for "5E" or "5E+" the caller's index still points
    // at the E. val() then ignores the tail, while scanLocaleNumber rejects the text because it
    // did not reach the end.
    std::size_t j = i;
    if (j >= s.size() || (s[j] != 'E' && s[j] != 'e')) return false;
    ++j;
    bool negative = false;
    if (j < s.size() && (s[j] == '+' || s[j] == '-')) negative = s[j++] == '-';
    if (j >= s.size() || !isDigit(s[j])) return false;
    long long e = 0;
    // Clamping at every digit, not once at the end, keeps e * 10 within long long however long the
    // exponent is.
    for (; j < s.size() && isDigit(s[j]); ++j) e = std::min(e * 10 + (s[j] - '0'), kExponentClamp);
    exponent = negative ? -e : e;
    i = j;
    return true;
}

// The double nearest to the decimal; overflow raises, underflow gives zero.
double decimalValue(const DecimalText& d) {
    if (d.digits.empty()) return d.negative ? -0.0 : 0.0;
    // Rebuilt with a full stop whatever the locale uses: "1.234,5" scanned with a decimal comma
    // has become digits "12345" with intDigits 4, and is read here as "1234.5e0".
    std::string text;
    text.reserve(d.digits.size() + 24);
    if (d.negative) text += '-';
    text.append(d.digits, 0, d.intDigits);
    if (d.intDigits == 0) text += '0';
    if (d.intDigits < d.digits.size()) {
        text += '.';
        text.append(d.digits, d.intDigits);
    }
    text += 'e';
    text += std::to_string(d.exponent);

    double value = 0.0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    (void)end;
    // The same error code stands for too large and too small, and `value` is left unset by it, so
    // the digits must tell which it was.
    if (ec == std::errc::result_out_of_range) {
        const std::size_t first = d.digits.find_first_not_of('0');
        if (first == std::string::npos) return d.negative ? -0.0 : 0.0;
        // The power of ten of the first digit that is not zero. "0.001E400" has digits "0001" and
        // gives 1 - 3 - 1 + 400 = 397, an overflow; "1E-400" gives -400 and becomes zero.
        const long long magnitude =
            static_cast<long long>(d.intDigits) - static_cast<long long>(first) - 1 + d.exponent;
        if (magnitude > 0) raiseOverflow();
        return d.negative ? -0.0 : 0.0;
    }
    if (ec != std::errc()) raiseTypeMismatch();
    if (std::isinf(value)) raiseOverflow();
    return value;
}

// Group separators that are blanks of some kind; a user types a plain space for any of them.
bool isBlankGroup(const std::string& group) {
    return group == " " || group == "\xC2\xA0" || group == "\xE2\x80\xAF";
}

// Length of the group separator at `i`, or 0.
std::size_t groupAt(std::string_view s, std::size_t i, const std::string& group, bool blankGroup) {
    const std::string_view rest = s.substr(i);
    // The locale's own separator is tried first. The blanks differ in length, one to three bytes,
    // so the caller must advance by the result and not by one.
    if (!group.empty() && rest.starts_with(group)) return group.size();
    if (blankGroup) {
        for (std::string_view blank :
             {std::string_view(" "), std::string_view("\xC2\xA0"), std::string_view("\xE2\x80\xAF")}) {
            if (rest.starts_with(blank)) return blank.size();
        }
    }
    return 0;
}

// Length of the group separator at `i` when it stands between two digits, else 0.
std::size_t groupBetweenDigits(std::string_view s, std::size_t i, const std::string& group, bool blankGroup) {
    if (i == 0 || !isDigit(s[i - 1])) return 0;
    const std::size_t g = groupAt(s, i, group, blankGroup);
    return g > 0 && i + g < s.size() && isDigit(s[i + g]) ? g : 0;
}

// Numbers inside `s` in the plain form: group separators between digits dropped, the decimal
// separator made a point. With `digitsAround`, a decimal separator is converted only between digits
// (inside a label); otherwise every one is (the text is a number and holds at most one).
std::string toPlainForm(std::string_view s, char decimal, const std::string& group, bool digitsAround) {
    const bool blankGroup = isBlankGroup(group);
    const bool groupAbsent = group.empty() || (!blankGroup && s.find(group) == std::string_view::npos);
    if (decimal == '.' && groupAbsent) return std::string(s);
    std::string out;
    out.reserve(s.size());
    for (std::size_t i = 0; i < s.size();) {
        if (const std::size_t g = groupBetweenDigits(s, i, group, blankGroup); g > 0) {
            i += g;
            continue;
        }
        const char c = s[i];
        if (c == decimal && decimal != '.' &&
            (!digitsAround || (i > 0 && isDigit(s[i - 1]) && i + 1 < s.size() && isDigit(s[i + 1])))) {
            out += '.';
        } else {
            out += c;
        }
        ++i;
    }
    return out;
}

// Digits of a group between two group separators, and at most of the first one.
constexpr std::size_t kGroupDigits = 3;

// The locale grammar: blanks, sign, digits with groups between them, decimal separator, fraction,
// exponent, blanks; nothing else. A group separator stands only between groups of three digits of
// the whole part ("1,500", "12,345.5"): one anywhere else ("0,5", "1,50", "1234,567") would make a
// number of a text that means another one, so the text is none.
bool scanLocaleNumber(std::string_view s, char decimal, const std::string& group, DecimalText& out) {
    std::size_t b = 0, e = s.size();
    while (b < e && isSpaceOrTab(s[b])) ++b;
    while (e > b && isSpaceOrTab(s[e - 1])) --e;
    s = s.substr(b, e - b);

    const bool blankGroup = isBlankGroup(group);
    std::size_t i = 0;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) out.negative = s[i++] == '-';
    bool grouped = false;
    std::size_t groupDigits = 0;  // digits since the last group separator, or since the start
    while (i < s.size()) {
        if (isDigit(s[i])) {
            out.digits += s[i++];
            ++out.intDigits;
            ++groupDigits;
            continue;
        }
        const std::size_t g = out.intDigits > 0 ? groupAt(s, i, group, blankGroup) : 0;
        if (g > 0 && i + g < s.size() && isDigit(s[i + g])) {
            if (grouped ? groupDigits != kGroupDigits : groupDigits > kGroupDigits) return false;
            grouped = true;
            groupDigits = 0;
            i += g;
            continue;
        }
        break;
    }
    if (grouped && groupDigits != kGroupDigits) return false;
    if (i < s.size() && s[i] == decimal) {
        ++i;
        while (i < s.size() && isDigit(s[i])) out.digits += s[i++];
    }
    if (out.digits.empty()) return false;
    scanExponent(s, i, out.exponent);
    return i == s.size();
}

// The number written with 15 significant digits: d0.d1...d14 times ten to the exponent.
struct Digits15 {
    bool negative = false;
    std::string digits;  // always 15
    int exponent = 0;
};

// Below it a whole double is exact, and so is its product with a power of ten up to 1E+03.
constexpr double kDirectLimit = 1e15;

bool isWholeBelowLimit(double value) {
    return std::fabs(value) < kDirectLimit && std::trunc(value) == value;
}

// The text of a value with at most three decimals, as the rounded scores are: when the value is the
// double nearest to a decimal of at most 15 digits, that decimal is its 15-digit form. Nothing for
// any other value.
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

// The value must be finite, which both callers check first. 1234.5 is written as
// "1.23450000000000e+03", giving digits "123450000000000" and exponent 3.
Digits15 digits15(double value) {
    char buf[64];
    const auto res = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific, 14);
    const std::string_view text(buf, static_cast<std::size_t>(res.ptr - buf));
    Digits15 d;
    std::size_t i = 0;
    if (text[i] == '-') {
        d.negative = true;
        ++i;
    }
    for (; i < text.size() && text[i] != 'e'; ++i) {
        if (isDigit(text[i])) d.digits += text[i];
    }
    // std::from_chars accepts a minus sign but not a plus, so a plus is skipped along with the
    // 'e'.
    std::from_chars(text.data() + i + (text[i + 1] == '+' ? 2 : 1), text.data() + text.size(), d.exponent);
    return d;
}

}  // namespace

// ---- Locale -------------------------------------------------------------------------------------

namespace {
Locale& currentLocale() {
    // Built on first use, so that code running during static initialization can already ask for
    // the locale.
    static Locale locale;
    return locale;
}
}  // namespace

Locale::Locale(char decimalSep, std::string groupSep) : decimal_(decimalSep), group_(std::move(groupSep)) {}

// The reference is to the shared object itself, so a later setCurrent changes what it shows. Copy
// the locale to keep it, as LocaleScope does.
const Locale& Locale::current() {
    return currentLocale();
}

void Locale::setCurrent(const Locale& locale) {
    currentLocale() = locale;
}

bool Locale::isNumeric(std::string_view text) const {
    double plain = 0;
    if (plainDecimal(text, decimal_, plain)) return true;
    DecimalText d;
    if (!scanLocaleNumber(text, decimal_, group_, d)) return false;
    // A number too large for a double ("1E400") has no value to read, so it is none: callers
    // test with isNumeric before they convert.
    const std::size_t first = d.digits.find_first_not_of('0');
    if (first == std::string::npos) return true;
    const long long magnitude =
        static_cast<long long>(d.intDigits) - static_cast<long long>(first) - 1 + d.exponent;
    if (magnitude < std::numeric_limits<double>::max_exponent10) return true;
    try {
        decimalValue(d);
        return true;
    } catch (const AppError&) {
        return false;
    }
}

double Locale::toDouble(std::string_view text) const {
    double plain = 0;
    if (plainDecimal(text, decimal_, plain)) return plain;
    DecimalText d;
    if (!scanLocaleNumber(text, decimal_, group_, d)) raiseTypeMismatch();
    return decimalValue(d);
}

bool Locale::readNumber(std::string_view text, double& value) const {
    if (plainDecimal(text, decimal_, value)) return true;
    if (!isNumeric(text)) return false;
    value = toDouble(text);
    return true;
}

bool Locale::hasNumberForm(std::string_view text) const {
    double plain = 0;
    if (plainDecimal(text, decimal_, plain)) return true;
    DecimalText d;
    return scanLocaleNumber(text, decimal_, group_, d);
}

std::int32_t Locale::toLong(std::string_view text) const {
    // The qualification is needed because the member toLong hides the free overloads.
    return plat::toLong(toDouble(text));
}

std::string Locale::format(double value) const {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value < 0 ? "-Infinity" : "Infinity";
    if (value == 0.0) return "0";
    // Nearly every cell holds a whole number or one of a few decimals: these are written directly.
    if (isWholeBelowLimit(value)) return formatLong(static_cast<long long>(value));
    if (auto text = shortDecimal(value, decimal_)) return *std::move(text);

    const Digits15 d = digits15(value);
    const std::string digits = d.digits.substr(0, d.digits.find_last_not_of('0') + 1);
    std::string out = d.negative ? "-" : "";
    if (d.exponent < -4 || d.exponent >= 15) {
        out += digits[0];
        if (digits.size() > 1) {
            out += decimal_;
            out.append(digits, 1);
        }
        out += d.exponent < 0 ? "E-" : "E+";
        const int e = std::abs(d.exponent);
        if (e < 10) out += '0';
        out += std::to_string(e);
    } else if (d.exponent >= 0) {
        const std::size_t intLen = static_cast<std::size_t>(d.exponent) + 1;
        if (digits.size() <= intLen) {
            out += digits;
            out.append(intLen - digits.size(), '0');
        } else {
            out.append(digits, 0, intLen);
            out += decimal_;
            out.append(digits, intLen);
        }
    } else {
        out += '0';
        out += decimal_;
        out.append(static_cast<std::size_t>(-d.exponent - 1), '0');
        out += digits;
    }
    return out;
}

const Locale& Locale::plain() {
    static const Locale locale('.', "");
    return locale;
}

std::string Locale::toPlain(std::string_view number) const {
    return toPlainForm(number, decimal_, group_, false);
}

std::string Locale::numbersInTextToPlain(std::string_view text) const {
    return toPlainForm(text, decimal_, group_, true);
}

std::string Locale::fromPlain(std::string_view number) const {
    std::string out(number);
    if (decimal_ == '.' || !plain().hasNumberForm(number)) return out;
    for (char& c : out) {
        if (c == '.') c = decimal_;
    }
    return out;
}

std::string Locale::numbersInTextFromPlain(std::string_view text) const {
    std::string out(text);
    if (decimal_ == '.') return out;
    for (std::size_t i = 1; i + 1 < out.size(); ++i) {
        if (out[i] == '.' && isDigit(out[i - 1]) && isDigit(out[i + 1])) out[i] = decimal_;
    }
    return out;
}

// The old locale is copied before the body replaces it. Nested scopes must end in reverse order,
// as blocks do, for the outermost to restore the original.
LocaleScope::LocaleScope(const Locale& locale) : saved_(Locale::current()) {
    Locale::setCurrent(locale);
}

LocaleScope::~LocaleScope() {
    Locale::setCurrent(saved_);
}

bool isNumeric(std::string_view text) {
    return Locale::current().isNumeric(text);
}
double toDouble(std::string_view text) {
    return Locale::current().toDouble(text);
}
std::int32_t toLong(std::string_view text) {
    return Locale::current().toLong(text);
}
std::string formatNumber(double value) {
    return Locale::current().format(value);
}

// ---- Conversions and rounding -------------------------------------------------------------------

std::int32_t toLong(double value) {
    // NaN has to be stopped here, since it would pass both range comparisons below and reach the
    // cast.
    if (!std::isfinite(value)) raiseOverflow();
    const double whole = roundHalfEven(value, 0);
    // The range is tested after rounding: 2147483647.4 fits, but 2147483647.5 rounds to the even
    // 2147483648 and overflows.
    if (whole < -2147483648.0 || whole > 2147483647.0) raiseOverflow();
    return static_cast<std::int32_t>(whole);
}

std::string formatLong(long long value) {
    return std::to_string(value);
}

double val(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && isSpaceOrTab(text[i])) ++i;
    DecimalText d;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) d.negative = text[i++] == '-';
    while (i < text.size() && isDigit(text[i])) {
        d.digits += text[i++];
        ++d.intDigits;
    }
    if (i < text.size() && text[i] == '.') {
        ++i;
        while (i < text.size() && isDigit(text[i])) d.digits += text[i++];
    }
    if (d.digits.empty()) return 0.0;
    scanExponent(text, i, d.exponent);
    return decimalValue(d);
}

double roundHalfEven(double value, int decimals) {
    if (!std::isfinite(value) || value == 0.0) return value;
    // A whole number has no decimals to round.
    if (decimals >= 0 && isWholeBelowLimit(value)) return value;
    // The scores round millions of values. Below 1E+05 the 15-digit text lies within 5E-11 of the
    // value, so unless the scaled value is within 1E-06 of a half, the text and the value round
    // alike; and m / 10^d is the double nearest to the rounded decimal, as reading it gives.
    if (decimals >= 0 && decimals <= 3 && std::fabs(value) < 1e5) {
        const double scaled = value * kPowersOfTen[decimals];
        if (std::fabs(scaled - std::floor(scaled) - 0.5) > 1e-6) {
            const double rounded = std::nearbyint(scaled) / kPowersOfTen[decimals];
            return rounded == 0 ? 0.0 : rounded;
        }
    }
    const Digits15 d = digits15(value);
    // Digits at index <= exponent + decimals stay; the first digit dropped decides.
    const long long keep = static_cast<long long>(d.exponent) + decimals + 1;
    if (keep >= 15) return value;
    if (keep < 0) return 0.0;

    const std::size_t k = static_cast<std::size_t>(keep);
    std::string kept = d.digits.substr(0, k);
    const std::string_view tail = std::string_view(d.digits).substr(k);
    const int cmp = tail.compare(std::string("5").append(tail.size() - 1, '0'));
    const bool lastOdd = !kept.empty() && (kept.back() - '0') % 2 == 1;
    if (cmp > 0 || (cmp == 0 && lastOdd)) {
        std::size_t j = kept.size();
        while (j > 0 && kept[j - 1] == '9') kept[--j] = '0';
        if (j == 0) {
            kept.insert(kept.begin(), '1');
        } else {
            ++kept[j - 1];
        }
        // A carry past the first digit (999 -> 1000) lengthens `kept` but keeps its scale.
    }
    if (kept.empty() || kept.find_first_not_of('0') == std::string::npos) return 0.0;

    DecimalText rounded;
    rounded.negative = d.negative;
    rounded.digits = kept;
    rounded.intDigits = kept.size();
    rounded.exponent = static_cast<long long>(d.exponent) - static_cast<long long>(k) + 1;
    return decimalValue(rounded);
}

double checkedDiv(double a, double b) {
    // Tested before dividing, so 0 / 0 also raises division by zero.
    if (b == 0.0) raiseDivByZero();
    const double q = a / b;
    // An infinite quotient of a finite number is an overflow, such as 1E300 / 1E-300; an infinite
    // `a` is passed through.
    if (std::isinf(q) && std::isfinite(a)) raiseOverflow();
    return q;
}

// ---- Strings ------------------------------------------------------------------------------------

bool isBlank(std::string_view text) {
    return text.find_first_not_of(' ') == std::string_view::npos;
}

std::string trimBlanks(std::string_view text) {
    // Tabs stay, unlike in the number scanners, where isBlank accepts them too.
    const std::size_t b = text.find_first_not_of(' ');
    if (b == std::string_view::npos) return {};
    const std::size_t e = text.find_last_not_of(' ');
    return std::string(text.substr(b, e - b + 1));
}

namespace {
char upperAscii(char c) {
    // Bytes outside a to z are returned unchanged, so multi-byte UTF-8 characters come through
    // intact, but accented letters are not matched across case.
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}
}  // namespace

std::string toUpper(std::string_view text) {
    std::string out(text);
    std::transform(out.begin(), out.end(), out.begin(), upperAscii);
    return out;
}

bool equalsNoCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(),
                                              [](char x, char y) { return upperAscii(x) == upperAscii(y); });
}

bool containsNoCase(std::string_view haystack, std::string_view needle) {
    const auto it = std::search(haystack.begin(), haystack.end(), needle.begin(), needle.end(),
                                [](char x, char y) { return upperAscii(x) == upperAscii(y); });
    // An empty needle counts as found even in an empty haystack, where the search result equals
    // end().
    return it != haystack.end() || needle.empty();
}

// The result has one field more than there are separators: "a,,b" gives three, the middle one
// empty, and an empty text gives one empty field.
std::vector<std::string> split(std::string_view text, char sep) {
    std::vector<std::string> fields;
    std::size_t start = 0;
    for (;;) {
        const std::size_t p = text.find(sep, start);
        if (p == std::string_view::npos) {
            fields.emplace_back(text.substr(start));
            return fields;
        }
        fields.emplace_back(text.substr(start, p - start));
        start = p + 1;
    }
}

namespace {
bool isContinuation(char c) {
    // In UTF-8 every byte of a character after its first has the top bits 10, so the other bytes
    // mark where characters start.
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}
}  // namespace

std::string leftChars(std::string_view text, std::size_t n) {
    std::size_t count = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // `count` advances only at the start of a character, so the cut falls just before
        // character n + 1 and does not split one. With n = 0 the result is empty; a shorter text
        // comes back whole.
        if (!isContinuation(text[i]) && count++ == n) return std::string(text.substr(0, i));
    }
    return std::string(text);
}

std::size_t charCount(std::string_view text) {
    // Counts code points, so a letter followed by a separate combining accent counts as two.
    return static_cast<std::size_t>(
        std::count_if(text.begin(), text.end(), [](char c) { return !isContinuation(c); }));
}

}  // namespace plat
