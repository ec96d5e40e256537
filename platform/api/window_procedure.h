#pragma once

#include "platform/api/canvas.h"
#include "platform/api/region.h"

namespace halvern::platform {

class Window;

// What a host delivers to the main window's owner. Coordinates are client
// pixels; keyFlags are the KeyFlags of the event. Every handler but onCreate
// and onPaint does nothing unless overridden.
class WindowProcedure {
public:
    virtual ~WindowProcedure() = default;

    // false makes the window's creation fail; onDestroy still follows, and must
    // cope with whatever onCreate did not get to make.
    virtual bool onCreate(Window& window) = 0;
    virtual void onDestroy(Window&) {}

    // canvas draws on the window's backing surface, clipped to updateRegion,
    // with the default drawing state.
    virtual void onPaint(Window& window, Canvas& canvas, const Region& updateRegion) = 0;

    virtual void onCommand(Window&, int /*id*/, int /*notificationCode*/) {}
    virtual void onMouseMove(Window&, int /*x*/, int /*y*/, unsigned /*keyFlags*/) {}
    virtual void onLButtonDown(Window&, int /*x*/, int /*y*/, unsigned /*keyFlags*/) {}
    virtual void onLButtonUp(Window&, int /*x*/, int /*y*/, unsigned /*keyFlags*/) {}
    virtual void onKeyDown(Window&, unsigned /*virtualKey*/, int /*repeatCount*/, unsigned /*flags*/) {}
};

} // namespace halvern::platform
