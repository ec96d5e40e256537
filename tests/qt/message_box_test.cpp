/*
 * Checks the Qt message box and save-file dialog helpers. A style word must become the expected
 * buttons, icon, default button and unanswered result, and each click must map to its result id. A
 * QtWindow must also run both dialogs and hand back the answer. While a box or dialog is running,
 * a zero-delay timer fires inside its event loop, so the test can inspect and answer the active
 * modal widget.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

#include "platform/qt/message_box.h"
#include "platform/qt/qt_window.h"
#include "platform/qt/save_file_dialog.h"
#include "resources/program_resources.h"
#include "tests/qt/recording_procedure.h"

namespace halvern {
namespace {

using namespace platform;

// One row per style word: the Qt buttons, icon and default button it must produce, plus the result
// messageBoxResult gives when no button was clicked.
struct StyleCase {
    unsigned style;
    QMessageBox::StandardButtons buttons;
    QMessageBox::Icon icon;
    QMessageBox::StandardButton defaultButton;
    int unanswered; // the result of a box closed without a click
};

// The unanswered results follow the rows: a box with Cancel gives IdCancel, a Yes/No box gives
// IdNo, and a lone Ok gives IdOk.
const StyleCase kStyles[] = {
    {MbOk, QMessageBox::Ok, QMessageBox::NoIcon, QMessageBox::Ok, IdOk},
    {MbOk | MbIconError, QMessageBox::Ok, QMessageBox::Critical, QMessageBox::Ok, IdOk},
    {MbOkCancel | MbIconWarning, QMessageBox::Ok | QMessageBox::Cancel, QMessageBox::Warning, QMessageBox::Ok,
     IdCancel},
    {MbYesNo | MbIconQuestion, QMessageBox::Yes | QMessageBox::No, QMessageBox::Question, QMessageBox::Yes, IdNo},
    {MbYesNoCancel | MbIconInformation, QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel,
     QMessageBox::Information, QMessageBox::Yes, IdCancel},
};

TEST(QtMessageBox, ShowsTheCaptionTextButtonsAndIconOfItsStyle) {
    for (const auto& c : kStyles) {
        SCOPED_TRACE(c.style);
        // The angle brackets make the PlainText check matter, since rich text would take them as a
        // tag.
        auto box = makeMessageBox("No Bitmap <ButtonStart>", "Fatal Error", c.style, nullptr);
        EXPECT_EQ(box->windowTitle().toStdString(), "Fatal Error");
        EXPECT_EQ(box->text().toStdString(), "No Bitmap <ButtonStart>");
        EXPECT_EQ(box->textFormat(), Qt::PlainText);
        EXPECT_EQ(box->standardButtons(), c.buttons);
        EXPECT_EQ(box->icon(), c.icon);
        // defaultButton returns the push button itself, so it is compared with the button Qt made
        // for the expected standard button.
        EXPECT_EQ(box->defaultButton(), box->button(c.defaultButton));
        // Nothing has been clicked on this fresh box, so this reads the unanswered result.
        EXPECT_EQ(messageBoxResult(*box, c.style), c.unanswered);
    }
}

TEST(QtMessageBox, ReturnsTheButtonTheUserClicked) {
    const std::pair<QMessageBox::StandardButton, int> kClicks[] = {
        {QMessageBox::Yes, IdYes}, {QMessageBox::No, IdNo}, {QMessageBox::Cancel, IdCancel}};
    for (const auto& [button, result] : kClicks) {
        // A fresh box for each click, so an earlier click cannot carry into the next result.
        auto box = makeMessageBox("?", "", MbYesNoCancel, nullptr);
        // The box is never shown; clicking the button marks it as clicked, and messageBoxResult
        // maps that button to the result id.
        box->button(button)->click();
        EXPECT_EQ(messageBoxResult(*box, MbYesNoCancel), result);
    }
}

TEST(QtMessageBox, WindowShowsItModallyAndReportsTheAnswer) {
    testing::RecordingProcedure procedure;
    QtWindow window(procedure, programResources());
    std::string seenCaption;
    // The zero-delay timer fires only once messageBox below has started the box's modal loop, so
    // the active modal widget is the box, and clicking No ends that loop.
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        seenCaption = box->windowTitle().toStdString();
        box->button(QMessageBox::No)->click();
    });
    // The caption's leading and trailing spaces must reach the window title untrimmed, as
    // seenCaption shows.
    EXPECT_EQ(window.messageBox("Demo question?", " About Halvern ", MbYesNo | MbIconQuestion), IdNo);
    EXPECT_EQ(seenCaption, " About Halvern ");
}

// Two filters with bitmap first, a default extension of bmp, and true, which the test below ties
// to the overwrite prompt being kept.
const SaveFileRequest kSnapshotRequest{
    {{"Bitmap Files (*.bmp)", "*.bmp"}, {"PCX Files (*.pcx)", "*.pcx"}}, "Snapshot File Name", "bmp", true};

TEST(QtSaveFileDialog, HasTheTitleFiltersDefaultExtensionAndOverwritePrompt) {
    auto dialog = makeSaveFileDialog(kSnapshotRequest, nullptr);
    EXPECT_EQ(dialog->windowTitle().toStdString(), "Snapshot File Name");
    EXPECT_EQ(dialog->nameFilters(), (QStringList{"Bitmap Files (*.bmp)", "PCX Files (*.pcx)"}));
    EXPECT_EQ(dialog->selectedNameFilter().toStdString(), "Bitmap Files (*.bmp)");
    EXPECT_EQ(dialog->defaultSuffix().toStdString(), "bmp");
    EXPECT_EQ(dialog->acceptMode(), QFileDialog::AcceptSave);
    EXPECT_FALSE(dialog->testOption(QFileDialog::DontConfirmOverwrite));

    // Here the description lacks its pattern, and the shown filter gains it in parentheses; the
    // descriptions above already end in their pattern and are shown as given. With false,
    // DontConfirmOverwrite is set.
    SaveFileRequest quiet{{{"Text", "*.txt"}}, "t", "", false};
    auto plain = makeSaveFileDialog(quiet, nullptr);
    EXPECT_EQ(plain->nameFilters(), (QStringList{"Text (*.txt)"}));
    EXPECT_TRUE(plain->testOption(QFileDialog::DontConfirmOverwrite));
}

TEST(QtSaveFileDialog, GivesTheChosenNameWithTheDefaultExtensionOrNothingOnCancel) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    testing::RecordingProcedure procedure;
    QtWindow window(procedure, programResources());
    // The runner takes the place of running the dialog modally, letting the test pick a folder and
    // name and then accept without anyone at the screen.
    window.setFileDialogRunner([&](QFileDialog& d) {
        d.setDirectory(dir.path());
        // No extension is typed, so the expected path gains .bmp from the default suffix.
        d.selectFile("picture");
        static_cast<QDialog&>(d).accept(); // the file dialog's own accept, which checks the name
    });
    EXPECT_EQ(window.saveFileDialog(kSnapshotRequest), QDir(dir.path()).filePath("picture.bmp").toStdString());
    // Rejecting gives std::nullopt rather than an empty path.
    window.setFileDialogRunner([](QFileDialog& d) { d.reject(); });
    EXPECT_EQ(window.saveFileDialog(kSnapshotRequest), std::nullopt);
}

} // namespace
} // namespace halvern
