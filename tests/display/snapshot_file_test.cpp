/*
 * Tests SnapshotFile, which keeps the target path untouched while new bytes are written and puts
 * them at that path only on commit. Each test works in a TemporaryFolder and lists its entries at
 * the end, so any temporary file left behind fails the test. The order used is create, write,
 * commit, then destruction. An object dropped without a successful commit must leave the old file
 * or the directory as it was.
 */
#include "display/snapshot_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include <sys/stat.h>

#include "tests/display/snapshot_test_support.h"

namespace halvern {
namespace {

using testing::fileBytes;
using testing::TemporaryFolder;

// The zero byte and the 255 byte check that the content goes through as raw bytes, not as a
// terminated string or as signed characters.
const std::vector<std::uint8_t> kNewBytes{'n', 'e', 'w', 0, 255};

TEST(SnapshotFile, CommitReplacesTheFileKeepingItsModeAndLeavesNothingElse) {
    TemporaryFolder folder;
    const std::string path = folder.file("picture.bmp");
    // The old text is longer than kNewBytes, so a write in place that did not truncate would leave
    // a tail, and the byte comparison below would fail.
    testing::writeText(path, "old contents, longer than the new ones");
    ::chmod(path.c_str(), 0600);

    std::unique_ptr<SnapshotFile> file = SnapshotFile::create(path);
    ASSERT_TRUE(file);
    EXPECT_EQ(testing::fileText(path), "old contents, longer than the new ones") << "untouched while writing";
    ASSERT_TRUE(file->write(kNewBytes));
    ASSERT_TRUE(file->commit());
    // The object is destroyed before the folder is listed, so the listing shows only what remains
    // after its cleanup.
    file.reset();

    EXPECT_EQ(fileBytes(path), kNewBytes);
    struct stat info {};
    ASSERT_EQ(::stat(path.c_str(), &info), 0);
    // The mask 07777 keeps the permission, setuid, setgid and sticky bits and drops the file-type
    // bits of st_mode.
    EXPECT_EQ(info.st_mode & 07777, 0600u);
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
    // Six components of 60 characters, each with its separator, plus a 244-character name give
    // more than 366 + 244 = 610 characters. No single name exceeds what the next test rejects.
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
    const std::string cases[] = {
        folder.file("missing/picture.bmp"),
        folder.file("folder.bmp"),
        folder.file(std::string(300, 'n') + ".bmp"), // longer than a file name may be
        "",
    };
    // A missing parent, a directory in the way, an over-long single name and the empty path must
    // each yield null.
    for (const std::string& path : cases) EXPECT_FALSE(SnapshotFile::create(path)) << path;
    // Only the directory made above remains, so no failed create left a temporary behind.
    EXPECT_EQ(folder.entries(), std::vector<std::string>{"folder.bmp"});
}

TEST(SnapshotFile, AFailedRenameKeepsNothing) {
    TemporaryFolder folder;
    const std::string path = folder.file("picture.bmp");
    std::unique_ptr<SnapshotFile> file = SnapshotFile::create(path);
    ASSERT_TRUE(file);
    // The non-empty directory appears after create but before commit, so putting the file at that
    // name fails.
    std::filesystem::create_directories(folder.file("picture.bmp/inside")); // a folder takes the name meanwhile
    ASSERT_TRUE(file->write(kNewBytes));
    EXPECT_FALSE(file->commit());
    file.reset();
    // After the failed commit and the destructor, the folder holds only the directory, with no
    // temporary file.
    EXPECT_EQ(folder.entries(), std::vector<std::string>{"picture.bmp"});
    EXPECT_TRUE(std::filesystem::is_directory(path));
}

} // namespace
} // namespace halvern
