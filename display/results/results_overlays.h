#pragma once

#include <cstdint>
#include <string>

#include "display/common/text_fit.h"
#include "model/series_header.h"
#include "platform/api/canvas.h"
#include "platform/api/geometry.h"

namespace halvern {

// Overlays of the results view's series panels. The panel is (left, top,
// right, bottom) with w = right - left and h = bottom - top; sample i of the
// series lies at column (i * w) / (n - 1) from left, and the midline at
// top + h / 2. Every dot is one black pixel. Each returns 1; a series of
// fewer than two samples gets no overlay, and pulses or occurrences whose
// entries the record does not hold are left out.

// Which pulses the position labels name.
enum LabelSelector : std::uint16_t { LabelTruePulses = 0, LabelDetectedPulses = 1, LabelRestoredPulses = 2 };

// The text of one position label: the start, the etalon's letter when asked
// for, and for cut-off series types the kept range.
std::string positionLabelText(int start, int etalon, int cutFrom, int cutTo, bool withLetter, bool cutOff);

// A label under the panel for each true pulse (selector 0) or detected pulse
// (1 or 2), five pixels left of its start with its top one pixel above the
// panel's bottom, in the current font. A label that would reach the next one
// to its right, or leave the room, is drawn in the largest smaller font in
// which it fits, and so are the labels crowded with it, down to the one
// after the last that had to shrink; where one does not fit even at the
// readable floor, the row
// is drawn at the floor with the first and the last label and, from left to
// right, each other one that stands clear of those drawn.
int drawPositionLabels(platform::Canvas& canvas, const platform::Rect& panel, std::uint16_t seriesType,
                       std::uint16_t selector, std::int32_t letterFlag, const SeriesHeader& series,
                       const TextRoom& room = {});

// A dotted box over the whole etalon window of each detected pulse, reaching
// a third of the panel's height each way from the midline, with dotted
// verticals at its kept part.
int highlightDetectedPulses(platform::Canvas& canvas, const SeriesHeader& series, const platform::Rect& panel);

// A dotted frame round each detected tuple occurrence, with a margin of up to
// two pixels that never leaves the panel.
int frameDetectedTuples(platform::Canvas& canvas, const SeriesHeader& series, const platform::Rect& panel);

// A flat area of the tuple ground colour behind each detected tuple occurrence.
int shadeDetectedTuples(platform::Canvas& canvas, const SeriesHeader& series, const platform::Rect& panel);

// A variant of the detected-pulse boxes over a fixed band from an eighth to
// seven eighths of the panel's height, without kept-part marks.
int bracketDetectedPulses(platform::Canvas& canvas, const SeriesHeader& series, const platform::Rect& panel);

} // namespace halvern
