/*
 * Checks number entry at two levels: filters that accept or refuse one key, and CheckTotal, which
 * corrects the text after a change. A refused key becomes 0, normally with a beep, and causes no
 * change. CheckTotal writes a limit silently when a value is out of range, but resets text that is
 * not a number to the default with a message. Because those writes fire the change handler again,
 * the NumberBox fixture records the order in which nested and outer changes finish.
 */
#include "common/validation_utilities.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/general_utilities.h"
#include "platform/controls.h"
#include "platform/error.h"
#include "platform/headless.h"
#include "platform/numbers.h"

namespace quarnel {
namespace {

// The tests print these values as integers in failure traces: Simple is 0, Positive 1 and Signed
// 2.
enum class Filter { Simple, Positive, Signed };

int runFilter(plat::System& system, Filter filter, int key) {
    switch (filter) {
        case Filter::Simple:
            return ValidateSimpleNumber(system, key);
        case Filter::Positive:
            return ValidatePositiveNumber(system, key);
        case Filter::Signed:
            return ValidateNumber(system, key);
    }
    // Reached only for a value outside the enum. -1 is neither a refusal, which is 0, nor a key
    // used here, so the comparison fails.
    return -1;
}

// ---------------------------------------------------------------------------------------------
// ExtraNumericKeys

struct LocaleKeysCase {
    const char* what;
    char decimalSep;
    const char* groupSep;
    const char* keys;
};

class ExtraNumericKeysCase : public ::testing::TestWithParam<LocaleKeysCase> {};

TEST_P(ExtraNumericKeysCase, OffersTheSeparatorsTheLocaleAcceptsInsideNumbers) {
    const LocaleKeysCase& c = GetParam();
    // ExtraNumericKeys takes no argument and reads the locale in force, so the scope must be set
    // up before the call and stay alive during it.
    plat::LocaleScope scope(plat::Locale(c.decimalSep, c.groupSep));
    EXPECT_EQ(ExtraNumericKeys(), c.keys);
}

// The result depends on which separators exist and not on their roles: swapping point and comma
// gives ".," both times. An empty group separator adds nothing, leaving just the decimal sign.
INSTANTIATE_TEST_SUITE_P(Locales, ExtraNumericKeysCase,
                         ::testing::Values(LocaleKeysCase{"PointWithCommaGroups", '.', ",", ".,"},
                                           LocaleKeysCase{"CommaWithPointGroups", ',', ".", ".,"},
                                           LocaleKeysCase{"CommaWithBlankGroups", ',', " ", " ,"},
                                           LocaleKeysCase{"PointWithoutGroups", '.', "", "."}),
                         [](const ::testing::TestParamInfo<LocaleKeysCase>& info) {
                             return std::string(info.param.what);
                         });

// ---------------------------------------------------------------------------------------------
// Key filters, under a decimal-point and a decimal-comma locale

struct KeyCase {
    Filter filter;
    char key;
    bool passes;
};

struct FilterLocale {
    const char* name;
    char decimalSep;
    const char* groupSep;
    std::vector<KeyCase> cases;
};

class KeyFilters : public ::testing::TestWithParam<FilterLocale> {};

TEST_P(KeyFilters, PassTheirSetAndRefuseEverythingElseWithABeep) {
    const FilterLocale& locale = GetParam();
    plat::LocaleScope scope(plat::Locale(locale.decimalSep, locale.groupSep));
    for (const KeyCase& c : locale.cases) {
        // A new system for each key starts the beep count at 0, so one refusal must give exactly
        // 1.
        plat::HeadlessSystem system;
        const int result = runFilter(system, c.filter, c.key);
        // The trace lasts until the end of this pass, so a failed check below names its key and
        // filter.
        SCOPED_TRACE(std::string("key '") + c.key + "' filter " + std::to_string(static_cast<int>(c.filter)));
        EXPECT_EQ(result, c.passes ? c.key : 0);
        EXPECT_EQ(system.beepCount(), c.passes ? 0 : 1);
    }
}

// These expectations hold under all three locales of the suite. The point passes Positive and
// Signed even where comma is the decimal sign and blank the group separator, although
// ExtraNumericKeys offers no point there.
const std::vector<KeyCase> kCommonCases = {
    {Filter::Simple, '0', true},    {Filter::Simple, '9', true},    {Filter::Simple, 'a', false},
    {Filter::Simple, '.', false},   {Filter::Simple, ',', false},   {Filter::Simple, '+', false},
    {Filter::Simple, '-', false},   {Filter::Simple, ' ', false},   {Filter::Positive, '7', true},
    {Filter::Positive, '+', true},  {Filter::Positive, '.', true},  {Filter::Positive, ',', true},
    {Filter::Positive, '-', false}, {Filter::Positive, 'e', false}, {Filter::Positive, 'E', false},
    {Filter::Signed, '-', true},    {Filter::Signed, '+', true},    {Filter::Signed, '.', true},
    {Filter::Signed, ',', true},    {Filter::Signed, 'x', false},
};

// A blank is accepted only where it separates groups, so its two cases depend on the locale.
// Simple refuses it everywhere, which the common cases already cover.
std::vector<KeyCase> withBlank(bool blankPasses) {
    std::vector<KeyCase> cases = kCommonCases;
    cases.push_back({Filter::Positive, ' ', blankPasses});
    cases.push_back({Filter::Signed, ' ', blankPasses});
    return cases;
}

INSTANTIATE_TEST_SUITE_P(
    Locales, KeyFilters,
    ::testing::Values(FilterLocale{"DecimalPoint", '.', ",", withBlank(false)},
                      FilterLocale{"DecimalComma", ',', ".", withBlank(false)},
                      FilterLocale{"DecimalCommaBlankGroups", ',', " ", withBlank(true)}),
    [](const ::testing::TestParamInfo<FilterLocale>& info) { return std::string(info.param.name); });

TEST(KeyFilters, BackspacePassesEveryFilterAndEnterAndEscapeBeep) {
    for (Filter filter : {Filter::Simple, Filter::Positive, Filter::Signed}) {
        plat::HeadlessSystem system;
        EXPECT_EQ(runFilter(system, filter, kKeyBackspace), kKeyBackspace);
        EXPECT_EQ(runFilter(system, filter, kKeyReturn), 0);
        EXPECT_EQ(runFilter(system, filter, kKeyEscape), 0);
        // The two beeps come from Enter and Escape; the accepted backspace adds none.
        EXPECT_EQ(system.beepCount(), 2);
    }
}

// ---------------------------------------------------------------------------------------------
// ValidateKey

TEST(ValidateKey, IgnoresLetterCaseOnBothSides) {
    plat::HeadlessSystem system;
    EXPECT_EQ(ValidateKey(system, 'y', "YN", false, true), 'y');
    // The key comes back as typed, 'N', and is not changed to the case of the matching entry in
    // the list.
    EXPECT_EQ(ValidateKey(system, 'N', "yn", false, true), 'N');
    EXPECT_EQ(ValidateKey(system, 'x', "yn", false, true), 0);
    EXPECT_EQ(system.beepCount(), 1);
}

TEST(ValidateKey, BackspaceOnlyWhenAllowedAndBeepOnlyWhenAsked) {
    plat::HeadlessSystem system;
    EXPECT_EQ(ValidateKey(system, kKeyBackspace, "12", true, true), kKeyBackspace);
    // The fourth argument permits backspace and the fifth controls the beep. A refusal returns 0
    // either way, so the silent one can be told apart only by the beep count.
    EXPECT_EQ(ValidateKey(system, kKeyBackspace, "12", false, false), 0);
    EXPECT_EQ(system.beepCount(), 0);
    EXPECT_EQ(ValidateKey(system, kKeyBackspace, "12", false, true), 0);
    EXPECT_EQ(system.beepCount(), 1);
}

TEST(ValidateKey, RefusesCodesOutsideOneTo255) {
    plat::HeadlessSystem system;
    // The range has to be checked before narrowing to a character: 256 + '1' is 305, whose low
    // byte is 49, the code of '1', which is in the list. Likewise 0 could match the terminator in
    // a C string search.
    for (int key : {0, -49, 256, 256 + '1', 0x20AC})
        EXPECT_EQ(ValidateKey(system, key, "1234567890", true, true), 0);
    EXPECT_EQ(system.beepCount(), 5);
}

// ---------------------------------------------------------------------------------------------
// Typing into real text boxes whose handlers run the filters and CheckTotal

struct Limits {
    // Limits and default are text because CheckTotal takes them as text and writes them to the box
    // in that form.
    const char* what;
    const char* minimum;
    const char* maximum;
    const char* defaultValue;
};

class NumberBox : public ::testing::Test {
protected:
    // A box wired as the program wires its number boxes: a key filter on KeyPress and CheckTotal
    // on every change, followed by one more statement whose runs are counted.
    void wire(Filter filter, Limits limits, std::string initial) {
        // The initial text is set before the handlers exist, so it is not checked and changes
        // starts at 0.
        box.setText(std::move(initial));
        // The key arrives by reference, so storing 0 here makes the box drop it without changing
        // its text.
        box.onKeyPress = [this, filter](int& key) { key = runFilter(system, filter, key); };
        // The limits are captured by value because the parameter is gone by the time the handler
        // runs.
        box.onChange = [this, limits] {
            // Counting comes before CheckTotal, which may write to the box and enter this handler
            // again before it returns. The entry in seen is added afterwards, so a nested change
            // is listed ahead of the outer one.
            ++changes;
            CheckTotal(system, box, limits.what, limits.minimum, limits.maximum, limits.defaultValue);
            seen.push_back(box.text() + "|" + std::to_string(system.dialogs.shown().size()));
        };
    }
    void type(const std::string& keys) {
        // Where char is signed, a code above 127 would become negative and be refused as out of
        // range; the cast keeps it between 128 and 255.
        for (char k : keys) box.userKey(static_cast<unsigned char>(k));
    }
    void selectAll() { SelectAllText(box); }

