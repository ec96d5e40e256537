// The shell's dialog procedures in the real host's dialogs, built from the
// program's templates.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include "platform/qt/template_dialog.h"
#include "resources/dialog_ids.h"
#include "resources/program_resources.h"
#include "resources/resource_ids.h"
#include "shell/creation_dialogs.h"

namespace halvern {
namespace {

using namespace dialog_ids::create_params;

std::string fieldText(const platform::TemplateDialog& d, int id) {
    auto* edit = qobject_cast<QLineEdit*>(d.control(id));
    return edit ? edit->text().toStdString() : "(no edit)";
}

void setField(platform::TemplateDialog& d, int id, const char* text) {
    qobject_cast<QLineEdit*>(d.control(id))->setText(text);
}

TEST(QtShellDialogs, CreateParamsShowsTheSettingsInForceAndReadsItsFields) {
    WorkbenchState state;
    state.lists.dwCurrentEtalon = 4;
    createParamsDlgProc procedure(state);
    const platform::Resources resources = programResources();
    platform::TemplateDialog dialog(*resources.dialog(kCreateParamsDialogId), procedure, nullptr);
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
    QTimer::singleShot(0, [&] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            shown = box->text().toStdString();
            box->button(QMessageBox::Ok)->click();
        }
    });
    qobject_cast<QPushButton*>(dialog.control(platform::kIdOkButton))->click();
    EXPECT_NE(shown.find("Min Length of Interval"), std::string::npos) << shown;
    EXPECT_FALSE(dialog.hasEnded());

    setField(dialog, kIdSeriesSize, "600");
    setField(dialog, kIdTmin, "30");
    qobject_cast<QPushButton*>(dialog.control(platform::kIdOkButton))->click();
    EXPECT_TRUE(dialog.hasEnded());
    EXPECT_EQ(state.flags.dwDialogResult, 1u);
    EXPECT_EQ(state.settings.typed.dwSeriesSize, 600u);
    EXPECT_EQ(state.settings.typed.wTmin, 30);
    EXPECT_EQ(state.settings.typed.wTmax, 181);
    EXPECT_EQ(state.lists.dwDefaultEtalon, 4u);
}

} // namespace
} // namespace halvern
