/*
 * Implements the demo window procedure. onCreate copies the named bitmap from the resources into a
 * private surface, checks a menu item and adds an edit control; if the bitmap is missing it shows
 * one message box and fails. onPaint records a line height and draws a fixed scene that ends with
 * that surface. onCommand traces each id and dispatches to invalidation, a nested command, the
 * settings dialog, a snapshot, a question box, closing and the edit control. The mouse handlers
 * toggle capture and cursor as the pointer enters or leaves kHotBox, and demoResources builds the
 * resource set onCreate expects.
 */
#include "tests/platform/demo_procedure.h"

#include <memory>

#include "platform/canvas/raster_canvas.h"
#include "resources/dialog_ids.h"
#include "resources/program_resources.h"

namespace halvern::testing {

using namespace platform;
using namespace dialog_ids::show_stat;

namespace {

// Fill of the frame's inside; the test samples it at 61,80, inside the 60,10 to 180,90 frame.
constexpr Color kPale = rgb(235, 240, 225);

// The settings dialog of the statistics view, as the demo drives it.
class DemoDialog : public DialogProcedure {
public:
    // Keeps a reference so that OK can write into the demo's public fields; the dialog lives only
    // inside onCommand, so the demo always outlives it.
    explicit DemoDialog(DemoProcedure& demo) : demo_(demo) {}

    bool onInitDialog(DialogContext& dialog) override {
        // Each call checks the third id and clears the others in the range given by the first two:
        // restoring in the handling-case group, summary in the view-case group.
        dialog.checkRadioButton(kIdRestoring, kIdDetection, kIdRestoring);
        dialog.checkRadioButton(kIdComponentwise, kIdSummary, kIdSummary);
        dialog.checkButton(kIdFixedBound, BstChecked);
        dialog.setItemText(kIdUpperBound, "0.25");
        return true;
    }

