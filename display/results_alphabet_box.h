#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "display/results_layout.h"
#include "model/series_header.h"
#include "platform/api/canvas.h"

namespace halvern {

// " Alphabet, %d items " (" Alphabet, 1 item " for one), or " Alph: %d " in a
// box narrower than 100 pixels.
std::string alphabetCaption(std::uint16_t count, int boxWidth);

// The framed box of the required etalons at the right of the graph area, two
// columns of icons, the first `rows` entries of the list in column 0. The icon
// of etalon `highlighted` is drawn on a grey ground (0: none). Etalons the
// series record does not list are left out.
void drawAlphabetBox(platform::Canvas& canvas, const ResultsLayout& g, int lineHeight,
                     std::span<const std::uint16_t> list, const SeriesHeader& series, std::uint16_t iconAmplitude,
                     int highlighted);

} // namespace halvern
