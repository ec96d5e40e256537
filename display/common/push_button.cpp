/*
 * Draws 3-D push buttons: a face in the current brush, dark top and left edges, two shadow lines
 * in from the right and bottom, a white highlight one pixel in, and a centred caption.
 * PaleButtonGround sets the face brush and transparent text around a run of buttons.
 */
#include "display/common/push_button.h"

#include "display/common/drawing_conventions.h"

namespace halvern {
namespace {

void segment(platform::Canvas& canvas, int x1, int y1, int x2, int y2) {
    canvas.moveTo(x1, y1);
    canvas.lineTo(x2, y2);
}

} // namespace

void drawButton(platform::Canvas& canvas, const platform::Rect& button, std::string_view caption, int lineHeight) {
    const int l = button.left;
    const int t = button.top;
    const int w = button.right - button.left;
    const int h = button.bottom - button.top;
    // Adding one to the right and bottom makes the face cover the edges the button includes.
    canvas.rectangle(l, t, l + w + 1, t + h + 1);
    {
        PenScope outer(canvas, kButtonDarkEdge);
        segment(canvas, l, t, l + w + 1, t);
        segment(canvas, l, t, l, t + h + 1);
    }
    {
        PenScope shadow(canvas, kButtonDarkEdge);
        segment(canvas, l + w - 1, t + 1, l + w - 1, t + h);
        segment(canvas, l + 1, t + h - 1, l + w, t + h - 1);
    }
    {
        PenScope second(canvas, kButtonSecondShadow);
        segment(canvas, l + w - 2, t + 2, l + w - 2, t + h - 1);
        segment(canvas, l + 2, t + h - 2, l + w - 1, t + h - 2);
    }
    {
        PenScope highlight(canvas, platform::kWhite);
        segment(canvas, l + 1, t + 1, l + w - 1, t + 1);
        segment(canvas, l + 1, t + 1, l + 1, t + h - 1);
    }
    // The caption's y ignores the button's height: lineHeight 18 puts it 8 rows below t.
    canvas.textOut(centredTextX(canvas, l, w, caption), t + (lineHeight - 2) / 2, caption);
}

PaleButtonGround::PaleButtonGround(platform::Canvas& canvas)
    : canvas_(canvas), previous_(canvas.selectBrush(platform::Brush::solid(kPaleGround))) {
    canvas_.setBackgroundMode(platform::BackgroundMode::Transparent);
}

PaleButtonGround::~PaleButtonGround() {
    // These are restored in the reverse order of the constructor, and the mode goes to opaque, not
    // to whatever it was before.
    canvas_.setBackgroundMode(platform::BackgroundMode::Opaque);
    canvas_.selectBrush(previous_);
}

} // namespace halvern
