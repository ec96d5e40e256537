#pragma once

#include <cstdint>

#include "platform/api/geometry.h"

namespace halvern {

// The geometry of the processing results view, computed anew on every paint
// from the graph area (inclusive edges), the line height and the number of
// required etalons. All values are client pixels.
struct ResultsLayout {
    int Gl = 0, Gt = 0, Gr = 0, Gb = 0; // sides of the graph area
    int W = 0, H = 0;                   // its size
    int PW = 0, PH = 0;                 // panel width and (even) height
    int mx = 0, x0 = 0;                 // horizontal margin, left of heading, panels and text
    int mT = 0, mT2 = 0;                // vertical margin and its rounded half
    int lhs = 0;                        // room kept free under the alphabet box
    int P1 = 0, P2 = 0, P3 = 0;         // tops of the three panels
    int T = 0;                          // top of the text block
    int rows = 0;                       // rows of the two-column alphabet box
    int iconW = 0, iconH = 0;
    int boxW = 0, boxLeft = 0, boxTop = 0, boxH = 0;
    int avail = 0; // height available to the alphabet box

    // Panel k (1 to 3): (x0, Pk, x0 + PW, Pk + PH).
    platform::Rect panel(int k) const;
};

// Lays the view out; a special graph size fixes the panels at 618 by 112.
// With no required etalon the box keeps its eight-row icons.
ResultsLayout layOutResults(const platform::Rect& graphArea, int lineHeight, std::uint16_t count,
                            bool specialGraphSize);

} // namespace halvern
