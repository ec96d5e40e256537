/*
 * Exercises TestHost, which runs a WindowProcedure against a backing surface and keeps records of
 * what the procedure asked for. Each test drives a ProbeProcedure through creation, invalidation
 * and painting, sent commands, mouse moves, capture, closing and resizing. It then checks the
 * host's logs of events, message boxes, dialogs, save-file requests, menu state and the edit
 * control. ProbeProcedure's handlers are replaceable std::function fields, and it records each
 * painted region and each destroy, so tests can set those records against the pixels and events
 * the host produced.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/testing/test_host.h"
#include "tests/platform/surface_probe.h"

namespace halvern::platform {
namespace {

// Default fill colour, kept apart from kWhite so that erased pixels can be told from painted ones;
// onPaint skips its fill when ink is kWhite.
constexpr Color kInk = rgb(0, 0, 200);

// A procedure whose handlers the test supplies; by default it creates fine
// and paints the whole client area in `ink`.
class ProbeProcedure : public WindowProcedure {
public:
    // Its result becomes onCreate's result; returning false makes host.create() fail, which the
    // failed-creation test depends on.
    std::function<bool(Window&)> create = [](Window&) { return true; };
    std::function<void(Window&, int, int)> command = [](Window&, int, int) {};
    std::function<void(Window&, int, int)> move = [](Window&, int, int) {};
    std::function<void(Window&)> duringPaint = [](Window&) {};
    Color ink = kInk;
    // One entry per onPaint call, in call order, so a test can match each paint's region against
    // the pixels it changed.
    std::vector<Region> paintedRegions;
    // Counts onDestroy calls, so tests can check that destruction runs exactly once, even after a
    // failed creation or repeated closes.
    int destroys = 0;

    bool onCreate(Window& w) override { return create(w); }
    void onDestroy(Window&) override { ++destroys; }
    void onPaint(Window& w, Canvas& canvas, const Region& region) override {
        paintedRegions.push_back(region);
        // The fill always covers the whole client rect, so whatever clipping the tests see comes
        // from the canvas the host passes. Setting ink to kWhite turns painting off, leaving only
        // the host's erase able to whiten pixels.
        if (!(ink == kWhite)) canvas.fillRect(w.clientRect(), ink);
        // Runs after the fill, so an invalidation made here arrives while a paint is still in
        // progress.
        duringPaint(w);
    }
    void onCommand(Window& w, int id, int code) override { command(w, id, code); }
    void onMouseMove(Window& w, int x, int y, unsigned) override { move(w, x, y); }
};

// Creation must produce exactly one paint covering the full 40 x 30 client area: all 1200 pixels
// in kInk and nothing left to update.
TEST(TestHost, CreationShowsAndPaintsTheWholeWindowAtOnce) {
    ProbeProcedure proc;
    TestHost host(proc, Resources{}, 40, 30);
    ASSERT_TRUE(host.create());
    EXPECT_TRUE(host.isOpen());
    ASSERT_EQ(proc.paintedRegions.size(), 1u);
    EXPECT_EQ(proc.paintedRegions[0].bounds(), (Rect{0, 0, 40, 30}));
    EXPECT_EQ(testing::pixelsOfColor(host.surface(), kInk).size(), 40u * 30u);
    EXPECT_TRUE(host.updateRegion().isEmpty());
}

// A failed creation still destroys the window; nothing is shown or painted.
TEST(TestHost, FailedCreationRunsDestructionAndNeverOpens) {
    ProbeProcedure proc;
    proc.create = [](Window& w) {
        w.messageBox("No Bitmap <ButtonExit>", "Fatal Error", MbOk);
        return false;
    };
    TestHost host(proc, Resources{}, 40, 30);
    EXPECT_FALSE(host.create());
    EXPECT_FALSE(host.isOpen());
    EXPECT_EQ(proc.destroys, 1);
    EXPECT_TRUE(proc.paintedRegions.empty());
    EXPECT_EQ(host.messageBoxes(), (std::vector<MessageBoxRecord>{{"No Bitmap <ButtonExit>", "Fatal Error", MbOk}}));
    // After the failed creation, none of these calls may reach a handler, so paintedRegions must
    // stay empty.
    host.sendCommand(5);
    host.invalidateAll(true);
    host.paint();
    EXPECT_TRUE(proc.paintedRegions.empty());
}

// Invalidated rectangles gather into one update region; the paint draws only
// inside it and the rest of the backing surface keeps the earlier picture.
TEST(TestHost, PaintIsClippedToTheInvalidatedRectanglesAndTheSurfacePersists) {
    ProbeProcedure proc;
    TestHost host(proc, Resources{}, 40, 30);
    host.create();
    proc.ink = rgb(200, 0, 0);
    host.invalidateRect(Rect{2, 3, 6, 5}, false);
    host.invalidateRect(Rect{30, 20, 60, 60}, false); // cut to the client area
    host.paint();
    ASSERT_EQ(proc.paintedRegions.size(), 2u);
    // Index 1 because index 0 is the full-window paint made by create().
    const Region& region = proc.paintedRegions[1];
    // Pixels inside the region take the new red ink, and every pixel outside it must still hold
    // creation's kInk, which shows the surface persists between paints.
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 40; ++x)
            ASSERT_EQ(host.surface().pixel(x, y), region.contains(x, y) ? rgb(200, 0, 0) : kInk) << x << "," << y;
    // The 4 x 2 pixels of the first rectangle, plus the second rectangle {30,20,60,60} clipped to
    // 40 x 30, which leaves 10 x 10.
    EXPECT_EQ(testing::pixelsOfColor(host.surface(), rgb(200, 0, 0)).size(), 4u * 2u + 10u * 10u);
    // The update region was emptied by the previous paint, so onPaint is not called again.
    host.paint(); // nothing left to paint
    EXPECT_EQ(proc.paintedRegions.size(), 2u);
}

TEST(TestHost, EraseWhitensTheWholeUpdateRegionBeforeThePaint) {
    // The erase flag on one invalidation whitens the whole gathered region: 5 x 5 + 2 x 2 = 29
    // pixels. Without the flag there are no white pixels, because creation painted everything in
    // kInk.
    for (bool erase : {false, true}) {
        ProbeProcedure proc;
        TestHost host(proc, Resources{}, 20, 20);
        host.create();
        proc.ink = kWhite; // the procedure paints nothing now
        host.invalidateRect(Rect{0, 0, 5, 5}, false);
        host.invalidateRect(Rect{10, 10, 12, 12}, erase);
        // Only the second invalidation carries the flag, so erasePending follows that one request.
        EXPECT_EQ(host.erasePending(), erase);
        host.paint();
        EXPECT_EQ(testing::pixelsOfColor(host.surface(), kWhite).size(), erase ? 25u + 4u : 0u) << erase;
    }
}

TEST(TestHost, InvalidationDuringAPaintWaitsForTheNextOne) {
    ProbeProcedure proc;
    // During creation's paint this invalidation must stay pending rather than be lost or painted
    // in the same pass.
    proc.duringPaint = [](Window& w) { w.invalidateRect(Rect{1, 1, 2, 2}, false); };
    TestHost host(proc, Resources{}, 20, 20);
    host.create();
    EXPECT_EQ(host.updateRegion().bounds(), (Rect{1, 1, 2, 2}));
    proc.duringPaint = [](Window&) {};
    host.paint();
    // The next paint covers exactly the rectangle added during the previous one.
    EXPECT_EQ(proc.paintedRegions.back().bounds(), (Rect{1, 1, 2, 2}));
    EXPECT_TRUE(host.updateRegion().isEmpty());
}

// A sent command runs to completion before sendCommand returns, and commands sent from inside a
// handler nest in the same way.
TEST(TestHost, SentCommandsRunAtOnceAndNest) {
    ProbeProcedure proc;
    std::vector<std::string> order;
    proc.command = [&](Window& w, int id, int code) {
        order.push_back("begin " + std::to_string(id) + "/" + std::to_string(code));
        // The nested send passes no code, so the handler sees 0, which shows up as "begin 205/0".
        if (id == 218) w.sendCommand(205);
        if (id == 205) w.invalidateRect(Rect{0, 0, 3, 3}, true);
        order.push_back("end " + std::to_string(id));
    };
    TestHost host(proc, Resources{}, 20, 20);
    host.create();
    // Drops the events logged by creation, so the log starts at this send.
    host.clearEvents();
    host.sendCommand(218, 7);
    order.push_back("after send");
    EXPECT_EQ(order, (std::vector<std::string>{"begin 218/7", "begin 205/0", "end 205", "end 218", "after send"}));
    const auto& e = host.events();
    // Depth counts nesting: the host's send is at 0, the nested command at 1, and the invalidation
    // made inside it at 2.
    ASSERT_EQ(e.size(), 3u);
    EXPECT_EQ(e[0].kind, HostEvent::Kind::Command);
    EXPECT_EQ(e[0].depth, 0);
    EXPECT_EQ(e[1].kind, HostEvent::Kind::Command);
    EXPECT_EQ(e[1].id, 205);
    EXPECT_EQ(e[1].depth, 1);
    EXPECT_EQ(e[2].kind, HostEvent::Kind::Invalidate);
    EXPECT_EQ(e[2].rect, (Rect{0, 0, 3, 3}));
    EXPECT_TRUE(e[2].erase);
    EXPECT_EQ(e[2].depth, 2);
}

TEST(TestHost, MessageBoxesAreRecordedAndAnsweredFromTheQueue) {
    ProbeProcedure proc;
    TestHost host(proc, Resources{}, 10, 10);
    // Answers are taken from the front of the queue; once it is empty, each box returns its first
    // button, so YesNoCancel gives IdYes and OkCancel gives IdOk.
    host.messageBoxAnswers = {IdNo};
    EXPECT_EQ(host.messageBox("a", "A", MbYesNo | MbIconQuestion), IdNo);
    EXPECT_EQ(host.messageBox("b", "", MbYesNoCancel), IdYes); // queue empty: the first button
    EXPECT_EQ(host.messageBox("c", "C", MbOkCancel | MbIconWarning), IdOk);
    EXPECT_EQ(host.messageBoxes(), (std::vector<MessageBoxRecord>{{"a", "A", MbYesNo | MbIconQuestion},
                                                                  {"b", "", MbYesNoCancel},
                                                                  {"c", "C", MbOkCancel | MbIconWarning}}));
}

TEST(TestHost, DialogsRunFromTheirTemplatesWithTheQueuedScripts) {
    DialogTemplate t;
    t.id = 31;
    t.controls = {{ControlKind::DefaultPushButton, kIdOkButton, "OK", {}, CsNone},
                  {ControlKind::Edit, 1000, "", {}, CsNone}};
    Resources resources;
    resources.dialogs.push_back(t);
    // The edit is seeded with "1200" when the dialog starts, and its text is read on OK. Both OK
    // and Cancel end the dialog with 1.
    struct Reader : DialogProcedure {
        std::string read;
        bool onInitDialog(DialogContext& d) override {
            d.setItemText(1000, "1200");
            return true;
        }
        bool onCommand(DialogContext& d, int id, int) override {
            if (id == kIdOkButton) read = d.itemText(1000);
            if (id == kIdOkButton || id == kIdCancelButton) d.endDialog(1);
            return true;
        }
    } reader;
    ProbeProcedure proc;
    TestHost host(proc, resources, 10, 10);
    // The script types "35abc" into control 1000 and presses OK; the text comes back unchecked.
    host.dialogScripts.push_back(DialogScript().type(1000, "35abc").ok());
    EXPECT_EQ(host.dialogBox(31, reader), 1);
    EXPECT_EQ(reader.read, "35abc");
    // With no script left the host sends Escape, which arrives as Cancel and still ends the dialog
    // with 1.
    EXPECT_EQ(host.dialogBox(31, reader), 1);  // no script left: Escape
    // A missing template returns -1 and leaves no dialog record, so only two are counted below.
    EXPECT_EQ(host.dialogBox(32, reader), -1); // no such template
    ASSERT_EQ(host.dialogs().size(), 2u);
    // The opened snapshot is taken after onInitDialog; the second dialog closes with "1200"
    // because nothing was typed into it.
    EXPECT_EQ(host.dialogs()[0].opened.at(1000).text, "1200");
    EXPECT_EQ(host.dialogs()[1].closed.at(1000).text, "1200");
}

TEST(TestHost, ADialogsMessageBoxIsRecordedWithTheDialogAndAnsweredByTheScript) {
    DialogTemplate t;
    t.id = 31;
    t.controls = {{ControlKind::DefaultPushButton, kIdOkButton, "OK", {}, CsNone}};
    Resources resources;
    resources.dialogs.push_back(t);
    // OK asks first; the dialog ends only when the user answers Yes.
    struct Asker : DialogProcedure {
        bool onInitDialog(DialogContext&) override { return true; }
        bool onCommand(DialogContext& d, int id, int) override {
            if (id == kIdOkButton && d.messageBox("Sure?", "Ask", MbYesNo) == IdYes) d.endDialog(1);
            if (id == kIdCancelButton) d.endDialog(0);
            return true;
        }
    } asker;
    ProbeProcedure proc;
    TestHost host(proc, resources, 10, 10);
    // The first OK receives IdNo and the dialog stays open; the script's second OK receives IdYes
    // and the dialog ends with 1.
    host.messageBoxAnswers = {IdNo, IdYes};
    host.dialogScripts.push_back(DialogScript().ok().ok());
    EXPECT_EQ(host.dialogBox(31, asker), 1);
    const std::vector<MessageBoxRecord> twice(2, MessageBoxRecord{"Sure?", "Ask", MbYesNo});
    // Each box is recorded twice over: in the dialog's own record and in the host's overall list.
    EXPECT_EQ(host.dialogs().at(0).messageBoxes, twice);
    EXPECT_EQ(host.messageBoxes(), twice);
}

TEST(TestHost, SaveFileDialogAnswersTheQueuedNameWithItsDefaultExtension) {
    ProbeProcedure proc;
    TestHost host(proc, Resources{}, 10, 10);
    const SaveFileRequest request{{{"Bitmap Files (*.bmp)", "*.bmp"}}, "Snapshot File Name", "bmp", true};
    // "shot" gains ".bmp", the name that already has an extension is left as typed, and nullopt
    // means cancel. All four calls are recorded, including the one made when the queue is empty.
    host.saveFileAnswers = {"shot", "dir.d/picture.PCX", std::nullopt};
    EXPECT_EQ(host.saveFileDialog(request), "shot.bmp");
    EXPECT_EQ(host.saveFileDialog(request), "dir.d/picture.PCX");
    EXPECT_EQ(host.saveFileDialog(request), std::nullopt);
    EXPECT_EQ(host.saveFileDialog(request), std::nullopt); // queue empty: cancel
    EXPECT_EQ(host.saveFileRequests(), std::vector<SaveFileRequest>(4, request));
}

TEST(TestHost, DefaultExtensionJoinsOnlyANameWithoutOne) {
    struct Case {
        const char* typed;
        const char* ext;
        const char* name;
    };
    // A dot in a directory name does not count ("x.y/a" still gains .bmp), a file name beginning
    // with a dot counts as having one, and an empty extension leaves the name unchanged.
    const Case cases[] = {{"a", "bmp", "a.bmp"},
                          {"a.pcx", "bmp", "a.pcx"},
                          {"x.y/a", "bmp", "x.y/a.bmp"},
                          {"/tmp/.b", "bmp", "/tmp/.b"},
                          {"a", "", "a"}};
    for (const Case& k : cases) EXPECT_EQ(withDefaultExtension(k.typed, k.ext), k.name) << k.typed;
}

// A cursor the procedure sets lasts until the next move, which brings the
// arrow back first, unless the mouse is captured.
TEST(TestHost, CursorReturnsToTheArrowOnTheNextMoveUnlessCaptured) {
    ProbeProcedure proc;
    bool setOnMove = false;
    proc.move = [&](Window& w, int, int) {
        if (setOnMove) w.setCursor(Cursor::SizeNWSE);
    };
    TestHost host(proc, Resources{}, 50, 50);
    host.create();
    // setCursor returns the cursor it replaces, which starts as Arrow.
    EXPECT_EQ(host.setCursor(Cursor::SizeNS), Cursor::Arrow);
    // The move puts the arrow back before the handler runs, so SizeNS set earlier is gone.
    host.mouseMove(5, 5);
    EXPECT_EQ(host.cursor(), Cursor::Arrow);
    setOnMove = true;
    host.mouseMove(6, 6);
    EXPECT_EQ(host.cursor(), Cursor::SizeNWSE);
    setOnMove = false;
    // While captured, a move does not reset the cursor, so SizeNWSE stays even though the handler
    // sets nothing.
    host.setCapture();
    host.mouseMove(7, 7);
    EXPECT_EQ(host.cursor(), Cursor::SizeNWSE);
    EXPECT_TRUE(host.hasCapture());
    host.releaseCapture();
    host.mouseMove(8, 8);
    EXPECT_EQ(host.cursor(), Cursor::Arrow);
}

TEST(TestHost, MouseOutsideTheClientAreaArrivesOnlyWhileCaptured) {
    ProbeProcedure proc;
    std::vector<Point> seen;
    proc.move = [&](Window&, int x, int y) { seen.push_back({x, y}); };
    TestHost host(proc, Resources{}, 50, 50);
    host.create();
    // (-3, 10) lies outside the 50 x 50 area and is dropped; (49, 49) is the last pixel inside and
    // arrives; under capture even (-3, 70) is delivered.
    host.mouseMove(-3, 10);
    host.mouseMove(49, 49);
    host.setCapture();
    host.mouseMove(-3, 70);
    EXPECT_EQ(seen, (std::vector<Point>{{49, 49}, {-3, 70}}));
}

TEST(TestHost, CloseDestroysOnceAndEndsEveryEvent) {
    ProbeProcedure proc;
    int commands = 0;
    proc.command = [&](Window& w, int, int) {
        ++commands;
        w.close();
    };
    TestHost host(proc, Resources{}, 10, 10);
    host.create();
    // The first command closes the window, so the second send and the later host.close() reach no
    // handler and cause no second destroy.
    host.sendCommand(204);
    host.sendCommand(204);
    host.close();
    EXPECT_FALSE(host.isOpen());
    EXPECT_EQ(commands, 1);
    EXPECT_EQ(proc.destroys, 1);
}

TEST(TestHost, ResizeRepaintsTheWholeNewClientArea) {
    ProbeProcedure proc;
    TestHost host(proc, Resources{}, 10, 10);
    host.create();
    // The whole new area is invalidated with erase, and the paint fills all 30 x 20 = 600 pixels.
    host.resize(30, 20);
    EXPECT_EQ(host.clientRect(), (Rect{0, 0, 30, 20}));
    EXPECT_TRUE(host.erasePending());
    host.paint();
    EXPECT_EQ(proc.paintedRegions.back().bounds(), (Rect{0, 0, 30, 20}));
    EXPECT_EQ(testing::pixelsOfColor(host.surface(), kInk).size(), 600u);
}

TEST(TestHost, MenuChecksAndEditControlAreKept) {
    ProbeProcedure proc;
    TestHost host(proc, Resources{}, 10, 10);
    host.checkMenuItem(40028, true);
    host.checkMenuItem(40005, true);
    host.checkMenuItem(40005, false);
    host.enableMenuItem(40006, false);
    EXPECT_TRUE(host.isMenuItemChecked(40028));
    EXPECT_FALSE(host.isMenuItemChecked(40005));
    // An id never touched reads as unchecked; 40005 was never disabled and reads as enabled.
    EXPECT_FALSE(host.isMenuItemChecked(1));
    EXPECT_FALSE(host.isMenuItemEnabled(40006));
    EXPECT_TRUE(host.isMenuItemEnabled(40005));

    // Before createEditControl, a move changes nothing; once created, the control stays hidden
    // until a move gives it a placement.
    host.moveEditControl(Rect{1, 1, 5, 5}, true); // none made yet: nothing happens
    EXPECT_FALSE(host.editControl().exists);
    host.createEditControl(225, "Tmin Text");
    EXPECT_FALSE(host.editControl().isVisible());
    host.moveEditControl(Rect{1, 1, 5, 5}, true);
    EXPECT_TRUE(host.editControl().isVisible());
    host.setEditControlText("40");
    EXPECT_EQ(host.editControlText(), "40");
}

// Like the real host's, a move repaints the client area under the place the
// control leaves and the one it takes; a move to where it stands does nothing.
TEST(TestHost, MovingTheEditControlRepaintsWhereItWasAndIsUnlessItStays) {
    ProbeProcedure proc;
    TestHost host(proc, Resources{}, 100, 100);
    ASSERT_TRUE(host.create());
    host.createEditControl(225, "Tmin Text");
    const Rect first{10, 10, 40, 26}, second{50, 60, 80, 76};
    struct Step {
        Rect placement;
        bool repaint;
        std::vector<Rect> invalidated;
    };
    // Traced in order: placing at first repaints first; a repeat changes nothing; moving to second
    // repaints both; hiding with repaint false repaints nothing; hiding again changes nothing;
    // showing at first repaints first; hiding with repaint repaints first.
    const Step steps[] = {
        {first, true, {first}}, {first, true, {}},      {second, true, {first, second}}, {Rect{}, false, {}},
        {Rect{}, true, {}},     {first, true, {first}}, {Rect{}, true, {first}},
    };
    for (const Step& step : steps) {
        // Painting and clearing before each step leaves only that step's own events in the log.
        host.paint();
        host.clearEvents();
        host.moveEditControl(step.placement, step.repaint);
        EXPECT_EQ(host.editControl().placement, step.placement);
        std::vector<Rect> invalidated;
        for (const HostEvent& e : host.events()) {
            if (e.kind == HostEvent::Kind::Invalidate) {
                EXPECT_TRUE(e.erase);
                invalidated.push_back(e.rect);
            }
        }
        EXPECT_EQ(invalidated, step.invalidated) << step.placement;
        ASSERT_FALSE(host.events().empty());
        // A MoveEdit event is logged first on every step, including steps that invalidate nothing.
        EXPECT_EQ(host.events().front().kind, HostEvent::Kind::MoveEdit);
        EXPECT_EQ(host.events().front().rect, step.placement);
    }
}

} // namespace
} // namespace halvern::platform
