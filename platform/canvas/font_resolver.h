#pragma once

#include <QFont>
#include <QString>
#include <string_view>

#include "platform/api/drawing_state.h"

namespace halvern::platform {

// The stock variable-width font: DejaVu Sans at 14 pixels, whose height (16)
// plus external leading (0) gives the views their line pitch of 15.
inline constexpr const char* kStockFamily = "DejaVu Sans";
inline constexpr int kStockPixelSize = 14;
// Largest pixel size a created font may ask for.
inline constexpr int kMaxPixelSize = 1024;

// The Qt font that draws a Font: fully hinted and never antialiased, so that every text pixel
// has exactly the text colour. A positive height picks the largest pixel size
// whose cell is no taller; "Symbol" draws in DejaVu Sans.
QFont resolveFont(const Font& font);

// The UTF-8 text as the font shows it (Greek letters for "Symbol").
QString displayText(const Font& font, std::string_view text);

} // namespace halvern::platform