    bool onCommand(DialogContext& dialog, int id, int) override {
        if (id == kIdOkButton) {
            demo_.dialogBound = dialog.itemText(kIdUpperBound);
            // A checked summary button maps to 2 and anything else to 1, so a component-wise
            // choice gives 1.
            demo_.dialogViewCase = dialog.isButtonChecked(kIdSummary) == BstChecked ? 2 : 1;
            // The value passed here is what window.dialogBox returns into dialogResult: 1 for OK,
            // 0 for Cancel.
            dialog.endDialog(1);
            return true;
        }
        if (id == kIdCancelButton) {
            dialog.endDialog(0);
            return true;
        }
        // Returning false reports radio clicks, edit changes and any other id as not handled here.
        return false;
    }

private:
    DemoProcedure& demo_;
};

} // namespace

// The trace entry comes before the bitmap check, so a failed creation still records "create" ahead
// of the "destroy" from onDestroy.
bool DemoProcedure::onCreate(Window& window) {
    trace.push_back("create");
    const BitmapResource* bitmap = resources_.bitmap(kBitmapName);
    if (bitmap == nullptr) {
        window.messageBox(std::string("No Bitmap <") + kBitmapName + ">", "Fatal Error", MbOk);
        // Returning false fails creation with face_ still empty; only the message box has been
        // shown.
        return false;
    }
    // The surface takes the bitmap's size, and each pixel's colour from colourAt is copied in one
    // by one.
    face_.emplace(bitmap->width, bitmap->height);
    for (int y = 0; y < bitmap->height; ++y) {
        for (int x = 0; x < bitmap->width; ++x) {
            const auto c = bitmap->colourAt(x, y);
            face_->setPixel(x, y, rgb(c.red, c.green, c.blue));
        }
    }
    window.checkMenuItem(kCheckedMenuItem, true);
    // The edit control starts hidden with this text; kShowEdit later moves it into kEditPlace.
    window.createEditControl(kEditId, "Demo Text");
    return true;
}

// Runs after a failed creation too, so it only releases what exists.
void DemoProcedure::onDestroy(Window&) {
    trace.push_back("destroy");
    // Resetting an empty optional does nothing, so this also holds when onCreate stopped before
    // emplace.
    face_.reset();
    destroyed = true;
}

void DemoProcedure::onPaint(Window&, Canvas& canvas, const Region&) {
    // Counts every paint; one create yields exactly one paint in the test host.
    ++paints;
    const TextMetrics tm = canvas.textMetrics();
    // Height plus external leading, less one; the test host's metrics give 15.
    lineHeight = tm.tmHeight + tm.tmExternalLeading - 1;
    drawScene(canvas);
}

void DemoProcedure::drawScene(Canvas& canvas) {
    // The corner is drawn first and on its own, so kRecolour only has to repaint this 50 by 50
    // square.
    canvas.fillRect(kCorner, cornerColour);

    // A frame with a pale inside, an ellipse and a diagonal in a grey pen.
    const Brush oldBrush = canvas.selectBrush(Brush::solid(kPale));
    canvas.rectangle(60, 10, 180, 90);
    // The old brush is restored before the ellipse, so only the frame gets the pale fill.
    canvas.selectBrush(oldBrush);
    canvas.ellipse(kHotBox.left, kHotBox.top, kHotBox.right, kHotBox.bottom);
    // The grey pen is used for the diagonal only and is put back straight after it.
    const Pen oldPen = canvas.selectPen(Pen{rgb(125, 125, 125)});
    canvas.moveTo(60, 100);
    canvas.lineTo(180, 130);
    canvas.selectPen(oldPen);

    // A dotted line of single pixels.
    for (int x = 60; x < 180; x += 2) canvas.setPixel(x, 140, kBlack);

    // Text: opaque in the stock font, transparent in the Symbol face.
    canvas.textOut(70, 20, "Demo 0.25");
    const BackgroundMode oldMode = canvas.setBackgroundMode(BackgroundMode::Transparent);
    const Font oldFont = canvas.selectFont(Font{kSymbolFace, 20, 408});
    canvas.textOut(70, 50, "e(s)=E||C-<C>||2");
    // Font and background mode are restored in the reverse order of selection.
    canvas.selectFont(oldFont);
    canvas.setBackgroundMode(oldMode);

    // face_ is empty only after a failed creation, so such a paint skips the picture.
    if (face_) canvas.blit(kFaceX, kFaceY, face_->width(), face_->height(), *face_, 0, 0);
}

void DemoProcedure::onCommand(Window& window, int id, int notificationCode) {
    // Every id is traced, including notifications from the edit control, before the switch runs.
    trace.push_back("command " + std::to_string(id));
    switch (id) {
    case kInvalidateCorner: window.invalidateRect(kCorner, true); break;
    case kOuterCommand:
        // sendCommand finishes the inner command before it returns, so the trace reads 1002, 1003,
        // then "outer done".
        window.sendCommand(kInnerCommand);
        trace.push_back("outer done");
        break;
    case kOpenDialog: {
        DemoDialog dialog(*this);
        dialogResult = window.dialogBox(kDialogId, dialog);
        break;
    }
    case kSaveSnapshot: saveSnapshot(window); break;
    // answer keeps whatever button id the host returns, for example IdNo.
    case kAsk: answer = window.messageBox("Demo question?", " About Halvern ", MbYesNo | MbIconQuestion); break;
    case kClose: window.close(); break;
    case kShowEdit: window.moveEditControl(kEditPlace, true); break;
    case kRecolour:
        cornerColour = rgb(255, 0, 0);
        // Only the upper 50 by 25 half of the corner is invalidated, without erase, so after a
        // paint the lower half keeps the old blue.
        window.invalidateRect(Rect{0, 0, 50, 25}, false);
        break;
    case kEditId:
        // Other notification codes from the edit leave editText unchanged.
        if (notificationCode == kEnChange) editText = window.editControlText();
        break;
    default: break;
    }
}

void DemoProcedure::saveSnapshot(Window& window) {
    // The client area copied into a memory surface, as a snapshot makes it.
    const Rect client = window.clientRect();
    // client.right and client.bottom serve as width and height, which holds because the client
    // rectangle starts at 0,0.
    Surface copy(client.right, client.bottom);
    RasterCanvas memory(copy);
    {
        // The screen canvas is scoped so that it is released before the pixel count and the save
        // dialog.
        std::unique_ptr<Canvas> screen = window.clientCanvas();
        memory.blit(0, 0, client.right, client.bottom, screen->surface(), 0, 0);
    }
    // The count is reset on each snapshot and counts every pixel that differs from white.
    snapshotInkPixels = 0;
    for (int y = 0; y < copy.height(); ++y)
        for (int x = 0; x < copy.width(); ++x)
            if (!(copy.pixel(x, y) == kWhite)) ++snapshotInkPixels;
    // Two filters, a title, the default extension "bmp" and the overwrite prompt; a returned
    // "picture" comes back as "picture.bmp".
    SaveFileRequest request{
        {{"Bitmap Files (*.bmp)", "*.bmp"}, {"PCX Files (*.pcx)", "*.pcx"}}, "Snapshot File Name", "bmp", true};
    savedName = window.saveFileDialog(request);
}

// Over the ellipse the pointer is captured and shows the sizing cursor; moving
// off gives the old cursor back and releases the capture.
void DemoProcedure::onMouseMove(Window& window, int x, int y, unsigned) {
    // The handler acts only when the pointer crosses the edge, so repeated moves inside do not
    // save SizeNS over oldCursor_.
    const bool over = kHotBox.contains(x, y);
    if (over && !hovering) {
        hovering = true;
        window.setCapture();
        // Capture comes first, so moves outside the window still arrive and the release branch can
        // run.
        oldCursor_ = window.setCursor(Cursor::SizeNS);
    } else if (!over && hovering) {
        hovering = false;
        window.setCursor(oldCursor_);
        window.releaseCapture();
    }
}

void DemoProcedure::onLButtonDown(Window& window, int x, int y, unsigned) {
    pressedAt = Point{x, y};
    // A 5 by 5 box around the press, with right and bottom exclusive: a press at 100,120 gives
    // 98,118 to 103,123.
    window.invalidateRect(Rect{x - 2, y - 2, x + 3, y + 3}, true);
}

void DemoProcedure::onLButtonUp(Window&, int x, int y, unsigned) { releasedAt = Point{x, y}; }

void DemoProcedure::onKeyDown(Window& window, unsigned virtualKey, int, unsigned) {
    // Key codes 0 and 1 invalidate the whole client area with erase; every other key is ignored.
    if (virtualKey <= 1) window.invalidateAll(true);
}

Resources demoResources() {
    Resources r = programResources();
    BitmapResource face;
    face.id = 900;
    face.name = DemoProcedure::kBitmapName;
    face.width = 24;
    face.height = 12;
    face.palette[0] = {0, 0, 0};
    face.palette[1] = {255, 0, 0};
    face.palette[2] = {128, 128, 128};
    // The index (x/4 + y/4) % 3 makes 4 by 4 cells in diagonal stripes; pixel 5,0 gets index 1,
    // which is red, as the test samples at kFaceX + 5.
    for (int y = 0; y < face.height; ++y)
        for (int x = 0; x < face.width; ++x) face.pixels.push_back(static_cast<std::uint8_t>((x / 4 + y / 4) % 3));
    // The bitmap is appended to the program's own resources, so onCreate finds it by kBitmapName.
    r.bitmaps.push_back(face);
    return r;
}

} // namespace halvern::testing
