/*
 * Turns the hex-digit rows of each button face into a bitmap resource of kButtonWidth by
 * kButtonHeight palette indices, all sharing kButtonPalette. There is one resource per entry of
 * kButtonFaces, in the same order.
 */
#include <cstring>
#include <stdexcept>
#include <string>

#include "resources/button_faces.h"
#include "resources/resource_parts.h"

namespace halvern::resources {

namespace {

std::uint8_t paletteIndex(char digit) {
    if (digit >= '0' && digit <= '9') return static_cast<std::uint8_t>(digit - '0');
    // Only lower-case letters are read, so 'A' reaches the throw.
    if (digit >= 'a' && digit <= 'f') return static_cast<std::uint8_t>(digit - 'a' + 10);
    throw std::logic_error(std::string("button bitmap data holds a bad digit: ") + digit);
}

platform::BitmapResource decode(const ButtonFace& face, const ButtonRows& rows) {
    platform::BitmapResource b;
    b.id = face.id;
    b.name = face.name;
    b.width = kButtonWidth;
    b.height = kButtonHeight;
    b.palette = kButtonPalette;
    // 144 × 32 = 4608 indices, stored row by row from the top row.
    b.pixels.reserve(static_cast<std::size_t>(kButtonWidth) * kButtonHeight);
    for (const char* row : rows) {
        // Any null row, or a row of any length other than exactly kButtonWidth, throws before a
        // pixel of it is added.
        if (row == nullptr || std::strlen(row) != static_cast<std::size_t>(kButtonWidth))
            throw std::logic_error(std::string("button bitmap data has a short row: ") + face.name);
        for (int x = 0; x < kButtonWidth; ++x) b.pixels.push_back(paletteIndex(row[x]));
    }
    return b;
}

} // namespace

std::vector<platform::BitmapResource> buttonBitmaps() {
    std::vector<platform::BitmapResource> bitmaps;
    // Entry i of kButtonFaces is paired with entry i of kButtonFaceRows, since both hold
    // kButtonFaces.size() entries.
    for (std::size_t i = 0; i < kButtonFaces.size(); ++i)
        bitmaps.push_back(decode(kButtonFaces[i], kButtonFaceRows[i]));
    return bitmaps;
}

} // namespace halvern::resources
