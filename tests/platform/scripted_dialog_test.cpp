/*
 * Tests ScriptedDialog, which runs a DialogProcedure against a DialogTemplate and a DialogScript
 * and returns a DialogRecord. The record holds the control states at opening and at closing, the
 * result, and whether the host had to end the dialog. One small template with two radio groups, a
 * check box, two edits and static texts is shared. RecordingProcedure logs every (id, code)
 * command and ends on OK or Cancel. Table-driven cases cover radio exclusion, check toggling,
 * typing, disabled controls, a script after the end, and Escape; further tests cover initial
 * states, forced ending, id access and the UnknownControl messages.
 */
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/testing/scripted_dialog.h"

namespace halvern::platform {
namespace {

// Ids of the small dialog below: two radio groups, a check box, two edits
// (one disabled), a static text with an id and one without.
enum : int {
    // The ids only name controls; the two radio groups come from the template, where each GroupBox
    // flagged CsGroup starts a group.
    kRadioA1 = 10,
    kRadioA2 = 11,
    kRadioB1 = 20,
    kRadioB2 = 21,
    kCheck = 30,
    kEdit = 40,
    kLocked = 41,
    kLabel = 50
};

DialogTemplate smallDialog() {
    DialogTemplate t;
    // The id 77 appears at the head of every UnknownControl message below.
    t.id = 77;
    t.caption = "Small";
    // Each entry gives kind, id, text, an empty fourth field and style flags; order counts, since
    // a radio button belongs to the group opened before it.
    t.controls = {
        {ControlKind::DefaultPushButton, kIdOkButton, "OK", {}, CsTabStop},
        {ControlKind::PushButton, kIdCancelButton, "Cancel", {}, CsTabStop},
        {ControlKind::GroupBox, kNoControlId, " First ", {}, CsGroup},
        {ControlKind::AutoRadioButton, kRadioA1, "a1", {}, CsNone},
        {ControlKind::AutoRadioButton, kRadioA2, "a2", {}, CsNone},
        {ControlKind::GroupBox, kNoControlId, " Second ", {}, CsGroup},
        {ControlKind::AutoRadioButton, kRadioB1, "b1", {}, CsNone},
        {ControlKind::AutoRadioButton, kRadioB2, "b2", {}, CsNone},
        {ControlKind::AutoCheckBox, kCheck, "check", {}, CsGroup},
        {ControlKind::Edit, kEdit, "", {}, CsBorder},
        {ControlKind::StaticLeft, kLabel, "label", {}, CsDisabled},
        {ControlKind::Edit, kLocked, "7", {}, CsDisabled},
        {ControlKind::StaticRight, kNoControlId, "right", {}, CsNone},
    };
    return t;
}

// Records every command; ends the dialog on OK (result 1) and Cancel (result 0)
// unless told to ignore them.
class RecordingProcedure : public DialogProcedure {
public:
    // By default init does nothing; tests replace it to work on the context during onInitDialog.
    std::function<void(DialogContext&)> init = [](DialogContext&) {};
    // Switching this off lets the host-ending test see a procedure that ignores OK and Cancel.
    bool endOnButtons = true;
    std::vector<std::pair<int, int>> commands;

