#pragma once

#include <cstdint>

namespace halvern {

// The shell's own generator for its random choice of etalons, with the
// interface of the standard library's rand: a 32-bit state starting at 1 and
// never reseeded, each draw s = s * 214013 + 2531011 (mod 2^32), the result
// bits 16 to 30 of s (0..32767). It is reproduced here rather than taken from
// the C library so that every build draws the same sequences.
class RandForm {
public:
    static constexpr std::uint32_t kStartState = 1;

    int rand();
    std::uint32_t state() const { return s_; }

private:
    std::uint32_t s_ = kStartState;
};

} // namespace halvern
