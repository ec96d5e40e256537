#pragma once

#include <array>

#include "platform/api/color.h"
#include "resources/resource_ids.h"

namespace halvern::resources {

inline constexpr int kButtonWidth = 144;
inline constexpr int kButtonHeight = 32;

// The bitmap buttons: resource id, the name the shell reports a missing one
// by, and the caption painted into the face.
struct ButtonFace {
    int id;
    const char* name;
    const char* caption;
};

inline constexpr std::array<ButtonFace, 5> kButtonFaces = {{
    {kButtonStartBitmapId, "ButtonStart", "Restart"},
    {kButtonExitBitmapId, "ButtonExit", "Exit"},
    {kButtonNextBitmapId, "IDB_BITMAP1", "Next"},
    {kButtonSelectAllBitmapId, "IDB_BITMAP5", "Select All"},
    {kButtonUnselectAllBitmapId, "IDB_BITMAP4", "Unselect All"},
}};

// The 16 colours of the button bitmaps: first the five a face is made of
// (caption and border, highlight, the two shadows, the pale face), then the
// rest of the usual 16-colour set, which the faces do not use.
inline constexpr std::array<platform::Color, 16> kButtonPalette = {{
    platform::rgb(0, 0, 0),
    platform::rgb(255, 255, 255),
    platform::rgb(125, 125, 125),
    platform::rgb(165, 170, 165),
    platform::rgb(235, 240, 225),
    platform::rgb(128, 0, 0),
    platform::rgb(0, 128, 0),
    platform::rgb(128, 128, 0),
    platform::rgb(0, 0, 128),
    platform::rgb(128, 0, 128),
    platform::rgb(0, 128, 128),
    platform::rgb(192, 192, 192),
    platform::rgb(255, 0, 0),
    platform::rgb(0, 255, 0),
    platform::rgb(255, 255, 0),
    platform::rgb(0, 0, 255),
}};

// The rows of one face as the data file holds them: kButtonHeight strings of
// kButtonWidth hexadecimal digits, each digit a palette index.
using ButtonRows = std::array<const char*, kButtonHeight>;

// The rows of the face of kButtonFaces[i], made by resources/tools.
extern const std::array<ButtonRows, kButtonFaces.size()> kButtonFaceRows;

} // namespace halvern::resources
