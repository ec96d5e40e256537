/*
 * Measures and paints text in a font that is first resolved to a QFont. Painting goes straight
 * into a Surface's pixel memory through a QImage that wraps that memory. Measuring and drawing
 * both pass the text through displayText, so the measured width matches the painted glyphs.
 */
#include "platform/canvas/text_renderer.h"

#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QRegion>
#include <algorithm>

#include "platform/canvas/font_resolver.h"

namespace halvern::platform {
namespace {

QRegion toQRegion(const Region& region) {
    QRegion out;
    for (const Rect& r : region.rects()) out += QRect(r.left, r.top, r.width(), r.height());
    return out;
}

} // namespace

TextMetrics fontMetrics(const Font& font) {
    const QFont f = resolveFont(font);
    const QFontMetrics m(f);
    TextMetrics tm;
    tm.tmHeight = m.height();
    tm.tmAscent = m.ascent();
    tm.tmDescent = m.descent();
    // Internal leading is the part of the cell height above the font's pixel size, clamped at
    // zero; for example, height 16 with pixel size 13 gives 3.
    tm.tmInternalLeading = std::max(0, m.height() - f.pixelSize());
    tm.tmExternalLeading = std::max(0, m.leading());
    tm.tmAveCharWidth = m.averageCharWidth();
    tm.tmMaxCharWidth = m.maxWidth();
    tm.tmWeight = f.weight();
    return tm;
}

Size measureText(const Font& font, std::string_view text) {
    const QFontMetrics m(resolveFont(font));
    return Size{m.horizontalAdvance(displayText(font, text)), m.height()};
}

void drawGlyphs(Surface& surface, const Region& clip, const Font& font, Color color, int x, int y,
                std::string_view text) {
    // An empty clip or empty text returns before any QImage or QPainter is made, so the surface is
    // untouched.
    if (clip.isEmpty() || text.empty()) return;
    const QFont f = resolveFont(font);
    QImage image(reinterpret_cast<uchar*>(surface.data()), surface.width(), surface.height(),
                 static_cast<qsizetype>(surface.bytesPerLine()), QImage::Format_RGB32);
    QPainter painter(&image);
    // With both kinds of antialiasing off, no edge pixels are blended with the background, so
    // every glyph pixel gets exactly the pen colour.
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setRenderHint(QPainter::TextAntialiasing, false);
    painter.setClipRegion(toQRegion(clip));
    painter.setFont(f);
    painter.setPen(QColor(color.red, color.green, color.blue));
    // drawText places text by its baseline, so the ascent is added to y to put the top of the cell
    // at y.
    painter.drawText(QPoint(x, y + QFontMetrics(f).ascent()), displayText(font, text));
}

} // namespace halvern::platform
