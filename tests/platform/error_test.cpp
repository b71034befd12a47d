/*
 * Checks that the platform raisers throw an AppError with a fixed number, source and description,
 * and that resumeNext swallows such an error but lets a std::runtime_error through. Each raiser
 * runs inside a try block so the caught fields can be compared one by one. The ResumeNext tests
 * pass lambdas, each standing for one statement.
 */
#include "platform/error.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using plat::AppError;

struct PlatformErrorCase {
    std::function<void()> raiseIt;
    std::int32_t number;
    const char* description;
};

TEST(PlatformErrors, CarryFixedNumbersDescriptionsAndSource) {
    const std::vector<PlatformErrorCase> cases = {
        {plat::raiseOverflow, 6, "Overflow"},
        {plat::raiseSubscript, 9, "Subscript out of range"},
        {plat::raiseDivByZero, 11, "Division by zero"},
        {plat::raiseTypeMismatch, 13, "Type mismatch"},
        {plat::raiseGridIndex, 381, "Subscript out of range"},
    };
    for (const PlatformErrorCase& c : cases) {
        try {
            c.raiseIt();
            // Reached only when the raiser returns normally; without it, a raiser that threw
            // nothing would pass.
            ADD_FAILURE() << "nothing raised for " << c.number;
        } catch (const AppError& e) {
            EXPECT_EQ(e.number, c.number);
            EXPECT_EQ(e.source, "Quarnel");
            EXPECT_EQ(e.description, c.description);
            // what() gives a C string, so the characters are compared, not the pointers.
            EXPECT_STREQ(e.what(), c.description);
        }
    }
}

TEST(PlatformErrors, RaiseCarriesWhatItIsGiven) {
    try {
        plat::raise(plat::kObjectErrorBase + 9999, "Quarnel.InitializeProject", "line one\r\nline two");
        FAIL() << "nothing raised";
    } catch (const std::exception& base) {
        // Catching by the base class proves an AppError can be handled as a std::exception.
        const auto* e = dynamic_cast<const AppError*>(&base);
        ASSERT_NE(e, nullptr);
        // The base is -2147221504, and adding 9999 gives -2147211505.
        EXPECT_EQ(e->number, -2147211505);
        EXPECT_EQ(e->source, "Quarnel.InitializeProject");
        EXPECT_EQ(e->description, "line one\r\nline two");
    }
}

TEST(ResumeNext, SkipsAFailingStatementOnly) {
    std::vector<int> ran;
    plat::resumeNext([&] {
        ran.push_back(1);
        plat::raiseSubscript();
        ran.push_back(2);  // the rest of the failing statement is skipped
    });
    plat::resumeNext([&] { ran.push_back(3); });
    EXPECT_EQ(ran, (std::vector<int>{1, 3}));
}

TEST(ResumeNext, LetsOtherExceptionsThrough) {
    EXPECT_THROW(plat::resumeNext([] { throw std::runtime_error("not an application error"); }),
                 std::runtime_error);
}

}  // namespace
