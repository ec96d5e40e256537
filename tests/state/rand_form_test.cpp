/*
 * Checks that RandForm is a linear congruential generator that starts from state 1. Each draw sets
 * state = state * 214013 + 2531011 modulo 2^32 and returns bits 16 to 30 of that state.
 */
#include "state/rand_form.h"

#include <gtest/gtest.h>

#include <vector>

namespace halvern {
namespace {

TEST(RandForm, FirstDrawsOfAProgramRun) {
    RandForm r;
    // The first draw is (1 * 214013 + 2531011) >> 16 = 2745024 >> 16 = 41.
    const std::vector<int> expected{41, 18467, 6334, 26500, 19169, 15724, 11478, 29358, 26962, 24464};
    for (int want : expected) EXPECT_EQ(r.rand(), want);
}

TEST(RandForm, StateWrapsModulo2To32AndStaysIn15Bits) {
    RandForm r;
    std::uint32_t s = 1;
    for (int i = 0; i < 100000; ++i) {
        // The uint32_t arithmetic wraps modulo 2^32, which is the behaviour expected of the state.
        s = s * 214013u + 2531011u;
        int v = r.rand();
        ASSERT_EQ(r.state(), s);
        ASSERT_EQ(v, static_cast<int>((s >> 16) & 0x7FFF));
        ASSERT_LE(v, 32767);
    }
}

} // namespace
} // namespace halvern
