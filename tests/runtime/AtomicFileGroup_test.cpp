#include "runtime/AtomicFileGroup.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "support/FileSizeLimit.h"
#include "support/TempFolder.h"

namespace {
namespace fs = std::filesystem;

class AtomicFileGroupTest : public ::testing::Test {
 protected:
  // Writes both texts through one group; true when the commit succeeded.
  bool save(const std::string& first, const std::string& second) {
    crt::AtomicFileGroup group;
    std::ostream* a = group.open(folder.file("a.txt"));
    std::ostream* b = group.open(folder.file("b.txt"));
    if (!a || !b) return false;
    *a << first;
    *b << second;
    const bool finished = group.finish(0) && group.finish(1);
    return finished && group.commit();
  }

  TempFolder folder;
};

TEST_F(AtomicFileGroupTest, CommitReplacesEveryTargetAndLeavesNoTemporaries) {
  folder.write("a.txt", "old a");
  ASSERT_TRUE(save("new a", "new b"));
  EXPECT_EQ(folder.read("a.txt"), "new a");
  EXPECT_EQ(folder.read("b.txt"), "new b");
  EXPECT_EQ(folder.listing(), "a.txt b.txt");
}

TEST_F(AtomicFileGroupTest, WithoutCommitTheTargetsStayAndTemporariesGo) {
  folder.write("a.txt", "old a");
  {
    crt::AtomicFileGroup group;
    *group.open(folder.file("a.txt")) << "new a";
    EXPECT_TRUE(group.finish(0));
  }
  EXPECT_EQ(folder.read("a.txt"), "old a");
  EXPECT_EQ(folder.listing(), "a.txt");
}

TEST_F(AtomicFileGroupTest, AFailedWriteIsReportedAndNothingIsReplaced) {
  folder.write("a.txt", "old a");
  folder.write("b.txt", "old b");
  {
    const FileSizeLimit limit(64);
    EXPECT_FALSE(save("small", std::string(100000, 'x')));
  }
  EXPECT_EQ(folder.read("a.txt"), "old a");
  EXPECT_EQ(folder.read("b.txt"), "old b");
  EXPECT_EQ(folder.listing(), "a.txt b.txt");
}

TEST_F(AtomicFileGroupTest, CommitRefusesUnfinishedEntries) {
  crt::AtomicFileGroup group;
  *group.open(folder.file("a.txt")) << "a";
  *group.open(folder.file("b.txt")) << "b";
  ASSERT_TRUE(group.finish(0));
  EXPECT_FALSE(group.commit());
  EXPECT_EQ(group.failedEntry(), 1u);
  EXPECT_FALSE(folder.exists("a.txt"));
}

TEST_F(AtomicFileGroupTest, AFailedRenameGivesTheTargetsAlreadyReplacedTheirOldContents) {
  folder.write("a.txt", "old a");
  // A folder in the place of the second target cannot be replaced by a file.
  fs::create_directories(folder.path() / "b.txt" / "inside");
  EXPECT_FALSE(save("new a", "new b"));
  EXPECT_EQ(folder.read("a.txt"), "old a");
  EXPECT_TRUE(fs::is_directory(folder.path() / "b.txt" / "inside"));
  EXPECT_EQ(folder.listing(), "a.txt b.txt");
}

TEST_F(AtomicFileGroupTest, AFailedRenameRemovesTargetsThatDidNotExistBefore) {
  fs::create_directories(folder.path() / "b.txt" / "inside");
  EXPECT_FALSE(save("new a", "new b"));
  EXPECT_FALSE(folder.exists("a.txt"));
}

TEST_F(AtomicFileGroupTest, OpenFailsInAMissingFolder) {
  crt::AtomicFileGroup group;
  EXPECT_EQ(group.open(folder.file("missing/a.txt")), nullptr);
}

TEST_F(AtomicFileGroupTest, TheSavedFileKeepsThePermissionsOfTheOldOne) {
  folder.write("a.txt", "old a");
  fs::permissions(folder.file("a.txt"), fs::perms::owner_read | fs::perms::owner_write);
  ASSERT_TRUE(save("new a", "new b"));
  EXPECT_EQ(fs::status(folder.file("a.txt")).permissions(), fs::perms::owner_read | fs::perms::owner_write);
}

TEST_F(AtomicFileGroupTest, ALinkIsSavedThroughToTheFileItNames) {
  folder.write("real.txt", "old");
  fs::create_symlink("real.txt", folder.path() / "a.txt");
  ASSERT_TRUE(save("new a", "new b"));
  EXPECT_TRUE(fs::is_symlink(folder.path() / "a.txt"));
  EXPECT_EQ(folder.read("real.txt"), "new a");
}

TEST(AtomicFileGroup, TemporarySiblingsLieBesideTheTargetAndDiffer) {
  const std::string one = crt::AtomicFileGroup::temporarySibling("/some/folder/x.NAME");
  const std::string two = crt::AtomicFileGroup::temporarySibling("/some/folder/x.NAME");
  EXPECT_EQ(fs::path(one).parent_path(), "/some/folder");
  EXPECT_NE(one, two);
  EXPECT_TRUE(crt::pathExists("/"));
  EXPECT_FALSE(crt::pathExists("/no/such/path/anywhere"));
}

}  // namespace
