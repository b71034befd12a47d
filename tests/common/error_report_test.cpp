/*
 * Throws errors through ReportError and its wrapper reportErrors and checks the number, source and
 * description that come out. A handled error either becomes a report with one fixed number and a
 * four-line text, or is passed on unchanged when its number already lies in the range just above
 * the object error base. That rule lets nested wrappers keep the name of the innermost procedure.
 * The last test follows a failed division through three procedures and a button handler to the
 * dispatch, which shows a single fatal box.
 */
#include "common/error_report.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "platform/controls.h"
#include "platform/error.h"
#include "platform/headless.h"
#include "platform/numbers.h"

namespace quarnel {
namespace {

// Written as a literal, so a change to either constant behind it fails the first test: -2147221504
// + 9999 = -2147211505.
constexpr std::int32_t kReportNumber = -2147211505;

// Runs ReportError on `handled` as an error path would, and returns what it raised.
plat::AppError raisedFor(const plat::AppError& handled, const std::string& source) {
    // ReportError is not handed the error, so it must run inside the catch block, where the error
    // is the exception being handled. What it throws leaves the inner try and lands in the outer
    // catch.
    try {
        try {
            throw handled;
        } catch (...) {
            ReportError(kUnexpectedError, source, "");
        }
    } catch (const plat::AppError& raised) {
        return raised;
    }
    // Number 0 matches no expected number, so a plain return from ReportError fails the calling
    // test.
    return plat::AppError(0, "", "ReportError returned normally");
}

TEST(ReportError, RaisesTheBaseNumberPlus9999) {
    EXPECT_EQ(plat::kObjectErrorBase + kUnexpectedError, kReportNumber);
    const plat::AppError raised = raisedFor(plat::AppError(plat::kTypeMismatch, "x", "Type mismatch"),
                                            "FlexGridUtilities.GetAreaTotal");
    EXPECT_EQ(raised.number, kReportNumber);
    EXPECT_EQ(raised.source, "Quarnel.FlexGridUtilities.GetAreaTotal");
}

TEST(ReportError, DescriptionHasFourLinesEachEndingInCrLf) {
    const plat::AppError raised = raisedFor(plat::AppError(plat::kTypeMismatch, "platform", "Type mismatch"),
                                            "GeneralUtilities.ConstructIntervals");
    // Comparing the whole text fixes the line order, the quotes and the final CRLF. The handled
    // error's own source, "platform", does not appear in it.
    EXPECT_EQ(raised.description,
              "Unexpected error in Quarnel.\r\n"
              "Source: Quarnel.GeneralUtilities.ConstructIntervals\r\n"
              "Internal Error number: 13.\r\n"
              "Internal Error description: \"Type mismatch\".\r\n");
}

// -5 lies above the upper end of the pass-on range, base + 65536 = -2147155968, so it is reported
// although it is negative.
TEST(ReportError, NegativeHandledNumberIsWrittenWithItsSign) {
    const plat::AppError raised = raisedFor(plat::AppError(-5, "x", "odd"), "GeneralUtilities.AskYesNo");
    EXPECT_NE(raised.description.find("Internal Error number: -5.\r\n"), std::string::npos);
}

struct PassOnCase {
    const char* what;
    std::int32_t number;
    bool passedOn;
};

class ReportErrorPassOn : public ::testing::TestWithParam<PassOnCase> {};

// Both bounds are exclusive: base + 1 and base + 65535 keep all three fields, while the base and
// base + 65536 are wrapped in a new report.
TEST_P(ReportErrorPassOn, PassesOnExactlyTheNumbersAboveTheBaseAndBelowBasePlus65536) {
    const PassOnCase& c = GetParam();
    const plat::AppError handled(c.number, "Quarnel.First.Procedure", "first description");
    const plat::AppError raised = raisedFor(handled, "Second.Procedure");
    if (c.passedOn) {
        EXPECT_EQ(raised.number, handled.number);
        EXPECT_EQ(raised.source, handled.source);
        EXPECT_EQ(raised.description, handled.description);
    } else {
        EXPECT_EQ(raised.number, kReportNumber);
        EXPECT_EQ(raised.source, "Quarnel.Second.Procedure");
        EXPECT_NE(raised.description.find("Internal Error number: " + std::to_string(c.number) + ".\r\n"),
                  std::string::npos);
        EXPECT_NE(raised.description.find("\"first description\""), std::string::npos);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Boundaries, ReportErrorPassOn,
    ::testing::Values(PassOnCase{"the base itself", plat::kObjectErrorBase, false},
                      PassOnCase{"just above the base", plat::kObjectErrorBase + 1, true},
                      PassOnCase{"an earlier report", kReportNumber, true},
                      PassOnCase{"last of the range", plat::kObjectErrorBase + 65535, true},
                      PassOnCase{"just past the range", plat::kObjectErrorBase + 65536, false},
                      PassOnCase{"a platform error", plat::kDivByZero, false}),
    [](const ::testing::TestParamInfo<PassOnCase>& info) {
        std::string name;
        // GoogleTest rejects blanks in test names, so "just above the base" becomes
        // just_above_the_base. Other punctuation is not replaced, so case texts must keep to
        // letters, digits and blanks.
        for (const char* p = info.param.what; *p; ++p) name += (*p == ' ') ? '_' : *p;
        return name;
    });

TEST(ReportError, AnEarlierReportKeepsNamingTheFirstProcedure) {
    plat::AppError seen(0, "", "");
    try {
        // The inner wrapper turns the type mismatch into a report numbered base + 9999. That
        // number is inside the pass-on range, so the outer wrapper adds nothing.
        reportErrors("Outer.Caller",
                     [] { reportErrors("Inner.Failing", [] { plat::raiseTypeMismatch(); }); });
    } catch (const plat::AppError& e) {
        seen = e;
    }
    EXPECT_EQ(seen.number, kReportNumber);
    EXPECT_EQ(seen.source, "Quarnel.Inner.Failing");
    EXPECT_NE(seen.description.find("Source: Quarnel.Inner.Failing\r\n"), std::string::npos);
    EXPECT_EQ(seen.description.find("Outer.Caller"), std::string::npos);
}

TEST(ReportError, StandardIndexErrorIsReportedAsSubscriptOutOfRange) {
    plat::AppError seen(0, "", "");
    try {
        reportErrors("Probe.Index", [] {
            const std::vector<int> empty;
            // at() on an empty vector throws std::out_of_range, not an AppError, so this covers
            // the translation of a standard exception to number 9.
            return empty.at(3);
        });
    } catch (const plat::AppError& e) {
        seen = e;
    }
    EXPECT_NE(seen.description.find("Internal Error number: 9.\r\n"), std::string::npos);
    EXPECT_NE(seen.description.find("\"Subscript out of range\""), std::string::npos);
}

TEST(ReportErrors, ReturnsTheBodysResultWhenNothingFails) {
    EXPECT_EQ(reportErrors("Probe.Value", [] { return 42; }), 42);
}

// Counts the fatal boxes the top-level dispatch shows.
class CountingSystem : public plat::HeadlessSystem {
public:
    // The base version is not called, so the later fatalDescription() check shows that the system
    // keeps the text independently of this override.
    void showFatal(std::int32_t number, const std::string& description) override {
        ++fatalBoxes;
        shownNumber = number;
        shownDescription = description;
    }
    int fatalBoxes = 0;
    std::int32_t shownNumber = 0;
    std::string shownDescription;
};

double divideRatio(double a, double b) {
    return reportErrors("Probe.DivideRatio", [&] { return plat::checkedDiv(a, b); });
}
double scaleRatio(double a, double b) {
    return reportErrors("Probe.ScaleRatio", [&] { return 2 * divideRatio(a, b); });
}
double computeRatio(double a, double b) {
    // With b = 0 the error rises from divideRatio through scaleRatio to here, crossing three
    // wrappers. Neither the doubling nor the + 1 is carried out.
    return reportErrors("Probe.ComputeRatio", [&] { return scaleRatio(a, b) + 1; });
}

TEST(ReportError, DivisionByZeroThreeCallsDownEndsInOneBoxNamingTheInnermostProcedure) {
    std::string platformDescription;
    try {
        plat::checkedDiv(1, 0);
    } catch (const plat::AppError& e) {
        platformDescription = e.description;
    }
    // An empty text would leave the later description check comparing against nothing but a pair
    // of quotes.
    ASSERT_FALSE(platformDescription.empty());

    CountingSystem system;
    plat::CommandButton button(nullptr, "cmdCompute", "Compute");
    bool finished = false;
    button.onClick = [&] {
        reportErrors("Quarnel.cmdCompute_Click", [&] {
            computeRatio(1, 0);
            // Reached only if computeRatio returns, so a false flag proves that the error cut the
            // handler short.
            finished = true;
        });
    };
    system.dispatch([&] { button.userClick(); });

    EXPECT_FALSE(finished);
    EXPECT_TRUE(system.terminated());
    EXPECT_EQ(system.fatalBoxes, 1);
    EXPECT_EQ(system.shownNumber, kReportNumber);
    const std::string& d = system.shownDescription;
    // rfind with start position 0 can match only at the beginning, which makes this a prefix
    // check.
    EXPECT_EQ(d.rfind("Unexpected error in Quarnel.\r\n", 0), 0u);
    EXPECT_NE(d.find("Source: Quarnel.Probe.DivideRatio\r\n"), std::string::npos);
    EXPECT_NE(d.find("Internal Error number: 11.\r\n"), std::string::npos);
    EXPECT_NE(d.find("Internal Error description: \"" + platformDescription + "\".\r\n"), std::string::npos);
    EXPECT_EQ(system.fatalDescription(), d);
    // The fatal box does not go through the scripted message boxes, so none is recorded there.
    EXPECT_TRUE(system.dialogs.shown().empty());
}

}  // namespace
}  // namespace quarnel
