/*
 * Replaces the global operator new and delete so that every allocation goes through a malloc-based
 * allocate that counts down an armed countdown and throws std::bad_alloc when it reaches the
 * chosen allocation. failAllocation arms one failure. failAllocationsFrom also sets failTheRest,
 * so every later unallowed allocation fails. allocationFailed disarms and reports whether the
 * failure happened. Allocations made under AllocationsAllowed neither count nor fail.
 */
#include "tests/support/failing_allocation.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace halvern::testing {
namespace {

std::atomic<std::size_t> countdown{0};
std::atomic<bool> failed{false};
std::atomic<bool> failTheRest{false}; // armed by failAllocationsFrom
std::atomic<bool> exhausted{false};   // the armed allocation failed under failTheRest

// Trace with countdown 3: the first call takes it to 2 and allocates, the second takes it to 1,
// and the third finds left == 1, sets failed and throws.
void* allocate(std::size_t size) {
    const bool allowed = allocationsAllowed();
    // Once the heap is exhausted, every unallowed allocation throws until the next arming or
    // allocationFailed.
    if (!allowed && exhausted.load(std::memory_order_relaxed)) throw std::bad_alloc();
    std::size_t left = allowed ? 0 : countdown.load(std::memory_order_relaxed);
    while (left != 0) {
        // A failed compare-exchange reloads left and retries, so concurrent threads each take
        // exactly one step of the countdown.
        if (countdown.compare_exchange_weak(left, left - 1, std::memory_order_relaxed)) {
            if (left == 1) {
                failed.store(true, std::memory_order_relaxed);
                if (failTheRest.load(std::memory_order_relaxed)) exhausted.store(true, std::memory_order_relaxed);
                throw std::bad_alloc();
            }
            break;
        }
    }
    // A zero size asks for one byte, so a successful call returns a non-null pointer rather than
    // throwing on a null from malloc(0).
    if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
    throw std::bad_alloc();
}

} // namespace

// Every flag is cleared before arming, so a failure from an earlier run cannot be reported for
// this one.
void failAllocation(std::size_t n) {
    failed.store(false, std::memory_order_relaxed);
    exhausted.store(false, std::memory_order_relaxed);
    failTheRest.store(false, std::memory_order_relaxed);
    countdown.store(n, std::memory_order_relaxed);
}

void failAllocationsFrom(std::size_t n) {
    failAllocation(n);
    // failTheRest is only set for n != 0; 0 leaves everything disarmed.
    failTheRest.store(n != 0, std::memory_order_relaxed);
}

bool allocationFailed() {
    countdown.store(0, std::memory_order_relaxed);
    exhausted.store(false, std::memory_order_relaxed);
    failTheRest.store(false, std::memory_order_relaxed);
    // Reads and clears failed in one step, ready for the next run.
    return failed.exchange(false, std::memory_order_relaxed);
}

} // namespace halvern::testing

void* operator new(std::size_t size) { return halvern::testing::allocate(size); }
void* operator new[](std::size_t size) { return halvern::testing::allocate(size); }
// The nothrow form turns the thrown std::bad_alloc into nullptr.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    try {
        return halvern::testing::allocate(size);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}
void* operator new[](std::size_t size, const std::nothrow_t& tag) noexcept { return operator new(size, tag); }
// allocate takes memory from malloc, so every delete form must release it with free.
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }
