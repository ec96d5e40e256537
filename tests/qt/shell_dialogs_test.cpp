// The shell's dialog procedures in the real host's dialogs, built from the
// program's templates.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include <QApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include "platform/qt/template_dialog.h"
#include "resources/dialog_ids.h"
#include "resources/program_resources.h"
#include "resources/resource_ids.h"
#include "shell/dialogs/creation_dialogs.h"
#include "shell/dialogs/simulation_dialogs.h"

namespace halvern {
namespace {

using namespace dialog_ids::create_params;

// Gives "(no edit)" when the control is absent or not a QLineEdit, so a failed lookup shows as a
// mismatch.
std::string fieldText(const platform::TemplateDialog& d, int id) {
    auto* edit = qobject_cast<QLineEdit*>(d.control(id));
    return edit ? edit->text().toStdString() : "(no edit)";
}

// Sets the text directly, without typing, so no key events reach the dialog.
void setField(platform::TemplateDialog& d, int id, const char* text) {
    qobject_cast<QLineEdit*>(d.control(id))->setText(text);
}

TEST(QtShellDialogs, CreateParamsShowsTheSettingsInForceAndReadsItsFields) {
    WorkbenchState state;
    // A current etalon of 4 shows in the etalon field and, after OK, becomes the default etalon.
    state.lists.dwCurrentEtalon = 4;
    createParamsDlgProc procedure(state);
    const platform::Resources resources = programResources();
    platform::TemplateDialog dialog(*resources.dialog(kCreateParamsDialogId), procedure, nullptr);
    // initialise runs the procedure's init step, which fills the fields from state.
    dialog.initialise();
    EXPECT_EQ(fieldText(dialog, kIdSeriesSize), "1200");
    EXPECT_EQ(fieldText(dialog, kIdTmin), "40");
    EXPECT_EQ(fieldText(dialog, kIdTmax), "181");
    EXPECT_EQ(fieldText(dialog, kIdEtalonNumber), "4");
    EXPECT_EQ(fieldText(dialog, kIdSavedEnergyCreate), std::to_string(state.settings.inForce.wSavedEnergyCreate));
    EXPECT_EQ(fieldText(dialog, kIdSavedEnergyProc), std::to_string(state.settings.inForce.wSavedEnergyProc));

    // A refused field: the message box belongs to the dialog, which stays open.
    setField(dialog, kIdTmin, "0");
    std::string shown;
    // The timer fires inside the message box that the refused OK opens. It records the box's text
    // and answers Ok so the click can return.
    QTimer::singleShot(0, [&] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            shown = box->text().toStdString();
            box->button(QMessageBox::Ok)->click();
        }
    });
    // Tmin 0 is refused: the message names the field and the dialog stays open.
    qobject_cast<QPushButton*>(dialog.control(platform::kIdOkButton))->click();
    EXPECT_NE(shown.find("Min Length of Interval"), std::string::npos) << shown;
    EXPECT_FALSE(dialog.hasEnded());

    // Series size 600 and Tmin 30 are accepted. Tmax, left untouched, keeps 181, and the values
    // are stored in settings.typed.
    setField(dialog, kIdSeriesSize, "600");
    setField(dialog, kIdTmin, "30");
    qobject_cast<QPushButton*>(dialog.control(platform::kIdOkButton))->click();
    EXPECT_TRUE(dialog.hasEnded());
    // dwDialogResult 1 marks the close by OK.
    EXPECT_EQ(state.flags.dwDialogResult, 1u);
    EXPECT_EQ(state.settings.typed.dwSeriesSize, 600u);
    EXPECT_EQ(state.settings.typed.wTmin, 30);
    EXPECT_EQ(state.settings.typed.wTmax, 181);
    EXPECT_EQ(state.lists.dwDefaultEtalon, 4u);
}

// Clicks OK, answering a message box the click opens; returns its text.
std::string clickOk(platform::TemplateDialog& dialog) {
    std::string shown;
    QTimer answer; // ends with the call, so it never answers a later box
    answer.setSingleShot(true);
    // Answers the first message box the click opens; if none opens, shown stays empty.
    QObject::connect(&answer, &QTimer::timeout, [&] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            shown = box->text().toStdString();
            box->button(QMessageBox::Ok)->click();
        }
    });
    answer.start(0);
    qobject_cast<QPushButton*>(dialog.control(platform::kIdOkButton))->click();
    return shown;
}

using Fields = std::vector<std::pair<int, const char*>>;

