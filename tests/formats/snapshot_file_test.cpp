/*
 * Tests SnapshotFile, which writes new contents aside and puts them at the path only on commit.
 * The usual order is create, write, commit. Destroying the object without commit must leave the
 * old file as it was and no temporary beside it. The tests cover the kept mode, owner and group,
 * long names, paths where no file can stand, a failed rename, a target the user may not write, a
 * file-size limit and symbolic links. The user and limit checks run in a forked child, so those
 * changes stay out of the test process.
 */
#include "formats/snapshot_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include <functional>

#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "tests/support/snapshot_test_support.h"

namespace halvern {
namespace {

using testing::fileBytes;
using testing::TemporaryFolder;

// A zero byte and a 255 check that the bytes are written as given. At five bytes they are shorter
// than the old contents, so any leftover old bytes would show.
const std::vector<std::uint8_t> kNewBytes{'n', 'e', 'w', 0, 255};

constexpr uid_t kOtherUser = 65534; // nobody

// Runs check in a child process, as another user when this one is root (who
// may write any file); true when the child ended normally with check true.
bool inChild(const std::function<bool()>& check, bool asOtherUser) {
    // In the child, the group is dropped before the user, because after setuid the process can no
    // longer change its group; failure to switch exits with 2. _exit ends the child without
    // running exit handlers or flushing stdio buffers copied from the parent.
    const pid_t child = ::fork();
    if (child == 0) {
        if (asOtherUser && ::geteuid() == 0 && (::setgid(kOtherUser) != 0 || ::setuid(kOtherUser) != 0)) _exit(2);
        _exit(check() ? 0 : 1);
    }
    int status = 0;
    // Also false when fork fails, since child is then -1.
    return child > 0 && ::waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

TEST(SnapshotFile, CommitReplacesTheFileKeepingItsModeAndLeavesNothingElse) {
    TemporaryFolder folder;
    const std::string path = folder.file("picture.bmp");
    // Longer than the new contents, so bytes left over after the commit would show.
    testing::writeText(path, "old contents, longer than the new ones");
    ::chmod(path.c_str(), 0600);

    std::unique_ptr<SnapshotFile> file = SnapshotFile::create(path);
    ASSERT_TRUE(file);
    EXPECT_EQ(testing::fileText(path), "old contents, longer than the new ones") << "untouched while writing";
    ASSERT_TRUE(file->write(kNewBytes));
    ASSERT_TRUE(file->commit());
    file.reset();

    EXPECT_EQ(fileBytes(path), kNewBytes);
    struct stat info {};
    ASSERT_EQ(::stat(path.c_str(), &info), 0);
    // Only the permission bits are compared.
    EXPECT_EQ(info.st_mode & 07777, 0600u);
    // A single entry shows that no temporary remains beside the file.
    EXPECT_EQ(folder.entries(), std::vector<std::string>{"picture.bmp"});
}

TEST(SnapshotFile, AnUncommittedFileLeavesTheOldOneAndNoTemporary) {
    TemporaryFolder folder;
    const std::string path = folder.file("picture.pcx");
    testing::writeText(path, "good");
    {
        std::unique_ptr<SnapshotFile> file = SnapshotFile::create(path);
        ASSERT_TRUE(file);
        ASSERT_TRUE(file->write(kNewBytes));
    }
    EXPECT_EQ(testing::fileText(path), "good");
    EXPECT_EQ(folder.entries(), std::vector<std::string>{"picture.pcx"});
}

TEST(SnapshotFile, NamesOfAnyLengthAreTaken) {
    TemporaryFolder folder;
    std::filesystem::path deep = folder.path();
    // Six 60-character folders and a 244-character name keep each part within the usual 255-byte
    // limit while the whole path passes 600 characters.
    for (int i = 0; i < 6; ++i) deep /= std::string(60, static_cast<char>('a' + i));
    std::filesystem::create_directories(deep);
    const std::string path = (deep / (std::string(240, 'p') + ".bmp")).string();
    ASSERT_GT(path.size(), 600u);

    std::unique_ptr<SnapshotFile> file = SnapshotFile::create(path);
    ASSERT_TRUE(file);
    ASSERT_TRUE(file->write(kNewBytes));
    ASSERT_TRUE(file->commit());
    EXPECT_EQ(fileBytes(path), kNewBytes);
}

TEST(SnapshotFile, CreationFailsWhereNoFileCanStand) {
    TemporaryFolder folder;
    std::filesystem::create_directory(folder.file("folder.bmp"));
    // A missing parent, a folder at the name, a name past the usual 255-byte limit, and an empty
    // path; none may leave anything behind.
    const std::string cases[] = {
        folder.file("missing/picture.bmp"),
        folder.file("folder.bmp"),
        folder.file(std::string(300, 'n') + ".bmp"), // longer than a file name may be
        "",
    };
    for (const std::string& path : cases) EXPECT_FALSE(SnapshotFile::create(path)) << path;
    EXPECT_EQ(folder.entries(), std::vector<std::string>{"folder.bmp"});
}

TEST(SnapshotFile, AFailedRenameKeepsNothing) {
    TemporaryFolder folder;
    const std::string path = folder.file("picture.bmp");
    std::unique_ptr<SnapshotFile> file = SnapshotFile::create(path);
    ASSERT_TRUE(file);
    // The non-empty folder now holds the name, so the commit cannot put the file in its place and
    // must not remove the folder.
    std::filesystem::create_directories(folder.file("picture.bmp/inside")); // a folder takes the name meanwhile
    ASSERT_TRUE(file->write(kNewBytes));
    EXPECT_FALSE(file->commit());
    file.reset();
    EXPECT_EQ(folder.entries(), std::vector<std::string>{"picture.bmp"});
    EXPECT_TRUE(std::filesystem::is_directory(path));
}

TEST(SnapshotFile, ATargetTheUserMayNotWriteIsRefused) {
    TemporaryFolder folder;
    ::chmod(folder.path().c_str(), 0777); // the folder itself is writable
    const std::string path = folder.file("picture.bmp");
    testing::writeText(path, "kept");
    ::chmod(path.c_str(), 0444);
    // When this process is root, the check runs as nobody, since root could write the 0444 file
    // anyway. The folder is writable, so creation must refuse because of the file's own mode.
    EXPECT_TRUE(inChild([&] { return SnapshotFile::create(path) == nullptr; }, true));
    EXPECT_EQ(testing::fileText(path), "kept");
    EXPECT_EQ(folder.entries(), std::vector<std::string>{"picture.bmp"});
}

TEST(SnapshotFile, AWritePastTheFileSizeLimitFailsAndLeavesNoTemporary) {
    TemporaryFolder folder;
    const std::string path = folder.file("picture.bmp");
    testing::writeText(path, "kept");
    // Without the signal ignored by the caller: the limit would end the process.
    EXPECT_TRUE(inChild(
        [&] {
            std::unique_ptr<SnapshotFile> file = SnapshotFile::create(path);
            // A soft limit of 3 bytes, below the five bytes written. The file is created first, so
            // only the write is limited.
            const rlimit low{3, RLIM_INFINITY};
            if (!file || ::setrlimit(RLIMIT_FSIZE, &low) != 0) return false;
            return !file->write(kNewBytes);
        },
        false));
    EXPECT_EQ(testing::fileText(path), "kept");
    EXPECT_EQ(folder.entries(), std::vector<std::string>{"picture.bmp"});
}

TEST(SnapshotFile, ASymbolicLinkIsWrittenThroughAndStaysALink) {
    TemporaryFolder links, files;
    struct Case {
        std::string linkTarget;
        std::string named; // the file the link leads to
    };
    // The third link is relative, so it resolves against the links folder, where hop.bmp leads on
    // to old.bmp.
    const Case cases[] = {
        {files.file("old.bmp"), files.file("old.bmp")}, // an existing file, by an absolute path
        {files.file("new.bmp"), files.file("new.bmp")}, // a file not made yet
        {"hop.bmp", files.file("old.bmp")},             // a relative link to a link
    };
    testing::writeText(files.file("old.bmp"), "old");
    std::filesystem::create_symlink(files.file("old.bmp"), links.file("hop.bmp"));
    for (const Case& c : cases) {
        const std::string link = links.file("picture.bmp");
        // The link is made anew for each case.
        std::filesystem::remove(link);
        std::filesystem::create_symlink(c.linkTarget, link);
        std::unique_ptr<SnapshotFile> file = SnapshotFile::create(link);
        ASSERT_TRUE(file) << c.linkTarget;
        ASSERT_TRUE(file->write(kNewBytes));
        ASSERT_TRUE(file->commit());
        file.reset();
        EXPECT_TRUE(std::filesystem::is_symlink(link));
        EXPECT_EQ(std::filesystem::read_symlink(link), c.linkTarget);
        EXPECT_EQ(fileBytes(c.named), kNewBytes) << c.linkTarget;
        // The two entries are hop.bmp and the link itself.
        EXPECT_EQ(links.entries().size(), 2u) << "no temporary beside the link";
    }
}

TEST(SnapshotFile, AReplacedFileKeepsItsOwnerAndGroup) {
    if (::geteuid() != 0) GTEST_SKIP() << "only root may save over another user's file";
    TemporaryFolder folder;
    const std::string path = folder.file("picture.bmp");
    testing::writeText(path, "theirs");
    // Owner, group and mode are set away from root's own, so each can be checked after the
    // replace.
    ASSERT_EQ(::chown(path.c_str(), kOtherUser, kOtherUser), 0);
    ::chmod(path.c_str(), 0640);
    std::unique_ptr<SnapshotFile> file = SnapshotFile::create(path);
    ASSERT_TRUE(file);
    ASSERT_TRUE(file->write(kNewBytes));
    ASSERT_TRUE(file->commit());
    struct stat info {};
    ASSERT_EQ(::stat(path.c_str(), &info), 0);
    EXPECT_EQ(info.st_uid, kOtherUser);
    EXPECT_EQ(info.st_gid, kOtherUser);
    EXPECT_EQ(info.st_mode & 07777, 0640u);
}

} // namespace
} // namespace halvern
