#pragma once

#include "platform/api/canvas.h"
#include "platform/api/window.h"
#include "state/layout.h"
#include "state/params_header.h"

namespace halvern {

// The series-parameter editor over the graph area: ground, outer box, plot
// with the scale, the four constraint lines, the dotted a+ and b- markers
// and the count areas, the text column of values, the Tmin editor (the
// window's edit control moved beside its label) and the " Cancel " and
// " OK " buttons, whose rectangles go into the layout. A drawing with the
// record's ifChanged set (a drag's) draws the whole view as well, so that
// nothing of the last drawing stays behind. The numbers and
// labels of the scale stand clear of every line and of each other, never
// below the readable floor, and the text column keeps off the plot. Every
// drawing writes back
// the geometry it drew and the previous-drawing values, and clears
// ifChanged. A record with fewer than two feasible counts or an empty
// position range has no scale: then only the ground, the boxes, the text
// column, the editor and the buttons are drawn, and ifScaleDrawn is 0.
// Whatever the scale draws (lines, markers, ticks, labels) shows only inside
// the plot frame, while the record keeps the ends as computed.
// editPlace is where the window shows the edit control (placeEditControl).
void drawParamsHeader(platform::Window& window, platform::Canvas& canvas, Layout& layout, ParamsHeader& record,
                      platform::Rect& editPlace);

// Moves the window's edit control to placement (an empty one hides it) and
// records it in shown, unless shown says it stands there already: a move
// repaints the window under the control, so a paint that moved it each time
// would never end.
void placeEditControl(platform::Window& window, platform::Rect& shown, const platform::Rect& placement);

// What the last drawing drew no longer counts: after a paint that did not
// draw the editor, nothing of it may be hit.
void forgetDrawnScale(ParamsHeader& record);

} // namespace halvern