// A refused field keeps the real dialog open with its message; the sound
// text then closes it and is stored.
TEST(QtShellDialogs, MendedDialogsRefuseUnsoundFieldsAndStoreSoundOnes) {
    // Each case names a template and procedure, fields that must be refused with their exact
    // message, fields that then pass, and a check that the state holds the passed values.
    const struct {
        const char* name;
        int templateId;
        std::function<std::unique_ptr<platform::DialogProcedure>(WorkbenchState&)> make;
        Fields bad;
        const char* refusal;
        Fields good;
        std::function<bool(const WorkbenchState&)> stored;
    } cases[] = {
        {"107 count",
         kRequiredEtalonsDialogId,
         [](WorkbenchState& s) { return std::make_unique<requiredEtalonsDlgProc>(s); },
         {{dialog_ids::required_etalons::kIdRequiredCount, "abc"}},
         "Number of Required Etalons must be from 1 to 20 (typed: abc).",
         {{dialog_ids::required_etalons::kIdRequiredCount, "3"},
          {dialog_ids::required_etalons::kIdRequiredList, "4,5,6"}},
         [](const WorkbenchState& s) {
             return s.lists.wRequiredCount == 3 && s.lists.lpRequiredList[0] == 4 && s.lists.lpRequiredList[2] == 6;
         }},
        {"106 list for the count typed",
         kSeriesStructureDialogId,
         [](WorkbenchState& s) { return std::make_unique<seriesStructureDlgProc>(s); },
         {{dialog_ids::series_structure::kIdPulsesNumber, "6"}, {dialog_ids::series_structure::kIdSequence, "1, 2, 3"}},
         "Sequence of Etalons in Series has 3 entries, fewer than the Number of Pulses in Series (6).",
         {{dialog_ids::series_structure::kIdSequence, "1, 2, 3, 4, 5, 6"}},
         [](const WorkbenchState& s) { return s.settings.typed.wPulsesNumber == 6 && s.lists.lpUserSequence[5] == 6; }},
        {"113 fixed upper bound",
         kShowStatParamsDialogId,
         [](WorkbenchState& s) { return std::make_unique<showStatParamsDlgProc>(s); },
         {{dialog_ids::show_stat::kIdUpperBound, "-1"}},
         "upper bound must be from 0.001 to 1000 (typed: -1).",
         {{dialog_ids::show_stat::kIdUpperBound, "0.5"}},
         [](const WorkbenchState& s) { return s.stat.dUpperBound == 0.5; }},
    };
    const platform::Resources resources = programResources();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        WorkbenchState state;
        // A shared starting state: twenty required etalons, a sequence of thirty ones, a pulse
        // range of 6 to 30 with 18 chosen, and the fixed upper bound flag set. Each case's check
        // is false for it, so only a stored good entry can make the check true.
        state.lists.lpRequiredList = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20};
        state.lists.wRequiredCount = 20;
        state.lists.lpUserSequence.assign(30, 1);
        state.settings.chosen.wMinPulses = 6;
        state.settings.chosen.wMaxPulses = 30;
        state.settings.chosen.wPulsesNumber = 18;
        state.stat.dwFixedUpperBound = 1;
        const auto procedure = c.make(state);
        platform::TemplateDialog dialog(*resources.dialog(c.templateId), *procedure, nullptr);
        dialog.initialise();
        for (const auto& [id, text] : c.bad) setField(dialog, id, text);
        // The refused click must leave the dialog open and store nothing.
        EXPECT_EQ(clickOk(dialog), c.refusal);
        EXPECT_FALSE(dialog.hasEnded());
        EXPECT_FALSE(c.stored(state));
        // Good fields are set on top of the bad ones, so unlisted fields keep their earlier text.
        // In the 106 case the pulse count of 6 stays, and the six-entry sequence now matches it.
        for (const auto& [id, text] : c.good) setField(dialog, id, text);
        // An empty text means no message box opened.
        EXPECT_EQ(clickOk(dialog), "");
        EXPECT_TRUE(dialog.hasEnded());
        EXPECT_TRUE(c.stored(state));
    }
}

// Dialog 110 after a series length of 100: "from" opens at 1, the smallest
// count its check accepts, and an untouched OK closes it.
TEST(QtShellDialogs, LocationParamsOpensWithValuesItsChecksAccept) {
    WorkbenchState state;
    state.settings.chosen.wMinPulses = 0;
    state.settings.chosen.wMaxPulses = 3;
    // Bounds of 0 to 3 with a chosen minimum of 0. The from field opens at 1, and an untouched OK
    // stores 1 as the chosen minimum.
    locationParamsDlgProc procedure(state, PulseCountBounds{0, 3});
    const platform::Resources resources = programResources();
    platform::TemplateDialog dialog(*resources.dialog(kLocationParamsDialogId), procedure, nullptr);
    dialog.initialise();
    EXPECT_EQ(fieldText(dialog, dialog_ids::location_params::kIdFrom), "1");
    EXPECT_EQ(fieldText(dialog, dialog_ids::location_params::kIdTo), "3");
    EXPECT_EQ(clickOk(dialog), "");
    EXPECT_TRUE(dialog.hasEnded());
    EXPECT_EQ(state.flags.dwDialogResult, 1u);
    EXPECT_EQ(state.settings.chosen.wMinPulses, 1);
}

} // namespace
} // namespace halvern
