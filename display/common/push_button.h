#pragma once

#include <string_view>

#include "platform/api/canvas.h"
#include "platform/api/geometry.h"

namespace halvern {

// A 3-D push button over the rectangle, its right and bottom edges included,
// with the caption centred across it; the caption's top is half a line below
// the button's top whatever the button's height. The face is in the current
// brush: callers draw their buttons inside a PaleButtonGround.
void drawButton(platform::Canvas& canvas, const platform::Rect& button, std::string_view caption, int lineHeight);

// The pale face brush and transparent text for a run of buttons; the previous
// brush and the opaque mode come back at the end of the scope.
class PaleButtonGround {
public:
    explicit PaleButtonGround(platform::Canvas& canvas);
    ~PaleButtonGround();
    PaleButtonGround(const PaleButtonGround&) = delete;
    PaleButtonGround& operator=(const PaleButtonGround&) = delete;

private:
    platform::Canvas& canvas_;
    platform::Brush previous_;
};

} // namespace halvern