    plat::HeadlessSystem system;
    plat::TextBox box{nullptr, "txtBox"};
    int changes = 0;
    std::vector<std::string> seen;  // text and boxes shown so far, after each CheckTotal
};

const Limits kCount{"Species", "0", "1000", "0"};
const Limits kRatio{"Threat representation", "0", "1", "0.5"};
const Limits kHomeRange{"Home Range", "0", "10000000", "0"};

TEST_F(NumberBox, LetterInCountBoxBeepsAndLeavesTheText) {
    wire(Filter::Simple, kCount, "12");
    box.setSelStart(2);
    type("a");
    EXPECT_EQ(box.text(), "12");
    EXPECT_EQ(system.beepCount(), 1);
    EXPECT_EQ(changes, 0);
    // The escape \b is the backspace character, so deleting takes the same path through the filter
    // as typing.
    type("\b");
    EXPECT_EQ(box.text(), "1");
    EXPECT_EQ(system.beepCount(), 1);
}

// Minimum and default are both "0" here, so only the missing message shows that empty text takes
// the silent path and not the invalid one.
TEST_F(NumberBox, DeletingTheWholeCountShowsTheMinimumAtOnceWithoutAMessage) {
    wire(Filter::Simple, kCount, "25");
    selectAll();
    type("\b");
    EXPECT_EQ(box.text(), "0");
    EXPECT_TRUE(system.dialogs.shown().empty());
    EXPECT_TRUE(system.dialogs.failures().empty());
}

TEST_F(NumberBox, TypingPastTheMaximumLeavesTheMaximumWithoutAMessage) {
    wire(Filter::Simple, kCount, "0");
    // With the old "0" selected, the first digit replaces it, and the box goes through 1, 15 and
    // 150 instead of extending the old text.
    selectAll();
    type("1500");
    EXPECT_EQ(box.text(), "1000");
    EXPECT_TRUE(system.dialogs.shown().empty());
    // The box followed every digit: 1, 15, 150, then 1500 cut to 1000 by a nested change.
    EXPECT_EQ(seen, (std::vector<std::string>{"1|0", "15|0", "150|0", "1000|0", "1000|0"}));
}

struct RatioCase {
    const char* typed;
    const char* shown;
};

// NumberBox already derives from ::testing::Test, so the parameter comes from WithParamInterface;
// TestWithParam would bring in a second Test base.
class RatioBox : public NumberBox, public ::testing::WithParamInterface<RatioCase> {};

// CheckTotal runs after each key, so the half-typed "0." must count as a number too, or 0.75 could
// not be entered. "1.5" is cut to "1" at its last digit, while "1.0" equals the maximum and keeps
// its form.
TEST_P(RatioBox, KeepsValuesInRangeAsTypedAndCutsTheRest) {
    wire(Filter::Positive, kRatio, "0");
    selectAll();
    type(GetParam().typed);
    EXPECT_EQ(box.text(), GetParam().shown);
    EXPECT_TRUE(system.dialogs.shown().empty());
    EXPECT_EQ(system.beepCount(), 0);
}

INSTANTIATE_TEST_SUITE_P(Values, RatioBox,
                         ::testing::Values(RatioCase{"0.75", "0.75"}, RatioCase{"1", "1"},
                                           RatioCase{"1.5", "1"}, RatioCase{"0", "0"},
                                           RatioCase{"1.0", "1.0"}));

TEST_F(NumberBox, CommaUnderDecimalCommaLocaleIsTheDecimalSeparator) {
    plat::LocaleScope scope(plat::Locale(',', "."));
    wire(Filter::Positive, kRatio, "0");
    selectAll();
    // Read as a group separator, the comma would make this 25 and the box would be cut to "1". As
    // the decimal sign it gives 0.25, which is in range, while 1,5 below is above 1.
    type("0,25");
    EXPECT_EQ(box.text(), "0,25");
    selectAll();
    type("1,5");
    EXPECT_EQ(box.text(), "1");
    EXPECT_TRUE(system.dialogs.shown().empty());
}

TEST_F(NumberBox, MinusTypedFirstInHomeRangeShowsTheMessageAfterTheResetRan) {
    wire(Filter::Signed, kHomeRange, "5");
    // The expectation must be queued before the key is typed, since the message appears while
    // type() is still running.
    system.dialogs.expectMessage("Invalid value", "Number of Home Range is invalid. Resetting value to 0.",
                                 plat::MsgResult::Ok, plat::MsgButtons::Ok, plat::MsgIcon::Exclamation);
    selectAll();
    // The Signed filter has to let a leading minus through, as a negative number starts with it.
    // On its own it is not a number, so CheckTotal resets the box at once.
    type("-");

    EXPECT_EQ(box.text(), "0");
    EXPECT_EQ(system.beepCount(), 0);
    EXPECT_TRUE(system.dialogs.failures().empty());
    EXPECT_TRUE(system.dialogs.allAnswered());
    ASSERT_EQ(system.dialogs.shown().size(), 1u);
    // The nested change saw the default before the box was shown; the statement after CheckTotal
    // runs once in the nested change and once more in the outer one.
    EXPECT_EQ(seen, (std::vector<std::string>{"0|0", "0|1"}));
    EXPECT_EQ(changes, 2);
}

TEST_F(NumberBox, MinusInRatioBoxBeeps) {
    wire(Filter::Positive, kRatio, "0.5");
    // The caret is put in front of the text, where a minus would make a negative number; the
    // Positive filter still refuses it.
    box.setSelStart(0);
    type("-");
    EXPECT_EQ(box.text(), "0.5");
    EXPECT_EQ(system.beepCount(), 1);
}

struct PastedCase {
    const char* pasted;
};

class PastedText : public NumberBox, public ::testing::WithParamInterface<PastedCase> {};

// A default of 0.5 differs from the minimum of 0, so the result shows which one was written. A
// lone blank counts as invalid and gets the default with a message, unlike empty text, which gets
// the minimum silently.
TEST_P(PastedText, NotANumberIsResetToTheDefaultWithTheMessage) {
    wire(Filter::Positive, kRatio, "0.2");
    system.dialogs.expectMessage("Invalid value",
                                 "Number of Threat representation is invalid. Resetting value to 0.5.");
    // Setting the whole text skips the key filter, so even "-", which Positive refuses when typed,
    // reaches CheckTotal.
    box.userSetText(GetParam().pasted);
    EXPECT_EQ(box.text(), "0.5");
    EXPECT_TRUE(system.dialogs.failures().empty());
    EXPECT_TRUE(system.dialogs.allAnswered());
}

INSTANTIATE_TEST_SUITE_P(Texts, PastedText,
                         ::testing::Values(PastedCase{"-"}, PastedCase{"."}, PastedCase{" "}, PastedCase{"x"},
                                           PastedCase{"1..2"}));

TEST(CheckTotal, NegativeBelowTheMinimumBecomesTheMinimumSilently) {
    plat::HeadlessSystem system;
    // -3 is a valid number below the minimum, so it is raised to "0" without the message that
    // invalid text would bring.
    plat::TextBox box(nullptr, "txtBox", "-3");
    CheckTotal(system, box, "Species", "0", "1000", "0");
    EXPECT_EQ(box.text(), "0");
    EXPECT_TRUE(system.dialogs.shown().empty());
}

// Limits are compared by value, not as text: 1000.0 equals 1000, so nothing is written and the
// typed form stays.
TEST(CheckTotal, ValueEqualToALimitStaysAsTyped) {
    plat::HeadlessSystem system;
    plat::TextBox box(nullptr, "txtBox", "1000.0");
    CheckTotal(system, box, "Species", "0", "1000", "0");
    EXPECT_EQ(box.text(), "1000.0");
}

TEST(CheckTotal, FailureInsideTheChangeHandlerNeverReachesTheCaller) {
    plat::HeadlessSystem system;
    plat::TextBox box(nullptr, "txtBox", "5000");
    int runs = 0;
    box.onChange = [&] {
        ++runs;
        // The handler throws on both writes. 5000 exceeds 1000, so "1000" is written and run 1
        // throws; CheckTotal then treats the entry as invalid and writes "0", and run 2 throws
        // again. Both errors are swallowed, and the text of the last write stays in the box.
        plat::raiseTypeMismatch();
    };
    system.dialogs.expectMessage("Invalid value", "Number of Species is invalid. Resetting value to 0.");
    EXPECT_NO_THROW(CheckTotal(system, box, "Species", "0", "1000", "0"));
    // The failing write of the maximum counts as the invalid case, and so does the reset.
    EXPECT_EQ(box.text(), "0");
    EXPECT_EQ(runs, 2);
    EXPECT_TRUE(system.dialogs.failures().empty());
}

}  // namespace
}  // namespace quarnel
