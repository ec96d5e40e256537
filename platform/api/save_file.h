#pragma once

#include <string>
#include <vector>

namespace halvern::platform {

// One entry of a save-file dialog's type list, e.g. "Bitmap Files (*.bmp)" / "*.bmp".
struct FileFilter {
    std::string description;
    std::string pattern;
    bool operator==(const FileFilter&) const = default;
};

// What a save-file dialog shows. The first filter is selected; a name typed
// without an extension gets defaultExtension (without its dot) appended; with
// overwritePrompt the user is asked before an existing file is chosen.
struct SaveFileRequest {
    std::vector<FileFilter> filters;
    std::string title;
    std::string defaultExtension;
    bool overwritePrompt = false;
    bool operator==(const SaveFileRequest&) const = default;
};

} // namespace halvern::platform
