// An allocation hook for the tests of running out of memory: the test binary that links
// alloc_hook.cpp replaces the global operator new, counts the allocations made while counting is
// on, and fails chosen ones with std::bad_alloc. Only that binary links it, so no other test sees
// its operator new.
#pragma once

#include <initializer_list>

namespace quarnel::testing::alloc {

// Starts counting from 0 and fails the allocations numbered in `at` (from 1, ascending), each once.
// An empty list only counts.
void start(std::initializer_list<long long> at = {});
// Stops counting and failing.
void stop();
// Allocations counted since start().
long long counted();
// Allocations failed since start().
int failed();

// Allocations made while one lives are neither counted nor failed: the test's own bookkeeping
// (a recorded message box) is not the program's.
class Pause {
public:
    Pause();
    ~Pause();
    Pause(const Pause&) = delete;
    Pause& operator=(const Pause&) = delete;
};

}  // namespace quarnel::testing::alloc
