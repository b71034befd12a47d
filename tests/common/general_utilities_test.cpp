/*
 * Drives the combo box, text box, interval label and yes/no helpers against headless controls and
 * compares the resulting state. Failing calls go through reportOf, which turns a thrown AppError
 * into a value to inspect. The list helpers raise the standard report on empty input and leave
 * their target as it was, whereas the yes/no question lets a dialog failure through as raised.
 */
#include "common/general_utilities.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/controls.h"
#include "platform/error.h"
#include "platform/headless.h"

namespace quarnel {
namespace {

constexpr std::int32_t kReportNumber = -2147211505;

// The report raised by `call`, or number 0 when it raised nothing.
template <class F>
plat::AppError reportOf(F&& call) {
    // Only AppError is caught; another exception type escapes and fails the test. Number 0 with
    // empty texts stands for a call that raised nothing, so it cannot match a report.
    try {
        call();
    } catch (const plat::AppError& e) {
        return e;
    }
    return plat::AppError(0, "", "");
}

TEST(GetComboIndex, EmptyListGivesMinusOne) {
    plat::ComboBox combo(nullptr, "cbxTest");
    EXPECT_EQ(GetComboIndex(combo), -1);
}

TEST(GetComboIndex, FilledListGivesTheSelectionOrMinusOne) {
    plat::ComboBox combo(nullptr, "cbxTest");
    combo.addItem("N/A");
    combo.addItem("Y");
    // Adding items selects none of them, so a filled list without a selection gives the same -1 as
    // an empty one. Indexes start at 0, which makes 1 the second item.
    EXPECT_EQ(GetComboIndex(combo), -1);
    combo.setListIndex(1);
    EXPECT_EQ(GetComboIndex(combo), 1);
}

TEST(SelectAllText, SelectsEveryCharacter) {
    plat::TextBox box(nullptr, "txtTest", "Größe 12");
    // Starting at 3 shows that the selection start is moved back to 0 and not merely extended to
    // the end.
    box.setSelStart(3);
    SelectAllText(box);
    EXPECT_EQ(box.selStart(), 0);
    // Length is counted in characters: the text has 8, but 10 bytes in UTF-8, where ö and ß take
    // two each.
    EXPECT_EQ(box.selLength(), 8);
    // Typing then replaces the whole text.
    box.userKey('7');
    EXPECT_EQ(box.text(), "7");
}

// A caller that wants to refill a list must clear it first, since a second call with a, b leaves
// a, b, a, b.
TEST(UpdateComboBox, AppendsWithoutClearing) {
    plat::ComboBox combo(nullptr, "cbxTest");
    const std::vector<std::string> items = {"a", "b"};
    UpdateComboBox(combo, items);
    UpdateComboBox(combo, items);
    ASSERT_EQ(combo.listCount(), 4);
    EXPECT_EQ(combo.item(0), "a");
    EXPECT_EQ(combo.item(1), "b");
    EXPECT_EQ(combo.item(2), "a");
    EXPECT_EQ(combo.item(3), "b");
}

TEST(UpdateComboBox, ListWithoutElementsIsReported) {
    plat::ComboBox combo(nullptr, "cbxTest");
    const plat::AppError e = reportOf([&] { UpdateComboBox(combo, {}); });
    EXPECT_EQ(e.number, kReportNumber);
    EXPECT_EQ(e.source, "Quarnel.GeneralUtilities.UpdateComboBox");
    EXPECT_EQ(combo.listCount(), 0);
}

struct IntervalCase {
    const char* what;
    std::vector<std::string> breakpoints;
    std::vector<std::string> labels;
};

class ConstructIntervalsCase : public ::testing::TestWithParam<IntervalCase> {};

TEST_P(ConstructIntervalsCase, BuildsOneLabelPerBreakpointReplacingOldLabels) {
    // Five old labels are more than any case produces, so leftovers would show if entries were
    // only overwritten in place.
    std::vector<std::string> labels = {"old 1", "old 2", "old 3", "old 4", "old 5"};
    ConstructIntervals(GetParam().breakpoints, labels);
    EXPECT_EQ(labels, GetParam().labels);
}

// Each breakpoint but the last is joined to its successor, and the last one is left open. 0, 5, 20
// gives "0 - 5", "5 - 20" and "20+", so a single breakpoint yields just the open label.
INSTANTIATE_TEST_SUITE_P(
    Breakpoints, ConstructIntervalsCase,
    ::testing::Values(IntervalCase{"Single", {"3"}, {"3+ km2"}},
                      IntervalCase{"Three", {"0", "5", "20"}, {"0 - 5 km2", "5 - 20 km2", "20+ km2"}},
                      // Written as they are: neither trimmed nor sorted.
                      IntervalCase{"Unsorted", {" 7", "2.5"}, {" 7 - 2.5 km2", "2.5+ km2"}}),
    [](const ::testing::TestParamInfo<IntervalCase>& info) { return std::string(info.param.what); });

// The failure comes before the output is touched, so a caller that handles the error still holds
// its earlier labels.
TEST(ConstructIntervals, EmptyBreakpointListIsReportedAndLeavesTheLabels) {
    std::vector<std::string> labels = {"0 - 5 km2"};
    const plat::AppError e = reportOf([&] { ConstructIntervals({}, labels); });
    EXPECT_EQ(e.number, kReportNumber);
    EXPECT_EQ(e.source, "Quarnel.GeneralUtilities.ConstructIntervals");
    EXPECT_EQ(labels, std::vector<std::string>{"0 - 5 km2"});
}

TEST(AskYesNo, AsksWithYesNoAndTheQuestionIcon) {
    for (bool yes : {true, false}) {
        // A new system for each answer keeps the record of shown boxes at one entry and the
        // expected questions separate.
        plat::HeadlessSystem system;
        // The answer has to be scripted before the call, because AskYesNo returns only once the
        // dialog has replied.
        system.dialogs.expectQuestion("Save project", "Save the changes?", yes);
        EXPECT_EQ(AskYesNo(system, "Save the changes?", "Save project"), yes);
        EXPECT_TRUE(system.dialogs.failures().empty());
        ASSERT_EQ(system.dialogs.shown().size(), 1u);
        EXPECT_EQ(system.dialogs.shown()[0].buttons, plat::MsgButtons::YesNo);
        EXPECT_EQ(system.dialogs.shown()[0].icon, plat::MsgIcon::Question);
    }
}

// A dialog service that fails, to show that the question passes failures on untouched.
class FailingDialogs : public plat::ScriptedDialogs {
public:
    plat::MsgResult msgBox(const std::string&, plat::MsgButtons, plat::MsgIcon, const std::string&) override {
        plat::raise(plat::kInternal, "dialogs", "box failed");
    }
};

TEST(AskYesNo, PassesAFailureOnUnchanged) {
    FailingDialogs dialogs;
    plat::MemoryClipboard clipboard;
    // The plain System takes its services from outside, which lets the failing dialogs be put in.
    // Both are declared first and so are destroyed after it.
    plat::System system(dialogs, clipboard);
    const plat::AppError e = reportOf([&] { AskYesNo(system, "q", "t"); });
    EXPECT_EQ(e.number, plat::kInternal);
    EXPECT_EQ(e.description, "box failed");
}

}  // namespace
}  // namespace quarnel
