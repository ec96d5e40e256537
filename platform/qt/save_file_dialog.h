#pragma once

#include <memory>

#include <QFileDialog>

#include "platform/api/save_file.h"

namespace halvern::platform {

// A save-file dialog as the request describes it: its title, its type list
// with the first entry selected, the extension added to a bare name, and the
// question before an existing file is overwritten when asked for.
std::unique_ptr<QFileDialog> makeSaveFileDialog(const SaveFileRequest& request, QWidget* parent);

} // namespace halvern::platform
