#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>

#include "platform/api/message_box.h"

namespace halvern {

// An image file being saved. The bytes go to a new temporary file beside the
// chosen path, which is renamed over the path only once it is complete: a
// save that fails part-way leaves any file already there as it was.
class SnapshotFile {
public:
    // The path is followed through symbolic links to the file they name.
    // Nothing when that is something other than a regular file, a file the
    // process may not write, or when no file can be made in its folder.
    static std::unique_ptr<SnapshotFile> create(const std::string& path);

    // Removes the temporary file unless commit succeeded.
    ~SnapshotFile();
    SnapshotFile(const SnapshotFile&) = delete;
    SnapshotFile& operator=(const SnapshotFile&) = delete;

    bool write(std::span<const std::uint8_t> bytes);

    // Flushes and closes the temporary file and renames it over the path.
    bool commit();

private:
    SnapshotFile(int descriptor, std::string temporaryPath, std::string targetPath);
    void closeDescriptor();

    int descriptor_ = -1;
    std::string temporaryPath_;
    std::string targetPath_;
    bool committed_ = false;
};

// The steps of a writer, each reporting its failure under the writer's caption.
std::unique_ptr<SnapshotFile> createSnapshotFile(platform::MessageSink& window, const std::string& path,
                                                 const std::string& caption);
bool writeSnapshotPart(platform::MessageSink& window, SnapshotFile& file, std::span<const std::uint8_t> bytes,
                       const std::string& failureText, const std::string& caption);
bool commitSnapshotFile(platform::MessageSink& window, SnapshotFile& file, const std::string& caption);

} // namespace halvern
