#pragma once

#include <cstdint>

#include "display/common/alphabet_box.h"
#include "platform/api/geometry.h"

namespace halvern {

// The geometry of the processing results view, computed anew on every paint
// from the graph area (inclusive edges), the line height and the number of
// required etalons: the margins and alphabet box it shares with the
// statistics view, and its panels. All values are client pixels.
struct ResultsLayout : AlphabetBoxLayout {
    int PW = 0, PH = 0;         // panel width and (even) height
    int x0 = 0;                 // left of heading, panels and text
    int P1 = 0, P2 = 0, P3 = 0; // tops of the three panels
    int T = 0;                  // top of the text block

    // Panel k (1 to 3): (x0, Pk, x0 + PW, Pk + PH).
    platform::Rect panel(int k) const;
};

// Lays the view out; a special graph size fixes the panels at 618 by 112.
// With no required etalon the box keeps its eight-row icons.
ResultsLayout layOutResults(const platform::Rect& graphArea, int lineHeight, std::uint16_t count,
                            bool specialGraphSize);

} // namespace halvern
