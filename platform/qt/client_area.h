#pragma once

#include <QWidget>

#include "platform/api/input.h"
#include "platform/api/region.h"
#include "platform/api/surface.h"

namespace halvern::platform {

class Window;
class WindowProcedure;

// The main window's client area: it keeps the persistent backing surface and
// the update region, paints through the window procedure and turns Qt's mouse
// and key events into procedure calls in client coordinates.
class ClientArea : public QWidget {
public:
    ClientArea(WindowProcedure& procedure, Window& window, QWidget* parent);

    // Adds r, cut to the client area, to the update region; with erase the
    // next paint first fills the whole region with the white ground.
    void invalidate(const Rect& r, bool erase);
    const Region& updateRegion() const { return pending_; }

    // Lets the procedure paint the update region now, if there is one.
    void paintPending();

    // Paints the update region and shows it at once, as a paint event for
    // just that region would (nothing happens when there is none).
    void updateNow();

    // Part of the client area was uncovered, or the window shown again: the
    // platform shows it from its own saved picture, which may be older than
    // the state. It is repainted from the state, on the white ground.
    void expose(const QRegion& region);

    Surface& backing() { return backing_; }

    Cursor setShownCursor(Cursor cursor);
    Cursor shownCursor() const { return cursor_; }
    void setCaptured(bool captured);
    bool isCaptured() const { return captured_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void addToUpdateRegion(const QRect& r, bool erase);

    WindowProcedure& procedure_;
    Window& window_;
    Surface backing_;
    Region pending_;
    bool erasePending_ = false;
    Cursor cursor_ = Cursor::Arrow;
    bool captured_ = false;
};

} // namespace halvern::platform
