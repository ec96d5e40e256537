/*
 * Drawing helpers shared by the views, including printf-style formatting into a string sized by a
 * measuring pass.
 */
#include "display/common/drawing_conventions.h"

#include <cstdarg>
#include <cstdio>

namespace halvern {

void drawOutline(platform::Canvas& canvas, int x, int y, int w, int h) {
    canvas.moveTo(x, y);
    canvas.lineTo(x, y + h);
    canvas.lineTo(x + w, y + h);
    canvas.lineTo(x + w, y);
    canvas.lineTo(x, y);
}

void drawFilledRect(platform::Canvas& canvas, const platform::Rect& r) {
    canvas.rectangle(r.left, r.top, r.right + 1, r.bottom + 1);
}

void drawDottedLine(platform::Canvas& canvas, int x1, int x2, int y) {
    // The 64-bit x keeps x += 2 from overflowing near INT_MAX.
    for (long long x = x1; x < x2; x += 2) canvas.setPixel(static_cast<int>(x), y, platform::kBlack);
}

int centredTextX(const platform::Canvas& canvas, int left, int width, std::string_view text) {
    return left + (width - canvas.textExtent(text).cx) / 2;
}

std::string formatText(const char* format, ...) {
    va_list args;
    va_start(args, format);
    va_list again;
    // The measuring call consumes args, so the writing call needs its own copy.
    va_copy(again, args);
    const int length = std::vsnprintf(nullptr, 0, format, args);
    va_end(args);
    std::string text(length > 0 ? static_cast<std::size_t>(length) : 0, '\0');
    // size + 1 lets the terminator land on the string's own trailing null; a negative length
    // leaves the string empty.
    if (length > 0) std::vsnprintf(text.data(), text.size() + 1, format, again);
    va_end(again);
    return text;
}

} // namespace halvern
