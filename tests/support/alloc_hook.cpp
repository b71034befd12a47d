/*
 * Replaces the global operator new and delete so that a test can count allocations and make chosen
 * ones fail. The forms of new go through two helpers, which ask failThis() before they take memory
 * from the C library. That function works on the shared counters that start() resets and Pause
 * suspends. Each delete ends in free(), which takes back memory from malloc and aligned_alloc
 * alike.
 */
#include "support/alloc_hook.h"

#include <cstdlib>
#include <new>

namespace quarnel::testing::alloc {

namespace {

constexpr int kMaxFailures = 8;

// Plain values: operator new runs before and after everything else, static set-up included.
bool counting = false;
// A depth rather than a flag, so that pauses can be nested.
int paused = 0;
long long count = 0;
long long failAt[kMaxFailures] = {};
int failures = 0, nextFailure = 0;

}  // namespace

void start(std::initializer_list<long long> at) {
    count = 0;
    failures = 0;
    nextFailure = 0;
    int k = 0;
    for (long long n : at) {
        // Numbers beyond the first kMaxFailures are dropped.
        if (k < kMaxFailures) failAt[k++] = n;
    }
    // The count never reaches -1, so unused places match nothing.
    for (; k < kMaxFailures; ++k) failAt[k] = -1;
    counting = true;
}

void stop() {
    // The counters stay as they are and can be read after stopping.
    counting = false;
}

long long counted() {
    return count;
}

int failed() {
    return failures;
}

Pause::Pause() {
    ++paused;
}

Pause::~Pause() {
    --paused;
}

// Whether the allocation being made is one to fail.
bool failThis() {
    if (!counting || paused > 0) return false;
    ++count;
    // Only the next number is compared, hence the ascending order: with 2 and 5 the second and
    // fifth allocations fail, with 5 and 2 only the fifth.
    if (nextFailure < kMaxFailures && failAt[nextFailure] == count) {
        ++nextFailure;
        ++failures;
        return true;
    }
    return false;
}

}  // namespace quarnel::testing::alloc

namespace {

void* allocate(std::size_t size) {
    if (quarnel::testing::alloc::failThis()) throw std::bad_alloc();
    // malloc(0) may return null, which would look like a failure here.
    void* p = std::malloc(size ? size : 1);
    if (!p) throw std::bad_alloc();
    return p;
}

void* allocateAligned(std::size_t size, std::align_val_t align) {
    if (quarnel::testing::alloc::failThis()) throw std::bad_alloc();
    const auto a = static_cast<std::size_t>(align);
    // The size is rounded up to a multiple of the alignment: 20 bytes at 16 become 32.
    void* p = std::aligned_alloc(a, (size + a - 1) / a * a);
    if (!p) throw std::bad_alloc();
    return p;
}

}  // namespace

void* operator new(std::size_t size) {
    return allocate(size);
}
void* operator new[](std::size_t size) {
    return allocate(size);
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    try {
        return allocate(size);
    } catch (...) {
        return nullptr;
    }
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    try {
        return allocate(size);
    } catch (...) {
        return nullptr;
    }
}
void* operator new(std::size_t size, std::align_val_t align) {
    return allocateAligned(size, align);
}
void* operator new[](std::size_t size, std::align_val_t align) {
    return allocateAligned(size, align);
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete(void* p, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept {
    std::free(p);
}
