/*
 * Turns a SaveFileRequest into a non-native Qt save dialog that the caller owns and runs. Each
 * filter passes through nameFilter so Qt can read its patterns, and the first one starts selected.
 */
#include "platform/qt/save_file_dialog.h"

namespace halvern::platform {

namespace {

// Qt reads the patterns of a type from the brackets at the end of its text.
QString nameFilter(const FileFilter& filter) {
    QString description = QString::fromStdString(filter.description);
    QString pattern = QString::fromStdString(filter.pattern);
    // A description that already ends in its bracketed pattern is kept as it is, so the bracket is
    // never doubled: "Text (*.txt)" with "*.txt" stays the same, while "Text" becomes "Text
    // (*.txt)".
    if (description.endsWith("(" + pattern + ")")) return description;
    return description + " (" + pattern + ")";
}

} // namespace

std::unique_ptr<QFileDialog> makeSaveFileDialog(const SaveFileRequest& request, QWidget* parent) {
    auto dialog = std::make_unique<QFileDialog>(parent, QString::fromStdString(request.title));
    dialog->setOption(QFileDialog::DontUseNativeDialog);
    dialog->setAcceptMode(QFileDialog::AcceptSave);
    dialog->setFileMode(QFileDialog::AnyFile);
    QStringList filters;
    for (const FileFilter& f : request.filters) filters << nameFilter(f);
    dialog->setNameFilters(filters);
    if (!filters.isEmpty()) dialog->selectNameFilter(filters.front());
    dialog->setDefaultSuffix(QString::fromStdString(request.defaultExtension));
    dialog->setOption(QFileDialog::DontConfirmOverwrite, !request.overwritePrompt);
    return dialog;
}

} // namespace halvern::platform
