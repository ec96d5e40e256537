#pragma once

#include <string>

#include "platform/api/color.h"
#include "platform/api/geometry.h"

namespace halvern::platform {

// A solid pen one pixel wide: the only kind the views draw with.
struct Pen {
    Color color = kBlack;
    constexpr bool operator==(const Pen&) const = default;
};

// A solid brush, or the hollow (null) brush that leaves insides unpainted.
struct Brush {
    Color color = kWhite;
    bool hollow = false;
    constexpr bool operator==(const Brush&) const = default;

    static constexpr Brush solid(Color c) { return Brush{c, false}; }
    static constexpr Brush null() { return Brush{kWhite, true}; }
};

// Whether text paints its box in the background colour first.
enum class BackgroundMode { Opaque, Transparent };

// A font by description. The stock variable-width font has an empty face and
// height 0. A created font names its face, its height in pixels (positive:
// the cell height asked for, as the text metrics report it; negative: the
// character height without internal leading; 0: the stock size) and its
// weight (400 normal, 700 bold). The face "Symbol" shows Latin letters as the
// Greek ones that take their places in that face.
struct Font {
    std::string face;
    int height = 0;
    int weight = 0;
    bool operator==(const Font&) const = default;

    static Font stock() { return Font{}; }
    bool isStock() const { return face.empty() && height == 0 && weight == 0; }
};

inline const char* const kSymbolFace = "Symbol";

// Everything a canvas draws with. A fresh canvas holds the defaults: black
// pen, white brush, opaque white background, black text, the stock font,
// position (0, 0).
struct DrawingState {
    Pen pen;
    Brush brush;
    Color textColor = kBlack;
    Color backgroundColor = kWhite;
    BackgroundMode backgroundMode = BackgroundMode::Opaque;
    Font font;
    Point position;
    bool operator==(const DrawingState&) const = default;
};

} // namespace halvern::platform
