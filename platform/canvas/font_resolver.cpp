/*
 * Turns a Font into an unantialiased, fully hinted QFont and caches one QFont per face, height and
 * weight. resolveFont makes sure a GUI application exists, builds the base font and then picks its
 * pixel size. displayText decodes UTF-8 and maps it through symbolFaceText for the symbol face.
 */
#include "platform/canvas/font_resolver.h"

#include <QFontMetrics>
#include <algorithm>
#include <map>
#include <tuple>

#include "platform/canvas/gui_application.h"
#include "platform/canvas/symbol_face.h"

namespace halvern::platform {
namespace {

bool isSymbolFace(const Font& font) { return font.face == kSymbolFace; }

QFont baseFont(const Font& font) {
    const bool plainFamily = font.face.empty() || isSymbolFace(font);
    QFont f(plainFamily ? QString(kStockFamily) : QString::fromStdString(font.face));
    f.setStyleStrategy(QFont::StyleStrategy(QFont::NoAntialias | QFont::NoSubpixelAntialias));
    f.setHintingPreference(QFont::PreferFullHinting);
    // A weight of zero or less means normal (400); any other weight is held to 1..1000.
    const int weight = font.weight <= 0 ? 400 : std::clamp(font.weight, 1, 1000);
    f.setWeight(static_cast<QFont::Weight>(weight));
    return f;
}

int cellHeight(QFont f, int pixelSize) {
    f.setPixelSize(pixelSize);
    return QFontMetrics(f).height();
}

// The largest pixel size whose cell height is at most `height` (1 at least).
int pixelSizeForCell(const QFont& f, int height) {
    // A height under 1 makes hi <= lo, so the loop is skipped and the size is 1.
    int lo = 1;
    int hi = std::min(height, kMaxPixelSize);
    while (lo < hi) {
        // Rounding mid up keeps the search moving when hi is lo + 1: lo 3, hi 4 tries 4, not 3
        // again.
        const int mid = lo + (hi - lo + 1) / 2;
        if (cellHeight(f, mid) <= height)
            lo = mid;
        else
            hi = mid - 1;
    }
    return lo;
}

int pixelSizeFor(const Font& font, const QFont& f) {
    if (font.height == 0) return kStockPixelSize;
    if (font.height < 0) {
        // Negated in long long so that INT_MIN does not overflow before the cap.
        const long long asked = -static_cast<long long>(font.height);
        return static_cast<int>(std::min<long long>(asked, kMaxPixelSize));
    }
    return pixelSizeForCell(f, font.height);
}

} // namespace

QFont resolveFont(const Font& font) {
    ensureGuiApplication();
    // One map shared by every call and never emptied.
    static std::map<std::tuple<std::string, int, int>, QFont> cache;
    const auto key = std::make_tuple(font.face, font.height, font.weight);
    if (auto it = cache.find(key); it != cache.end()) return it->second;
    QFont f = baseFont(font);
    f.setPixelSize(pixelSizeFor(font, f));
    cache.emplace(key, f);
    return f;
}

QString displayText(const Font& font, std::string_view text) {
    QString s = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
    return isSymbolFace(font) ? symbolFaceText(s) : s;
}

} // namespace halvern::platform
