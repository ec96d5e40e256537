#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "model/series_header.h"
#include "platform/api/canvas.h"
#include "platform/api/geometry.h"

namespace halvern {

// The graph area's sides and margins and the alphabet box at its right: the
// quantities the results and the statistics views share, computed anew on
// every paint from the graph area (inclusive edges), the line height and the
// number of required etalons. All values are client pixels.
struct AlphabetBoxLayout {
    int Gl = 0, Gt = 0, Gr = 0, Gb = 0; // sides of the graph area
    int W = 0, H = 0;                   // its size
    int mx = 0;                         // horizontal margin
    int mT = 0, mT2 = 0;                // vertical margin and its rounded half
    int lhs = 0;                        // room kept free under the alphabet box
    int rows = 0;                       // rows of the two-column alphabet box
    int iconW = 0, iconH = 0;
    int boxW = 0, boxLeft = 0, boxTop = 0, boxH = 0;
    int avail = 0; // height available to the alphabet box
};

// The box is first sized for eight rows; more rows shrink the icons so that
// it fills the height available. With no required etalon the box keeps its
// eight-row icons.
AlphabetBoxLayout layOutAlphabetBox(const platform::Rect& graphArea, int lineHeight, std::uint16_t count);

// Ends the box before the row `bottom` where it would reach it: the height
// available ends there and the icons shrink until the rows fit in it, but
// never below a plot of one line. Returns whether the box ends above the row.
bool endAlphabetBoxAbove(AlphabetBoxLayout& g, int lineHeight, int bottom);

// Starts the box at the row `top` where it starts above it, its icons
// shrinking until the rows fit below; where they would have to shrink below
// a plot of one line, nothing changes. Returns whether the box moved or
// already started there.
bool startAlphabetBoxBelow(AlphabetBoxLayout& g, int lineHeight, int top);

// What the box and its caption cover, in the canvas's font, for count etalons.
platform::Rect alphabetBoxArea(const platform::Canvas& canvas, const AlphabetBoxLayout& g, std::uint16_t count);

// " Alphabet, %d items " (" Alphabet, 1 item " for one), or " Alph: %d " in a
// box narrower than 100 pixels.
std::string alphabetCaption(std::uint16_t count, int boxWidth);

// The cell of the icon in row r and column c: its share of the box's
// inside, which nothing of the icon leaves.
platform::Rect iconCell(const AlphabetBoxLayout& g, int lineHeight, int r, int c);

// The framed box of the required etalons at the right of the graph area, two
// columns of icons, the first `rows` entries of the list in column 0. The icon
// of etalon `highlighted` is drawn on a grey ground (0: none). Etalons the
// series record does not list are left out. The caption keeps within the
// box's width and off the first row's letters: in a smaller font where it
// must, down to the readable floor, and in its short form below that.
void drawAlphabetBox(platform::Canvas& canvas, const AlphabetBoxLayout& g, int lineHeight,
                     std::span<const std::uint16_t> list, const SeriesHeader& series, std::uint16_t iconAmplitude,
                     int highlighted);

} // namespace halvern
