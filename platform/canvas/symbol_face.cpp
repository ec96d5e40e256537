/*
 * Rewrites text as the Symbol face would show it. Each ASCII letter is replaced by the entry at
 * the same alphabet index in one of two 26-entry tables, one for upper case and one for lower
 * case. Every other character, including any non-ASCII one, is left as it is.
 */
#include "platform/canvas/symbol_face.h"

namespace halvern::platform {
namespace {

// Greek letters in the places of A..Z and a..z.
constexpr char16_t kUpper[26] = {u'\u0391', u'\u0392', u'\u03A7', u'\u0394', u'\u0395', u'\u03A6', u'\u0393',
                                 u'\u0397', u'\u0399', u'\u03D1', u'\u039A', u'\u039B', u'\u039C', u'\u039D',
                                 u'\u039F', u'\u03A0', u'\u0398', u'\u03A1', u'\u03A3', u'\u03A4', u'\u03A5',
                                 u'\u03C2', u'\u03A9', u'\u039E', u'\u03A8', u'\u0396'};
constexpr char16_t kLower[26] = {u'\u03B1', u'\u03B2', u'\u03C7', u'\u03B4', u'\u03B5', u'\u03C6', u'\u03B3',
                                 u'\u03B7', u'\u03B9', u'\u03D5', u'\u03BA', u'\u03BB', u'\u03BC', u'\u03BD',
                                 u'\u03BF', u'\u03C0', u'\u03B8', u'\u03C1', u'\u03C3', u'\u03C4', u'\u03C5',
                                 u'\u03D6', u'\u03C9', u'\u03BE', u'\u03C8', u'\u03B6'};

} // namespace

QString symbolFaceText(const QString& text) {
    QString out = text;
    // The copy is edited in place through a reference to each QChar. The index u - 'A' (or u -
    // 'a') is always 0 to 25, so the lookup stays inside the table; for example 'C' gives index 2.
    for (QChar& c : out) {
        const char16_t u = c.unicode();
        if (u >= u'A' && u <= u'Z')
            c = QChar(kUpper[u - u'A']);
        else if (u >= u'a' && u <= u'z')
            c = QChar(kLower[u - u'a']);
    }
    return out;
}

} // namespace halvern::platform
