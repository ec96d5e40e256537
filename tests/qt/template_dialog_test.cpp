/*
 * Tests how a TemplateDialog turns a dialog template from the program resources into Qt widgets
 * and passes what the user does to a DialogProcedure. ScriptedProcedure is that procedure: an
 * optional hook runs at init, and each command is stored as "id code check" text that the tests
 * compare. The fixture builds a dialog and calls initialise. Tests then click, type or read
 * through the dialog's own accessors. The modal tests call run(), which blocks, so a zero-delay
 * timer acts on the dialog from inside its loop.
 */
#include <gtest/gtest.h>

#include <functional>

#include <QApplication>
#include <QCheckBox>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

#include "platform/qt/qt_window.h"
#include "platform/qt/template_dialog.h"
#include "resources/dialog_ids.h"
#include "resources/program_resources.h"
#include "tests/qt/recording_procedure.h"

namespace halvern {
namespace {

using namespace platform;
using namespace dialog_ids::show_stat;
using namespace dialog_ids::required_etalons;
namespace subset_settings = dialog_ids::subset_settings;

// Records each command with the check state of the control at that moment;
// ends the dialog on OK (result 1) and Cancel (result 2).
class ScriptedProcedure : public DialogProcedure {
public:
    // Runs the test's hook, if one is set; the tests use it to set texts and checks, and then read
    // those values straight after open.
    bool onInitDialog(DialogContext& d) override {
        if (init) init(d);
        return true;
    }
    // Example: a click that clears check box 1032 is stored as "1032 0 0", because the state is
    // read after the change. True is returned for every command.
    bool onCommand(DialogContext& d, int id, int code) override {
        commands.push_back(std::to_string(id) + " " + std::to_string(code) + " " +
                           std::to_string(d.isButtonChecked(id)));
        // The pressed id becomes the dialog's result, so run() returns the id of the button that
        // ended it.
        if (id == kIdOkButton || id == kIdCancelButton) d.endDialog(id);
        return true;
    }
    std::function<void(DialogContext&)> init;
    std::vector<std::string> commands;
};

// Dereferences the lookup unchecked, so callers pass only ids that name a dialog in the resources.
const DialogTemplate& dialogTemplate(int id) { return *programResources().dialog(id); }

class TemplateDialogTest : public ::testing::Test {
protected:
    // The procedure belongs to the fixture, so commands from every dialog opened in one test
    // collect in the same list.
    std::unique_ptr<TemplateDialog> open(int id) {
        auto d = std::make_unique<TemplateDialog>(dialogTemplate(id), procedure, nullptr);
        d->initialise();
        return d;
    }
    // qobject_cast gives null both for a missing id and for a widget of another class, so a
    // non-null result checks the control's kind.
    template <typename W>
    W* widget(TemplateDialog& d, int id) {
        return qobject_cast<W*>(d.control(id));
    }
    ScriptedProcedure procedure;
};

// These kinds show a caption and may be widened to fit it; every other kind must keep its template
// rectangle exactly.
bool showsText(ControlKind kind) {
    return kind == ControlKind::StaticLeft || kind == ControlKind::StaticRight ||
           kind == ControlKind::AutoRadioButton || kind == ControlKind::AutoCheckBox;
}

TEST_F(TemplateDialogTest, BuildsEveryControlOfTheTemplateInDialogUnits) {
    for (int id : {105, 110, 114}) {
        SCOPED_TRACE(id);
        auto d = open(id);
        const auto& t = dialogTemplate(id);
        EXPECT_EQ(d->windowTitle().toStdString(), t.caption);
        QFontMetrics m(d->font());
        // Average letter width, halved with rounding: if the 52 letters measure 312 px, then
        // 312/26 = 12 and (12+1)/2 = 6. A dialog 209 units wide is then 209*6/4 = 313 px; heights
        // use cy/8.
        const int cx = (m.horizontalAdvance("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz") / 26 + 1) / 2;
        const int cy = m.height();
        EXPECT_EQ(d->size(), QSize(t.rect.width * cx / 4, t.rect.height * cy / 8));
        EXPECT_EQ(d->toPixels({13, 37, 65, 10}), QRect(13 * cx / 4, 37 * cy / 8, 65 * cx / 4, 10 * cy / 8));
        // One direct child per template entry, including entries without an id, so no control is
        // dropped or doubled.
        ASSERT_EQ(d->findChildren<QWidget*>(Qt::FindDirectChildrenOnly).size(), t.controls.size());
        for (const auto& c : t.controls) {
            // Entries without an id cannot be looked up through control().
            if (c.id == kNoControlId) continue;
            SCOPED_TRACE(c.id);
            QWidget* w = d->control(c.id);
            ASSERT_NE(w, nullptr);
            EXPECT_EQ(d->itemText(c.id), c.text);
            const QRect place = d->toPixels(c.rect);
            if (!showsText(c.kind)) {
                EXPECT_EQ(w->geometry(), place);
                continue;
            }
            // A text control may grow to show its whole text in our font.
            EXPECT_TRUE(w->geometry().contains(place));
            EXPECT_EQ(w->geometry().top(), place.top());
            EXPECT_EQ(w->geometry().height(), place.height());
            // A widened text control is either wide enough for its size hint or stopped at the
            // dialog's last pixel column.
            EXPECT_TRUE(w->geometry().width() >= w->sizeHint().width() || w->geometry().right() == d->width() - 1);
        }
    }
}

TEST_F(TemplateDialogTest, ControlsHaveTheKindsOfTheirTemplate) {
    auto d = open(114);
    EXPECT_TRUE(widget<QPushButton>(*d, 1)->isDefault());
    EXPECT_FALSE(widget<QPushButton>(*d, 2)->isDefault());
    EXPECT_NE(widget<QRadioButton>(*d, kIdRecognition), nullptr);
    EXPECT_NE(widget<QCheckBox>(*d, kIdBoundsIncl), nullptr);
    EXPECT_NE(widget<QLineEdit>(*d, kIdUpperBound), nullptr);
    // Dialog 114 has three G entries in its template, and each must become a group box.
    EXPECT_EQ(d->findChildren<QGroupBox*>().size(), 3);
}

TEST_F(TemplateDialogTest, StaticTextsKeepTheirAlignmentAndDisabledControlsAreDisabled) {
    auto d = open(110);
    QList<QLabel*> labels = d->findChildren<QLabel*>();
    int right = 0;
    for (QLabel* label : labels)
        if (label->alignment() & Qt::AlignRight) ++right;
    // In dialog 110 the seven labels are the three L entries and the four R entries of its
    // template, and only the R ones are right-aligned.
    EXPECT_EQ(right, 4);
    EXPECT_EQ(labels.size(), 7);

    auto subset = open(111);
    EXPECT_FALSE(subset->isItemEnabled(subset_settings::kIdInitPosition));
    EXPECT_TRUE(subset->isItemEnabled(subset_settings::kIdProceedingComplete));
    // Enabling at run time overrides the disabled flag from the template.
    subset->enableItem(subset_settings::kIdInitPosition, true);
    EXPECT_TRUE(subset->isItemEnabled(subset_settings::kIdInitPosition));
}

TEST_F(TemplateDialogTest, AutomaticRadioButtonsExcludeEachOtherOnlyWithinTheirGroup) {
    // Starts with Restoring checked in one group and Summary checked in the other; these calls
    // record no commands.
    procedure.init = [](DialogContext& d) {
        d.checkRadioButton(kIdRestoring, kIdRecognition, kIdRestoring);
        d.checkRadioButton(kIdComponentwise, kIdSummary, kIdSummary);
    };
    auto d = open(114);
    QTest::mouseClick(widget<QRadioButton>(*d, kIdRecognition), Qt::LeftButton);
    EXPECT_EQ(d->isButtonChecked(kIdRestoring), BstUnchecked);
    EXPECT_EQ(d->isButtonChecked(kIdRecognition), BstChecked);
    EXPECT_EQ(d->isButtonChecked(kIdSummary), BstChecked);
    QTest::mouseClick(widget<QRadioButton>(*d, kIdRecognition), Qt::LeftButton); // a checked one stays checked
    EXPECT_EQ(d->isButtonChecked(kIdRecognition), BstChecked);
    QTest::mouseClick(widget<QRadioButton>(*d, kIdComponentwise), Qt::LeftButton);
    EXPECT_EQ(d->isButtonChecked(kIdSummary), BstUnchecked);
    EXPECT_EQ(d->isButtonChecked(kIdRecognition), BstChecked);
    // Each press arrives as the id with code 0, after the button changed.
    EXPECT_EQ(procedure.commands, (std::vector<std::string>{"1034 0 1", "1034 0 1", "1030 0 1"}));
}

// Each click flips the box and is recorded with its new state: first 0, then 1.
TEST_F(TemplateDialogTest, CheckBoxPressArrivesAfterItsStateChanged) {
    procedure.init = [](DialogContext& d) { d.checkButton(kIdFixedBound, BstChecked); };
    auto d = open(113);
    EXPECT_EQ(d->isButtonChecked(kIdFixedBound), BstChecked);
    QTest::mouseClick(widget<QCheckBox>(*d, kIdFixedBound), Qt::LeftButton);
    QTest::mouseClick(widget<QCheckBox>(*d, kIdFixedBound), Qt::LeftButton);
    EXPECT_EQ(procedure.commands, (std::vector<std::string>{"1032 0 0", "1032 0 1"}));
}

// The text set during init records nothing, while one typed key records exactly one command, with
// code 768.
TEST_F(TemplateDialogTest, TypingIntoAnEditNotifiesButSettingItsTextDoesNot) {
    procedure.init = [](DialogContext& d) { d.setItemText(kIdUpperBound, "0.25"); };
    auto d = open(113);
    EXPECT_EQ(d->itemText(kIdUpperBound), "0.25");
    QTest::keyClicks(widget<QLineEdit>(*d, kIdUpperBound), "7");
    EXPECT_EQ(d->itemText(kIdUpperBound), "0.257");
    EXPECT_EQ(procedure.commands, (std::vector<std::string>{"1033 768 0"}));
}

// Id 4242 is not in dialog 107: writes change nothing, and reads give empty text, unchecked and
// disabled.
TEST_F(TemplateDialogTest, UnknownIdsReadEmptyAndIgnoreWrites) {
    auto d = open(107);
    d->setItemText(4242, "x");
    d->checkButton(4242, BstChecked);
    EXPECT_EQ(d->itemText(4242), "");
    EXPECT_EQ(d->isButtonChecked(4242), BstUnchecked);
    EXPECT_FALSE(d->isItemEnabled(4242));
    // Spans the whole int range; nothing is checked afterwards, so the call only has to return.
    d->checkRadioButton(std::numeric_limits<int>::min(), std::numeric_limits<int>::max(), 0);
}

// Keys and the close box during the modal loop, answered from a timer.
struct EndCase {
    const char* what;
    // Runs from the timer while run() is inside its modal loop.
    std::function<void(QDialog&)> act;
    int result;
    // The only command the procedure may record for this case.
    const char* command;
};

TEST_F(TemplateDialogTest, EnterEscapeAndTheCloseBoxArriveAsOkAndCancel) {
    const EndCase kCases[] = {
        {"enter", [](QDialog& d) { QTest::keyClick(&d, Qt::Key_Return); }, 1, "1 0 0"},
        {"escape", [](QDialog& d) { QTest::keyClick(&d, Qt::Key_Escape); }, 2, "2 0 0"},
        {"close box", [](QDialog& d) { d.close(); }, 2, "2 0 0"},
        {"ok button", [](QDialog& d) { d.findChild<QPushButton*>()->click(); }, 1, "1 0 0"},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.what);
        procedure.commands.clear();
        // A fresh dialog for each case, so one case cannot leave another dialog open or checked.
        TemplateDialog d(dialogTemplate(105), procedure, nullptr);
        // The lambda captures d and c by reference; both live until run() returns, and the timer
        // fires only after run() has entered its loop.
        QTimer::singleShot(0, [&] { c.act(d); });
        EXPECT_EQ(d.run(), c.result);
        EXPECT_FALSE(d.isVisible());
        // Escape and the close box both arrive as command 2, the same as Cancel, so only the
        // procedure decides whether the dialog ends.
        EXPECT_EQ(procedure.commands, (std::vector<std::string>{c.command}));
    }
}

TEST_F(TemplateDialogTest, ProcedureThatDoesNotEndKeepsTheDialogOpen) {
    // Never calls endDialog, so no command can close the dialog; it returns true only for id 2.
    struct Stubborn : ScriptedProcedure {
        bool onCommand(DialogContext&, int id, int) override {
            ++seen;
            return id == 2;
        }
        int seen = 0;
    } stubborn;
    TemplateDialog d(dialogTemplate(112), stubborn, nullptr);
    d.show();
    QTest::keyClick(&d, Qt::Key_Escape);
    d.close();
    // Escape and the close box each delivered one command, yet the dialog is still open.
    EXPECT_TRUE(d.isVisible());
    EXPECT_EQ(stubborn.seen, 2);
    // Ends the dialog by hand before it is destroyed.
    d.endDialog(0);
}

TEST(QtWindowDialogs, DialogBoxRunsTheTemplateOverTheMainWindow) {
    testing::RecordingProcedure window;
    QtWindow host(window, programResources());
    ScriptedProcedure procedure;
    procedure.init = [](DialogContext& d) { d.setItemText(kIdRequiredCount, "20"); };
    std::string seen;
    QTimer::singleShot(0, [&] {
        // The template dialog must be the active modal widget while dialogBox runs.
        auto* d = dynamic_cast<TemplateDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(d, nullptr);
        // Stored in a variable and checked outside the lambda, because ASSERT_NE in the lambda
        // leaves only the lambda; if no dialog was found, the check below still fails.
        seen = d->windowTitle().toStdString() + " " + d->itemText(kIdRequiredCount);
        EXPECT_EQ(d->parentWidget(), &host.frame());
        QTest::keyClick(d, Qt::Key_Return);
    });
    // Return presses the default OK button, so dialogBox returns 1.
    EXPECT_EQ(host.dialogBox(107, procedure), 1);
    EXPECT_EQ(seen, "List of Required Etalons 20");
}

} // namespace
} // namespace halvern
