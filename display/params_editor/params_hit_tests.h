#pragma once

#include <cstdint>

#include "state/params_header.h"

namespace halvern {

// The arithmetic behind the parameter editor's mouse handling, on the record
// as the last drawing left it; none of it changes anything. Only what that
// drawing drew can be near a point: a record without a drawn scale has no
// lines.

// Whether (x, y) lies within the line's tolerance above or below the drawn
// Tmax (resp. Tmin) line, between its two end columns (both included), and
// within the plot frame, where alone the line shows; a line whose ends share
// a column is never near.
bool isNearTmaxLine(int x, int y, const ParamsHeader& record);
bool isNearTminLine(int x, int y, const ParamsHeader& record);

// The Tmax (resp. Tmin) whose line passes through (x, y), rounded; 0 while
// that line is not hovered, where no value results, and where the value lies
// beyond the 32-bit range.
std::int32_t getTmaxFromPoint(int x, int y, const ParamsHeader& record);
std::int32_t getTminFromPoint(int x, int y, const ParamsHeader& record);

// Whether T keeps the chosen pulse count feasible as Tmin (resp. Tmax): a
// Tmin from L up to Tmax, a Tmax above Tmin up to b-, with n between the
// fewest pulses that reach from a+ to b- and the most that fit from a to b.
// A record whose bound is not positive admits nothing.
bool isTminAllowed(std::int32_t T, const ParamsHeader& record);
bool isTmaxAllowed(std::int32_t T, const ParamsHeader& record);

// Whether Mmin <= c <= Mmax.
bool isPulsesAllowed(std::int32_t c, const ParamsHeader& record);
// Always true.
bool isAlwaysAllowed();

} // namespace halvern
