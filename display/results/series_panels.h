#pragma once

#include <cstdint>

#include "model/series_header.h"
#include "platform/api/canvas.h"
#include "platform/api/geometry.h"

namespace halvern {

// The routines that draw one horizontal panel of a series. The panel is
// (left, top, right, bottom) with width right - left and height bottom - top;
// sample i of the series lies at left + i * width / (n - 1) and a value v at
// top + height - (v + a) * height / (2a). The curves and the hatching stay
// inside the panel, its edges included. Each returns 1; a series of fewer
// than two samples or an amplitude below 1 draws no curve, and pulses whose
// entries the record does not hold are skipped.

// The panel with its edges, where its drawing stays. Samples beyond the
// amplitude, and tall etalons, would reach past it: a trace is clipped here,
// its vertices stay where the mapping puts them.
platform::Rect panelArea(const platform::Rect& panel);

// The vertical axis and the midline, in the current pen.
int drawPanelAxes(platform::Canvas& canvas, const platform::Rect& panel);

// The observed series as one blue polyline from the midline at the left edge.
int drawObservedSeries(platform::Canvas& canvas, const platform::Rect& panel, std::int16_t amplitude,
                       const SeriesHeader& series);

// Every true pulse drawn whole at its true start, in the current pen.
int drawOriginalPulses(platform::Canvas& canvas, const platform::Rect& panel, std::int16_t amplitude,
                       const SeriesHeader& series);

// Every detected pulse drawn whole at its detected start, in the current pen.
int drawDetectedPulses(platform::Canvas& canvas, const platform::Rect& panel, std::int16_t amplitude,
                       const SeriesHeader& series);

// The kept part of every true pulse, in the current pen.
int drawOriginalKeptParts(platform::Canvas& canvas, const platform::Rect& panel, std::int16_t amplitude,
                          const SeriesHeader& series);

// Black checkerboard hatching between the midline and the kept part of every
// true pulse; the phase runs on over all columns of the call.
int shadeOriginalPulses(platform::Canvas& canvas, const platform::Rect& panel, std::int16_t amplitude,
                        const SeriesHeader& series);

} // namespace halvern
