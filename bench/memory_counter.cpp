/*
 * Replaces the global allocation operators so that every block goes through allocate and release,
 * which count bytes and blocks only while a measurement runs. restartPeak zeroes the counters and
 * sets the single process-wide flag, so an allocation on any thread during a measurement is
 * counted; stopPeak clears the flag and returns the peak.
 */
#include "bench/memory_counter.h"

#include <malloc.h>

#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <new>

namespace halvern::bench {
namespace {

std::atomic<bool> counting{false};
// Signed: blocks from before a measurement may be freed during it.
std::atomic<std::int64_t> held{0}, peak{0};
std::atomic<std::size_t> allocations{0};

void count(void* p) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    const auto size = static_cast<std::int64_t>(malloc_usable_size(p));
    // Sizes are the usable size malloc reports, which can exceed the request, so release subtracts
    // the same amount.
    const std::int64_t now = held.fetch_add(size, std::memory_order_relaxed) + size;
    std::int64_t seen = peak.load(std::memory_order_relaxed);
    // On failure compare_exchange_weak reloads seen, so the loop retries until the peak is at
    // least now or another thread raised it higher.
    while (now > seen && !peak.compare_exchange_weak(seen, now, std::memory_order_relaxed)) {}
}

void* allocate(std::size_t size, std::size_t alignment) {
    // A zero size becomes 1 so malloc gives a distinct pointer; aligned_alloc needs a size that is
    // a multiple of the alignment, so 100 bytes at 64 become 128.
    void* p = alignment <= alignof(std::max_align_t)
                  ? std::malloc(size ? size : 1)
                  : std::aligned_alloc(alignment, (size + alignment - 1) / alignment * alignment);
    if (p && counting.load(std::memory_order_relaxed)) count(p);
    return p;
}

void release(void* p) {
    if (!p) return;
    if (counting.load(std::memory_order_relaxed))
        held.fetch_sub(static_cast<std::int64_t>(malloc_usable_size(p)), std::memory_order_relaxed);
    std::free(p);
}

} // namespace

void restartPeak() {
    held = 0;
    peak = 0;
    allocations = 0;
    counting = true;
}

std::size_t stopPeak() {
    counting = false;
    return static_cast<std::size_t>(peak.load());
}

std::size_t allocationsSinceRestart() { return allocations.load(); }

} // namespace halvern::bench

using halvern::bench::allocate;
using halvern::bench::release;

void* operator new(std::size_t size) {
    if (void* p = allocate(size, alignof(std::max_align_t))) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) { return operator new(size); }
// The nothrow forms return null where the others throw bad_alloc.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    return allocate(size, alignof(std::max_align_t));
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    return allocate(size, alignof(std::max_align_t));
}
void* operator new(std::size_t size, std::align_val_t a) {
    if (void* p = allocate(size, static_cast<std::size_t>(a))) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size, std::align_val_t a) { return operator new(size, a); }
void operator delete(void* p) noexcept { release(p); }
void operator delete[](void* p) noexcept { release(p); }
void operator delete(void* p, std::size_t) noexcept { release(p); }
void operator delete[](void* p, std::size_t) noexcept { release(p); }
void operator delete(void* p, std::align_val_t) noexcept { release(p); }
void operator delete[](void* p, std::align_val_t) noexcept { release(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { release(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { release(p); }
