#include "formats/snapshot_file.h"

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <optional>

#include <climits>
#include <csignal>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace halvern {
namespace {

constexpr int kNameAttempts = 100;
constexpr int kMostLinks = 40; // as the system's own limit on a chain of links

std::atomic<unsigned> temporaryCounter{0};

// The folder part of a path with its trailing slash ("" for a bare name).
std::string folderOf(const std::string& path) {
    const std::size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

std::string temporaryName(const std::string& folder) {
    return folder + ".snapshot-" + std::to_string(::getpid()) + "-" + std::to_string(temporaryCounter++) + ".tmp";
}

// The file a path names, following symbolic links (also one that names a
// file not made yet), so that the save replaces that file in its own folder
// and the links stay links. Nothing for a loop or an unreadable link.
std::optional<std::string> followLinks(std::string path) {
    for (int step = 0; step < kMostLinks; ++step) {
        struct stat info {};
        if (::lstat(path.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) return path;
        char target[PATH_MAX];
        const ssize_t length = ::readlink(path.c_str(), target, sizeof target - 1);
        if (length <= 0) return std::nullopt;
        const std::string named(target, static_cast<std::size_t>(length));
        path = named.front() == '/' ? named : folderOf(path) + named;
    }
    return std::nullopt;
}

// What an existing target keeps across the save.
struct ExistingTarget {
    mode_t mode = 0;
    uid_t owner = 0;
    gid_t group = 0;
};

// The target may be new, or a regular file the process may write; an
// existing one keeps its mode, owner and group.
bool targetAllowed(const std::string& path, std::optional<ExistingTarget>& existing) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) return errno == ENOENT;
    if (!S_ISREG(info.st_mode) || ::access(path.c_str(), W_OK) != 0) return false;
    existing = ExistingTarget{static_cast<mode_t>(info.st_mode & 07777), info.st_uid, info.st_gid};
    return true;
}

// Gives the new file the old one's owner and group where the process may
// (as root, or the group alone for a member of it), then its mode, which a
// change of owner may have cleared bits of.
bool keepAttributes(int fd, const ExistingTarget& existing) {
    if (::fchown(fd, existing.owner, existing.group) != 0) (void)::fchown(fd, static_cast<uid_t>(-1), existing.group);
    return ::fchmod(fd, existing.mode) == 0;
}

// Ignores SIGXFSZ while it lives, so that a write past the file-size limit
// fails with EFBIG instead of ending the program.
class FileSizeSignalIgnored {
public:
    FileSizeSignalIgnored() {
        struct sigaction ignore {};
        ignore.sa_handler = SIG_IGN;
        sigemptyset(&ignore.sa_mask);
        restore_ = ::sigaction(SIGXFSZ, &ignore, &previous_) == 0;
    }
    ~FileSizeSignalIgnored() {
        if (restore_) ::sigaction(SIGXFSZ, &previous_, nullptr);
    }
    FileSizeSignalIgnored(const FileSizeSignalIgnored&) = delete;
    FileSizeSignalIgnored& operator=(const FileSizeSignalIgnored&) = delete;

private:
    struct sigaction previous_ {};
    bool restore_ = false;
};

} // namespace

std::unique_ptr<SnapshotFile> SnapshotFile::create(const std::string& chosen) {
    if (chosen.empty()) return nullptr;
    const std::optional<std::string> followed = followLinks(chosen);
    if (!followed) return nullptr;
    const std::string& path = *followed;
    std::optional<ExistingTarget> existing;
    if (!targetAllowed(path, existing)) return nullptr;
    const std::string folder = folderOf(path);
    for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
        std::string temporary = temporaryName(folder);
        const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0) {
            if (errno == EEXIST) continue;
            return nullptr;
        }
        std::unique_ptr<SnapshotFile> file(new SnapshotFile(fd, std::move(temporary), path));
        if (existing && !keepAttributes(fd, *existing)) return nullptr;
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
    const FileSizeSignalIgnored sizeLimitReported;
    while (!bytes.empty()) {
        const ssize_t written = ::write(descriptor_, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) return false;
        bytes = bytes.subspan(static_cast<std::size_t>(written));
    }
    return true;
}

bool SnapshotFile::commit() {
    if (descriptor_ < 0) return false;
    const bool flushed = ::fsync(descriptor_) == 0;
    const bool closed = ::close(descriptor_) == 0;
    descriptor_ = -1;
    if (!flushed || !closed) return false;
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