    bool onInitDialog(DialogContext& dialog) override {
        init(dialog);
        return true;
    }
    bool onCommand(DialogContext& dialog, int id, int code) override {
        commands.emplace_back(id, code);
        if (endOnButtons && (id == kIdOkButton || id == kIdCancelButton)) dialog.endDialog(id == kIdOkButton ? 1 : 0);
        // true is returned for every command, handled or not.
        return true;
    }
};

TEST(ScriptedDialog, ControlsStartFromTheTemplate) {
    RecordingProcedure proc;
    // An OK-only script records the opening states and ends with result 1.
    const DialogRecord r = ScriptedDialog(smallDialog()).run(proc, DialogScript().ok());
    EXPECT_EQ(r.templateId, 77);
    std::set<int> ids; // the id-less frames and texts are not addressable
    for (const auto& entry : r.opened) ids.insert(entry.first);
    EXPECT_EQ(ids, (std::set<int>{kIdOkButton, kIdCancelButton, kRadioA1, kRadioA2, kRadioB1, kRadioB2, kCheck, kEdit,
                                  kLocked, kLabel}));
    // ControlState is text, check and enabled; CsDisabled gives false, so the locked edit and the
    // label are disabled.
    EXPECT_EQ(r.opened.at(kLocked), (ControlState{"7", BstUnchecked, false}));
    EXPECT_EQ(r.opened.at(kLabel), (ControlState{"label", BstUnchecked, false}));
    EXPECT_EQ(r.opened.at(kRadioA1), (ControlState{"a1", BstUnchecked, true}));
    EXPECT_EQ(r.result, 1);
    // The procedure ended the dialog itself, so the host did not step in.
    EXPECT_FALSE(r.endedByHost);
}

// What a script does to the controls and which commands reach the procedure.
TEST(ScriptedDialog, ScriptPlaysTheUserAgainstTheControls) {
    // A case pairs a script with the commands it should deliver, the controls checked at the end
    // and the final text of kEdit.
    struct Case {
        const char* name;
        DialogScript script;
        std::vector<std::pair<int, int>> commands;
        std::set<int> checked; // every checked control at the end
        std::string editText;
    };
    const Case cases[] = {
        {"radio buttons exclude each other within their group only",
         DialogScript().click(kRadioB2).click(kRadioA1).click(kRadioA2).ok(),
         {{kRadioB2, kBnClicked}, {kRadioA1, kBnClicked}, {kRadioA2, kBnClicked}, {kIdOkButton, kBnClicked}},
         {kRadioA2, kRadioB2},
         ""},
        {"a check box toggles on every click",
         DialogScript().click(kCheck).click(kCheck).click(kCheck).cancel(),
         {{kCheck, kBnClicked}, {kCheck, kBnClicked}, {kCheck, kBnClicked}, {kIdCancelButton, kBnClicked}},
         {kCheck},
         ""},
        {"typing sets the text and notifies a change",
         DialogScript().type(kEdit, "0.5").ok(),
         {{kEdit, kEnChange}, {kIdOkButton, kBnClicked}},
         {},
         "0.5"},
        {"disabled controls and static texts do not respond",
         DialogScript().type(kLocked, "99").click(kLabel).ok(),
         {{kIdOkButton, kBnClicked}},
         {},
         ""},
        {"nothing is played after the dialog ends",
         DialogScript().ok().click(kCheck).type(kEdit, "1"),
         {{kIdOkButton, kBnClicked}},
         {},
         ""},
        {"an unfinished script ends with Escape",
         DialogScript().click(kRadioB1),
         {{kRadioB1, kBnClicked}, {kIdCancelButton, kBnClicked}},
         {kRadioB1},
         ""},
    };
    // SCOPED_TRACE puts the case name into any failure inside this iteration.
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        RecordingProcedure proc;
        const DialogRecord r = ScriptedDialog(smallDialog()).run(proc, k.script);
        EXPECT_EQ(proc.commands, k.commands);
        std::set<int> checked;
        for (const auto& [id, state] : r.closed)
            if (state.checked == BstChecked) checked.insert(id);
        EXPECT_EQ(checked, k.checked);
        EXPECT_EQ(r.closed.at(kEdit).text, k.editText);
        // The disabled edit keeps its template text "7" in every case, including the one that
        // types into it.
        EXPECT_EQ(r.closed.at(kLocked).text, "7");
    }
}

TEST(ScriptedDialog, ProcedureThatNeverEndsIsEndedByTheHost) {
    RecordingProcedure proc;
    // OK reaches the procedure but is ignored; the host then plays Cancel, and when that is
    // ignored too it ends the dialog with 0.
    proc.endOnButtons = false;
    const DialogRecord r = ScriptedDialog(smallDialog()).run(proc, DialogScript().ok());
    EXPECT_TRUE(r.endedByHost);
    EXPECT_EQ(r.result, 0);
    EXPECT_EQ(proc.commands.back(), (std::pair<int, int>{kIdCancelButton, kBnClicked}));
}

TEST(ScriptedDialog, ContextReadsAndWritesControlsById) {
    RecordingProcedure proc;
    // init runs in onInitDialog before any script step, and its endDialog(5) ends the dialog
    // before the empty script could play anything, so no command arrives.
    proc.init = [](DialogContext& d) {
        d.setItemText(kEdit, "1200");
        d.setItemText(kLabel, "Number of Pulses in Series (from 6 to 30)");
        d.checkButton(kCheck, BstChecked);
        // Checks kRadioB1 and clears the others from kRadioA1 to kRadioB2, across both groups, so
        // A1, A2 and B2 all end unchecked.
        d.checkRadioButton(kRadioA1, kRadioB2, kRadioB1);
        // Enabling kLocked is read back through isItemEnabled just below.
        d.enableItem(kLocked, true);
        EXPECT_EQ(d.itemText(kEdit), "1200");
        EXPECT_TRUE(d.isItemEnabled(kLocked));
        d.endDialog(5);
    };
    const DialogRecord r = ScriptedDialog(smallDialog()).run(proc, DialogScript());
    EXPECT_EQ(r.result, 5);
    EXPECT_TRUE(proc.commands.empty());
    EXPECT_EQ(r.opened.at(kLabel).text, "Number of Pulses in Series (from 6 to 30)");
    EXPECT_EQ(r.opened.at(kCheck).checked, BstChecked);
    EXPECT_EQ(r.opened.at(kRadioB1).checked, BstChecked);
    for (int id : {kRadioA1, kRadioA2, kRadioB2}) EXPECT_EQ(r.opened.at(id).checked, BstUnchecked) << id;
}

// An id the template lacks, from the script or from the procedure, or typing
// into a control that is no edit, throws a message naming the dialog, the id
// and its use, so that the test which ran into it fails there.
TEST(ScriptedDialog, AnIdTheTemplateLacksFailsWithTheDialogTheIdAndItsUse) {
    const auto none = [](DialogContext&) {};
    struct Case {
        DialogScript script;
        std::function<void(DialogContext&)> init;
        std::string message;
    };
    const Case cases[] = {
        {DialogScript().type(999, "7"), none, "dialog 77 has no control 999 (the script types into it)"},
        {DialogScript().click(999), none, "dialog 77 has no control 999 (the script clicks it)"},
        {DialogScript().click(kNoControlId), none, "dialog 77 has no control -1 (the script clicks it)"},
        {DialogScript().type(kLabel, "x"), none, "dialog 77: control 50 is no edit (the script types into it)"},
        {DialogScript().type(kCheck, "x"), none, "dialog 77: control 30 is no edit (the script types into it)"},
        {{}, [](DialogContext& d) { d.itemText(999); }, "dialog 77 has no control 999 (the procedure reads its text)"},
        {{},
         [](DialogContext& d) { d.setItemText(999, "x"); },
         "dialog 77 has no control 999 (the procedure sets its text)"},
        {{},
         [](DialogContext& d) { d.isButtonChecked(999); },
         "dialog 77 has no control 999 (the procedure reads its check)"},
        {{},
         [](DialogContext& d) { d.checkButton(999, BstChecked); },
         "dialog 77 has no control 999 (the procedure checks it)"},
        {{},
         [](DialogContext& d) { d.checkRadioButton(kRadioA1, kRadioB2, 12); },
         "dialog 77 has no control 12 (the procedure checks it among its radio buttons)"},
        {{},
         [](DialogContext& d) { d.enableItem(999, true); },
         "dialog 77 has no control 999 (the procedure enables it)"},
        {{},
         [](DialogContext& d) { d.isItemEnabled(999); },
         "dialog 77 has no control 999 (the procedure asks if it is enabled)"},
    };
    for (const Case& c : cases) {
        RecordingProcedure proc;
        proc.init = c.init;
        std::string thrown;
        // Only UnknownControl is caught; if nothing is thrown, thrown stays empty and the
        // comparison below fails.
        try {
            ScriptedDialog(smallDialog()).run(proc, c.script);
        } catch (const UnknownControl& e) {
            thrown = e.what();
        }
        EXPECT_EQ(thrown, c.message);
    }
}

} // namespace
} // namespace halvern::platform
