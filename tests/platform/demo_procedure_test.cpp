/*
 * Runs DemoProcedure through the scripted TestHost, one test per platform service. Each fixture
 * builds the demo resources, a demo reading them and a 400 by 200 host. A test calls host.create()
 * first, then queues dialog scripts, message-box answers or file names, sends commands or input
 * events, and checks the host's surface and records together with the demo's public fields.
 */
#include <gtest/gtest.h>

#include "platform/testing/test_host.h"
#include "resources/dialog_ids.h"
#include "tests/platform/demo_procedure.h"
#include "tests/platform/surface_probe.h"

namespace halvern::testing {
namespace {

using namespace platform;
using namespace dialog_ids::show_stat;
using Demo = DemoProcedure;

// The demonstration window run through the scripted host: every service once.
class DemoThroughTestHost : public ::testing::Test {
protected:
    Resources resources = demoResources();
    // Members are built in declaration order, and demo keeps a reference to resources, so
    // resources must come first.
    Demo demo{resources};
    TestHost host{demo, resources, 400, 200};
};

TEST_F(DemoThroughTestHost, StartsWithItsPictureMenuCheckAndHiddenEdit) {
    ASSERT_TRUE(host.create());
    EXPECT_EQ(demo.paints, 1);
    // The value comes from the test host's text metrics through the demo's
    // height-plus-leading-less-one formula.
    EXPECT_EQ(demo.lineHeight, 15);
    const Surface& s = host.surface();
    EXPECT_EQ(s.pixel(10, 10), demo.cornerColour);
    EXPECT_EQ(s.pixel(60, 10), kBlack);              // frame corner
    EXPECT_EQ(s.pixel(61, 80), rgb(235, 240, 225));  // pale inside
    EXPECT_EQ(s.pixel(60, 100), rgb(125, 125, 125)); // the diagonal starts...
    EXPECT_EQ(s.pixel(180, 130), kWhite);            // ...and leaves out its end
    EXPECT_EQ(s.pixel(60, 140), kBlack);             // dotted line
    // Dots sit at every second x from 60, so 61 is a gap.
    EXPECT_EQ(s.pixel(61, 140), kWhite);
    EXPECT_EQ(s.pixel(Demo::kFaceX + 5, Demo::kFaceY), rgb(255, 0, 0)); // the bitmap copied in
    EXPECT_TRUE(host.isMenuItemChecked(Demo::kCheckedMenuItem));
    EXPECT_TRUE(host.editControl().exists);
    EXPECT_FALSE(host.editControl().isVisible());
    EXPECT_EQ(host.editControlText(), "Demo Text");
}

TEST_F(DemoThroughTestHost, MissingBitmapStopsCreationWithOneMessage) {
    Resources missing = demoResources();
    missing.removeBitmap(Demo::kBitmapName);
    // A second demo and host built over the reduced resources; the fixture's own host is never
    // created in this test.
    Demo failing{missing};
    TestHost failed{failing, missing, 400, 200};
    EXPECT_FALSE(failed.create());
    EXPECT_EQ(failed.messageBoxes(), (std::vector<MessageBoxRecord>{{"No Bitmap <DemoFace>", "Fatal Error", MbOk}}));
    // onDestroy still runs after the failed onCreate, and the demo records it.
    EXPECT_EQ(failing.trace, (std::vector<std::string>{"create", "destroy"}));
    EXPECT_TRUE(failing.destroyed);
    EXPECT_EQ(failing.paints, 0);
}

TEST_F(DemoThroughTestHost, RecolouringRepaintsOnlyTheInvalidatedPart) {
    host.create();
    host.sendCommand(Demo::kRecolour);
    // The command only invalidates; this paint applies the new colour to the invalidated part.
    host.paint();
    EXPECT_EQ(host.surface().pixel(10, 10), rgb(255, 0, 0));
    EXPECT_EQ(host.surface().pixel(10, 30), rgb(0, 0, 255)); // outside the update region: the old picture
}

TEST_F(DemoThroughTestHost, NestedCommandsFinishBeforeTheSenderGoesOn) {
    host.create();
    host.sendCommand(Demo::kOuterCommand);
    EXPECT_EQ(demo.trace, (std::vector<std::string>{"create", "command 1002", "command 1003", "outer done"}));
}

TEST_F(DemoThroughTestHost, DialogShowsItsSettingsAndReturnsWhatTheUserChose) {
    host.create();
    host.dialogScripts.push_back(
        DialogScript().click(kIdComponentwise).click(kIdDetection).type(kIdUpperBound, "0.5").ok());
    host.sendCommand(Demo::kOpenDialog);
    EXPECT_EQ(demo.dialogResult, 1);
    EXPECT_EQ(demo.dialogBound, "0.5");
    EXPECT_EQ(demo.dialogViewCase, 1);
    ASSERT_EQ(host.dialogs().size(), 1u);
    const DialogRecord& r = host.dialogs()[0];
    EXPECT_EQ(r.templateId, Demo::kDialogId);
    // opened holds the controls as onInitDialog left them, and closed holds them as they were when
    // OK ended the dialog.
    EXPECT_EQ(r.opened.at(kIdUpperBound).text, "0.25");
    EXPECT_EQ(r.opened.at(kIdSummary).checked, BstChecked);
    EXPECT_EQ(r.opened.at(kIdFixedBound).checked, BstChecked);
    // Two radio groups: the view-case click leaves the handling-case group alone.
    EXPECT_EQ(r.closed.at(kIdDetection).checked, BstChecked);
    EXPECT_EQ(r.closed.at(kIdRestoring).checked, BstUnchecked);
    EXPECT_EQ(r.closed.at(kIdComponentwise).checked, BstChecked);
    EXPECT_EQ(r.closed.at(kIdSummary).checked, BstUnchecked);

    // With Cancel the demo writes nothing, so dialogBound keeps "0.5" and only dialogResult
    // changes to 0.
    host.dialogScripts.push_back(DialogScript().cancel());
    host.sendCommand(Demo::kOpenDialog);
    EXPECT_EQ(demo.dialogResult, 0);
}

TEST_F(DemoThroughTestHost, SnapshotCopiesTheClientAreaAndAsksForAName) {
    host.create();
    host.saveFileAnswers.push_back("picture");
    host.sendCommand(Demo::kSaveSnapshot);
    EXPECT_EQ(demo.savedName, "picture.bmp");
    // The demo copies the client area of the host surface, so both counts of non-white pixels
    // agree.
    EXPECT_EQ(demo.snapshotInkPixels, pixelsOtherThan(host.surface(), kWhite).size());
    ASSERT_EQ(host.saveFileRequests().size(), 1u);
    const SaveFileRequest& q = host.saveFileRequests()[0];
    EXPECT_EQ(q.title, "Snapshot File Name");
    EXPECT_EQ(q.filters[1], (FileFilter{"PCX Files (*.pcx)", "*.pcx"}));
    EXPECT_TRUE(q.overwritePrompt);
}

TEST_F(DemoThroughTestHost, QuestionIsAnsweredFromTheScript) {
    host.create();
    // Queued answers are used by the next message box in order.
    host.messageBoxAnswers.push_back(IdNo);
    host.sendCommand(Demo::kAsk);
    EXPECT_EQ(demo.answer, IdNo);
    EXPECT_EQ(host.messageBoxes().back(),
              (MessageBoxRecord{"Demo question?", " About Halvern ", MbYesNo | MbIconQuestion}));
}

TEST_F(DemoThroughTestHost, HoveringTheEllipseCapturesAndShowsTheSizingCursor) {
    host.create();
    // 210,60 lies inside kHotBox, which runs from 200,40 to 260,80.
    host.mouseMove(210, 60);
    EXPECT_EQ(host.cursor(), Cursor::SizeNS);
    EXPECT_TRUE(host.hasCapture());
    host.mouseMove(220, 61); // still over it: captured, so the cursor stays
    EXPECT_EQ(host.cursor(), Cursor::SizeNS);
    host.mouseMove(500, 500); // off the window, but captured: the demo hears it and lets go
    EXPECT_FALSE(host.hasCapture());
    // Arrow was the cursor saved on entry and is now put back.
    EXPECT_EQ(host.cursor(), Cursor::Arrow);
}

TEST_F(DemoThroughTestHost, PressReleaseAndKeyReachTheDemo) {
    host.create();
    host.lButtonDown(100, 120);
    EXPECT_EQ(demo.pressedAt, (Point{100, 120}));
    // A 5 by 5 box around the press, with right and bottom exclusive.
    EXPECT_EQ(host.updateRegion().bounds(), (Rect{98, 118, 103, 123}));
    host.lButtonUp(101, 121);
    EXPECT_EQ(demo.releasedAt, (Point{101, 121}));
    // Key code 1 passes the demo's check for codes of 1 or less.
    host.keyDown(1);
    EXPECT_EQ(host.updateRegion().bounds(), host.clientRect());
    EXPECT_TRUE(host.erasePending());
}

TEST_F(DemoThroughTestHost, EditControlShowsAndReportsWhatIsTyped) {
    host.create();
    host.typeInEditControl("35"); // hidden: nobody can type into it
    EXPECT_EQ(demo.editText, "");
    host.sendCommand(Demo::kShowEdit);
    // kShowEdit both places the control and makes typing reach it.
    EXPECT_EQ(host.editControl().placement, Demo::kEditPlace);
    host.typeInEditControl("35abc");
    EXPECT_EQ(demo.editText, "35abc");
}

TEST_F(DemoThroughTestHost, CloseCommandDestroysTheWindow) {
    host.create();
    // Closing runs onDestroy, so "destroy" is the last trace entry.
    host.sendCommand(Demo::kClose);
    EXPECT_FALSE(host.isOpen());
    EXPECT_TRUE(demo.destroyed);
    EXPECT_EQ(demo.trace.back(), "destroy");
}

} // namespace
} // namespace halvern::testing
