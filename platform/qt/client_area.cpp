/*
 * Hosts the client area as a QWidget that owns a persistent 32-bit backing surface and a pending
 * update region. Invalidations, exposures and paint regions the widget did not ask for are cut to
 * the surface and merged into that region. paintPending hands a copy of the region to the
 * procedure's onPaint through a RasterCanvas, after a white fill when erase was asked for.
 * paintEvent then copies the backing pixels to the screen. Mouse and key events reach the
 * procedure as calls in client coordinates with desktop-style flags.
 */
#include "platform/qt/client_area.h"

#include <QImage>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include "platform/api/window.h"
#include "platform/api/window_procedure.h"
#include "platform/canvas/raster_canvas.h"
#include "platform/qt/key_codes.h"

namespace halvern::platform {

namespace {

QRect toQRect(const Rect& r) { return QRect(r.left, r.top, r.width(), r.height()); }

QRegion toQRegion(const Region& region) {
    QRegion out;
    for (const Rect& r : region.rects()) out += toQRect(r);
    return out;
}

// Any cursor without its own case, Arrow included, falls back to the arrow shape.
Qt::CursorShape shapeOf(Cursor cursor) {
    switch (cursor) {
    case Cursor::SizeNS: return Qt::SizeVerCursor;
    case Cursor::SizeNWSE: return Qt::SizeFDiagCursor;
    case Cursor::Arrow: break;
    }
    return Qt::ArrowCursor;
}

// The flags come from the buttons held during the event, plus Shift and Control; Alt is never
// reported.
unsigned keyFlagsOf(const QMouseEvent& event) {
    unsigned flags = 0;
    if (event.buttons() & Qt::LeftButton) flags |= MkLButton;
    if (event.buttons() & Qt::RightButton) flags |= MkRButton;
    if (event.buttons() & Qt::MiddleButton) flags |= MkMButton;
    if (event.modifiers() & Qt::ShiftModifier) flags |= MkShift;
    if (event.modifiers() & Qt::ControlModifier) flags |= MkControl;
    return flags;
}

QPoint clientPoint(const QMouseEvent& event) { return event.position().toPoint(); }

} // namespace

ClientArea::ClientArea(WindowProcedure& procedure, Window& window, QWidget* parent)
    : QWidget(parent), procedure_(procedure), window_(window) {
    // WA_OpaquePaintEvent stops Qt from clearing the paint region first, because the backing image
    // covers every pixel. Mouse tracking delivers moves even with no button held.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    QWidget::setCursor(Qt::ArrowCursor);
}

void ClientArea::invalidate(const Rect& r, bool erase) {
    // Rects are (left, top, right, bottom) and are cut to the backing surface. For example, (-10,
    // -10, 20, 20) becomes (0, 0, 20, 20), and a rect wholly outside the surface adds nothing.
    Rect cut = intersect(r, Rect{0, 0, backing_.width(), backing_.height()});
    if (cut.isEmpty()) return;
    pending_.add(cut);
    // Erase is sticky: once any invalidation asks for it, the whole pending region is erased at
    // the next paint.
    erasePending_ = erasePending_ || erase;
    update(toQRect(cut));
}

void ClientArea::addToUpdateRegion(const QRect& r, bool erase) {
    // The QRect's width and height are turned into right and bottom edges before the cut.
    const Rect cut = intersect(Rect{r.left(), r.top(), r.left() + r.width(), r.top() + r.height()},
                               Rect{0, 0, backing_.width(), backing_.height()});
    if (cut.isEmpty()) return;
    pending_.add(cut);
    erasePending_ = erasePending_ || erase;
}

void ClientArea::updateNow() {
    // repaint paints synchronously, unlike the update call used by invalidate.
    if (!pending_.isEmpty()) repaint(toQRegion(pending_));
}

void ClientArea::expose(const QRegion& region) {
    // Each rect of the exposure is invalidated with erase, so it is repainted from the state on a
    // white ground.
    for (const QRect& r : region) invalidate(Rect{r.left(), r.top(), r.left() + r.width(), r.top() + r.height()}, true);
}

void ClientArea::paintPending() {
    if (pending_.isEmpty()) return;
    // Rectangles invalidated while the procedure paints belong to the next paint.
    Region region = pending_;
    bool erase = erasePending_;
    pending_.clear();
    erasePending_ = false;
    RasterCanvas canvas(backing_, region);
    // Each rect is filled white before onPaint draws over it.
    if (erase)
        for (const Rect& r : region.rects()) canvas.fillRect(r, kWhite);
    procedure_.onPaint(window_, canvas, region);
}

void ClientArea::paintEvent(QPaintEvent* event) {
    // A paint that our own invalidation did not ask for (an exposure, a paint
    // the platform wants for its own reasons) repaints its region from the
    // state like an invalidation with erase.
    for (const QRect& r : event->region().subtracted(toQRegion(pending_))) addToUpdateRegion(r, true);
    // paintPending runs after the unrequested rects have joined the region, so the backing is
    // current before it is copied.
    paintPending();
    // The QImage wraps the backing pixels as RGB32, matching the surface's 32 bits per pixel.
    const QImage image(reinterpret_cast<const uchar*>(backing_.data()), backing_.width(), backing_.height(),
                       static_cast<qsizetype>(backing_.bytesPerLine()), QImage::Format_RGB32);
    QPainter painter(this);
    painter.drawImage(event->rect(), image, event->rect());
}

// A new size repaints the whole client area on a white ground.
void ClientArea::resizeEvent(QResizeEvent*) {
    // Resetting to the new size clears every pending rect, since those rects were cut to the old
    // size; the whole area is then invalidated with erase.
    backing_.reset(width(), height(), kWhite);
    pending_.clear();
    invalidate(Rect{0, 0, width(), height()}, true);
}

Cursor ClientArea::setShownCursor(Cursor cursor) {
    Cursor previous = cursor_;
    cursor_ = cursor;
    QWidget::setCursor(shapeOf(cursor));
    return previous;
}

void ClientArea::setCaptured(bool captured) {
    // Setting the same state again returns early, so grabMouse or releaseMouse is not called twice
    // in a row.
    if (captured == captured_) return;
    captured_ = captured;
    if (captured)
        grabMouse();
    else
        releaseMouse();
}

void ClientArea::mouseMoveEvent(QMouseEvent* event) {
    // A cursor the procedure set lasts until the next move, unless the mouse is captured.
    if (!captured_) setShownCursor(Cursor::Arrow);
    QPoint p = clientPoint(*event);
    procedure_.onMouseMove(window_, p.x(), p.y(), keyFlagsOf(*event));
}

void ClientArea::mousePressEvent(QMouseEvent* event) {
    // Only the left button reaches the procedure; other buttons are ignored.
    if (event->button() != Qt::LeftButton) return;
    QPoint p = clientPoint(*event);
    procedure_.onLButtonDown(window_, p.x(), p.y(), keyFlagsOf(*event));
}

void ClientArea::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return;
    QPoint p = clientPoint(*event);
    procedure_.onLButtonUp(window_, p.x(), p.y(), keyFlagsOf(*event));
}

void ClientArea::keyPressEvent(QKeyEvent* event) {
    unsigned key = virtualKeyOf(event->key());
    // A key with no virtual code goes to QWidget's default handling instead of the procedure.
    if (key == 0) return QWidget::keyPressEvent(event);
    // The flags carry the scan code and, for a repeated key, the previous-state bit.
    unsigned flags = (event->nativeScanCode() & 0xFFu) | (event->isAutoRepeat() ? 0x4000u : 0u);
    // The repeat count is always passed as 1, even for an auto-repeated key.
    procedure_.onKeyDown(window_, key, 1, flags);
}

} // namespace halvern::platform
