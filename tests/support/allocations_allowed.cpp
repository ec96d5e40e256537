/*
 * Counts the AllocationsAllowed objects alive on each thread; allocations count as allowed while
 * that count is not zero.
 */
#include "tests/support/allocations_allowed.h"

namespace halvern::testing {
namespace {

// The counter is per thread, and it lets allowances nest.
thread_local int allowances = 0;

} // namespace

AllocationsAllowed::AllocationsAllowed() { ++allowances; }
AllocationsAllowed::~AllocationsAllowed() { --allowances; }

bool allocationsAllowed() { return allowances != 0; }

} // namespace halvern::testing
