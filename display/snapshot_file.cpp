/*
 * Writes a file through a temporary in the target's folder, which replaces the target only on
 * commit. create checks the target, opens a fresh temporary and hands it to a SnapshotFile. write
 * appends bytes to it, and commit flushes, closes and renames it over the target. The destructor
 * closes the descriptor and removes the temporary unless a commit renamed it. The three free
 * functions wrap create, write and commit and show a message box for each failure.
 */
#include "display/snapshot_file.h"

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <optional>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace halvern {
namespace {

// How many taken names create skips over (EEXIST) before it gives up and returns null.
constexpr int kNameAttempts = 100;

// The counter makes names differ within one process, and the process id in the name makes them
// differ between processes.
std::atomic<unsigned> temporaryCounter{0};

// The folder part of a path with its trailing slash ("" for a bare name).
std::string folderOf(const std::string& path) {
    // For example, "data/run.snap" gives "data/", so the temporary becomes
    // "data/.snapshot-<pid>-<n>.tmp" in the same folder and the rename never crosses filesystems.
    const std::size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

std::string temporaryName(const std::string& folder) {
    return folder + ".snapshot-" + std::to_string(::getpid()) + "-" + std::to_string(temporaryCounter++) + ".tmp";
}

// The target may be new or a regular file; its own mode is kept when it exists.
bool targetAllowed(const std::string& path, std::optional<mode_t>& mode) {
    struct stat info {};
    // A missing target (ENOENT) is allowed and will simply be created; any other stat failure
    // refuses the path.
    if (::stat(path.c_str(), &info) != 0) return errno == ENOENT;
    if (!S_ISREG(info.st_mode)) return false;
    // Keeps the permission bits, including setuid, setgid and sticky, so they can be put on the
    // temporary, which open otherwise creates as 0666 less the umask.
    mode = info.st_mode & 07777;
    return true;
}

} // namespace

std::unique_ptr<SnapshotFile> SnapshotFile::create(const std::string& path) {
    std::optional<mode_t> existingMode;
    if (path.empty() || !targetAllowed(path, existingMode)) return nullptr;
    const std::string folder = folderOf(path);
    for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
        std::string temporary = temporaryName(folder);
        // O_EXCL never opens a file that already exists, so a name taken meanwhile gives EEXIST
        // and the next counter value is tried.
        const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0) {
            if (errno == EEXIST) continue;
            return nullptr;
        }
        // The object owns the descriptor before fchmod, so a failed fchmod closes and deletes the
        // temporary through the destructor.
        std::unique_ptr<SnapshotFile> file(new SnapshotFile(fd, std::move(temporary), path));
        if (existingMode && ::fchmod(fd, *existingMode) != 0) return nullptr;
        return file;
    }
    return nullptr;
}

SnapshotFile::SnapshotFile(int descriptor, std::string temporaryPath, std::string targetPath)
    : descriptor_(descriptor), temporaryPath_(std::move(temporaryPath)), targetPath_(std::move(targetPath)) {}

SnapshotFile::~SnapshotFile() {
    closeDescriptor();
    if (!committed_) ::unlink(temporaryPath_.c_str());
}

void SnapshotFile::closeDescriptor() {
    if (descriptor_ >= 0) ::close(descriptor_);
    descriptor_ = -1;
}

bool SnapshotFile::write(std::span<const std::uint8_t> bytes) {
    if (descriptor_ < 0) return false;
    while (!bytes.empty()) {
        // write may store fewer bytes than asked; the loop resends the rest, retries an
        // interrupted call, and treats 0 as failure because the span would not shrink.
        const ssize_t written = ::write(descriptor_, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) return false;
        bytes = bytes.subspan(static_cast<std::size_t>(written));
    }
    return true;
}

bool SnapshotFile::commit() {
    if (descriptor_ < 0) return false;
    // fsync comes before the rename so the data is on disk before the target name points to it;
    // the descriptor is marked closed even when close fails, so the destructor does not close it
    // again.
    const bool flushed = ::fsync(descriptor_) == 0;
    const bool closed = ::close(descriptor_) == 0;
    descriptor_ = -1;
    if (!flushed || !closed) return false;
    // After a failed rename committed_ stays false: the target is untouched and the destructor
    // removes the temporary.
    committed_ = std::rename(temporaryPath_.c_str(), targetPath_.c_str()) == 0;
    return committed_;
}

std::unique_ptr<SnapshotFile> createSnapshotFile(platform::MessageSink& window, const std::string& path,
                                                 const std::string& caption) {
    std::unique_ptr<SnapshotFile> file = SnapshotFile::create(path);
    if (!file) window.messageBox("CreateFile ERROR!", caption, platform::MbOk);
    return file;
}

bool writeSnapshotPart(platform::MessageSink& window, SnapshotFile& file, std::span<const std::uint8_t> bytes,
                       const std::string& failureText, const std::string& caption) {
    if (file.write(bytes)) return true;
    window.messageBox(failureText, caption, platform::MbOk);
    return false;
}

bool commitSnapshotFile(platform::MessageSink& window, SnapshotFile& file, const std::string& caption) {
    if (file.commit()) return true;
    window.messageBox("CloseHandle ERROR!", caption, platform::MbOk);
    return false;
}

} // namespace halvern
