#pragma once

#include <cstdint>
#include <string>

#include "model/pulse_header.h"
#include "platform/api/canvas.h"
#include "platform/api/geometry.h"

namespace halvern {

// Highlight modes of an etalon icon.
enum IconHighlight : std::int32_t { IconPlain = 0, IconGrey = 1, IconRed = 2 };

// The caption an icon takes where its plot is wide enough: the etalon's
// letter between blanks, " a " for etalon 1.
std::string iconCaption(const PulseHeader& etalon);

// One etalon as a small plot captioned with its letter ('a' for etalon 1),
// " a " or, where that is wider than the plot and its ground, "a".
// The box's width and height are the plot's; the plot starts below the
// caption, lineHeight + lineHeight / 4 + 1 rows under the box's top. Mode 0
// draws in the current pen; any other mode draws white on a grey ground, 2 on
// a red one. The plot stays inside that ground's rectangle (three pixels left
// of the plot to six right of it, one row above to one below) in every mode.
// Returns 1.
int drawEtalonIcon(platform::Canvas& canvas, const PulseHeader& etalon, std::int16_t amplitude, std::int32_t highlight,
                   const platform::Rect& box, int lineHeight);

// Variants: a numbered caption with the first samples listed beside the plot;
// a plain icon 10 pixels to the right; an icon whose only highlight is a wider
// grey ground. Returns 1.
int drawEtalonWithValues(platform::Canvas& canvas, const PulseHeader& etalon, std::int16_t amplitude,
                         const platform::Rect& box, int lineHeight);
int drawEtalonLetterPlot(platform::Canvas& canvas, const PulseHeader& etalon, std::int16_t amplitude,
                         const platform::Rect& box, int lineHeight);
int drawEtalonIconGrey(platform::Canvas& canvas, const PulseHeader& etalon, std::int16_t amplitude,
                       std::int32_t highlight, const platform::Rect& box, int lineHeight);

} // namespace halvern
