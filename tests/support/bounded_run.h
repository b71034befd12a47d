// Runs a step that might never end (a read from a pipe nobody writes, or from an endless device)
// in a child process with a deadline and a memory cap, so that such a fault fails the test instead
// of hanging it or exhausting the machine.
#pragma once

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cstdlib>

namespace quarnel::testing {

inline constexpr unsigned kBoundSeconds = 10;

// `step` returns whether everything it checked held; the child ends with 0 only then. A child
// stopped by its deadline or by running out of memory ends otherwise and fails the expectation.
template <class Step>
void expectEndsInTime(Step&& step) {
    EXPECT_EXIT(
        {
            ::alarm(kBoundSeconds);
#if !defined(__SANITIZE_ADDRESS__)
            rlimit memory{};
            memory.rlim_cur = memory.rlim_max = rlim_t{2} << 30;
            ::setrlimit(RLIMIT_AS, &memory);
#endif
            std::_Exit(step() ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

}  // namespace quarnel::testing
