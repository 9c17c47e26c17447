/*
 * Saves groups of files so that either all targets change or none does, and checks the folder
 * after success, failure and a killed process. A group hands out one stream per open; finish then
 * takes the entry's index in the order of opening, and commit puts the finished texts in place of
 * the targets. A group destroyed without a commit removes its temporaries. The later tests cover
 * the lock held while saving, permissions, leftovers of dead processes and long names.
 */
#include "runtime/AtomicFileGroup.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>

#include "support/FileSizeLimit.h"
#include "support/TempFolder.h"
#include "support/Unprivileged.h"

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
    // The indices follow the order of the two opens. The stream writes above are not checked, so a
    // failed write has to show up here or in the commit.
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
    // The inner scope destroys the group before the folder is examined; its one entry is finished,
    // so only the commit is lacking.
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
    // The 5 bytes of "small" fit in the limit and the 100000 of the second text do not, so one
    // good entry is held back by a bad one.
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
  // Entry 1 is b.txt, the one never finished. The finished a.txt is not put in place either.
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
  // The listing also shows that no temporary or saved old copy is left behind.
  EXPECT_EQ(folder.listing(), "a.txt b.txt");
}

TEST_F(AtomicFileGroupTest, AFailedRenameRemovesTargetsThatDidNotExistBefore) {
  fs::create_directories(folder.path() / "b.txt" / "inside");
  EXPECT_FALSE(save("new a", "new b"));
  // There are no old contents to restore here, so undoing the save means removing the new file.
  EXPECT_FALSE(folder.exists("a.txt"));
}

TEST_F(AtomicFileGroupTest, OpenFailsInAMissingFolder) {
  crt::AtomicFileGroup group;
  EXPECT_EQ(group.open(folder.file("missing/a.txt")), nullptr);
}

TEST_F(AtomicFileGroupTest, TheSavedFileKeepsThePermissionsOfTheOldOne) {
  folder.write("a.txt", "old a");
  // A new file normally gets its mode from the umask, so finding exactly this mode afterwards
  // shows that it was carried over.
  fs::permissions(folder.file("a.txt"), fs::perms::owner_read | fs::perms::owner_write);
  ASSERT_TRUE(save("new a", "new b"));
  EXPECT_EQ(fs::status(folder.file("a.txt")).permissions(), fs::perms::owner_read | fs::perms::owner_write);
}

TEST_F(AtomicFileGroupTest, ALinkIsSavedThroughToTheFileItNames) {
  folder.write("real.txt", "old");
  // The link's target is relative and resolves in the link's own folder. Renaming onto a.txt
  // itself would replace the link and leave real.txt old.
  fs::create_symlink("real.txt", folder.path() / "a.txt");
  ASSERT_TRUE(save("new a", "new b"));
  EXPECT_TRUE(fs::is_symlink(folder.path() / "a.txt"));
  EXPECT_EQ(folder.read("real.txt"), "new a");
}

TEST(AtomicFileGroup, TemporarySiblingsLieBesideTheTargetAndDiffer) {
  const std::string one = crt::AtomicFileGroup::temporarySibling("/some/folder/x.NAME");
  // The same argument has to give a new name on each of these calls, or two saves of one file
  // would share a temporary.
  const std::string two = crt::AtomicFileGroup::temporarySibling("/some/folder/x.NAME");
  EXPECT_EQ(fs::path(one).parent_path(), "/some/folder");
  EXPECT_NE(one, two);
  EXPECT_TRUE(crt::pathExists("/"));
  EXPECT_FALSE(crt::pathExists("/no/such/path/anywhere"));
}

}  // namespace

namespace {

// Saves one text through a group; the failure's reason, or "" when saved.
std::string saveOne(const std::string& target, const std::string& text,
                    std::chrono::milliseconds lockWait = crt::AtomicFileGroup::defaultLockWait) {
  crt::AtomicFileGroup group(lockWait);
  std::ostream* out = group.open(target);
  if (!out) return group.failureReason();
  *out << text;
  // The whole && chain is the condition: commit runs only after a successful finish, and a failure
  // of either gives the reason.
  return group.finish(0) && group.commit() ? "" : group.failureReason();
}

TEST_F(AtomicFileGroupTest, AFileTheUserMayNotWriteIsRefusedAsADirectWriteWouldBe) {
  // The rename would replace a read-only file without asking; root may write it directly.
  struct Case {
    fs::perms mode;
    std::string reason;
  };
  const Case cases[] = {{fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read, "Permission denied"},
                        {fs::perms::owner_read | fs::perms::owner_write, ""}};
  openToEveryone(folder.path().string());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.reason);
    folder.write("a.txt", "old");
    // The owner bits of the mode apply to the saving user only if that user owns the file.
    giveToUnprivilegedUser(folder.file("a.txt"));
    fs::permissions(folder.file("a.txt"), c.mode);
    EXPECT_EQ(asUnprivilegedUser([&] { return saveOne(folder.file("a.txt"), "new"); }), c.reason);
    EXPECT_EQ(folder.read("a.txt"), c.reason.empty() ? "new" : "old");
    // The mode is the same after a refused save and after a successful one.
    EXPECT_EQ(fs::status(folder.file("a.txt")).permissions(), c.mode);
    EXPECT_EQ(folder.listing(), "a.txt");
  }
}

TEST_F(AtomicFileGroupTest, ASecondSaverOfTheSamePairIsRefusedUntilTheFirstIsDone) {
  // This group stays open and uncommitted during the next two saves, so it holds its lock from
  // open onwards.
  crt::AtomicFileGroup first;
  std::ostream* names = first.open(folder.file("x.NAME"));
  ASSERT_NE(names, nullptr);
  *names << "first";
  // The partner file shares the lock of the pair.
  EXPECT_EQ(saveOne(folder.file("x.DATA"), "second", std::chrono::milliseconds(50)),
            "Another program is saving this file");
  // Another base name has another lock, so this save succeeds while the first is still going on.
  EXPECT_EQ(saveOne(folder.file("other.NAME"), "third", std::chrono::milliseconds(50)), "");
  ASSERT_TRUE(first.finish(0) && first.commit());
  // The group object still exists, so it is the commit that released the lock, not the destructor.
  EXPECT_EQ(saveOne(folder.file("x.DATA"), "second", std::chrono::milliseconds(50)), "");
  EXPECT_EQ(folder.listing(), "other.NAME x.DATA x.NAME");
}

TEST_F(AtomicFileGroupTest, ALaterSaveRemovesTheTemporariesOfDeadSavesOfThatFile) {
  folder.write("a.txt", "old");
  // A save that dies before its commit, as under kill -9: nothing of it is cleaned up.
  const pid_t child = ::fork();
  // _exit runs no destructors, so the child leaves its temporary and lock file behind; the flush
  // makes sure the text has reached the temporary.
  if (child == 0) {
    crt::AtomicFileGroup dying;
    if (std::ostream* out = dying.open(folder.file("a.txt"))) *out << std::string(100000, 'x') << std::flush;
    ::_exit(0);
  }
  // Waiting also reaps the child. Until then its process id would still exist and the child could
  // pass for a running save.
  int status = 0;
  ::waitpid(child, &status, 0);
  ASSERT_EQ(std::distance(fs::directory_iterator(folder.path()), fs::directory_iterator()), 3);  // + temporary, lock
  // Earlier versions named their temporaries after the file; the dead process's go too, and
  // so does nothing that only looks like one.
  folder.write(".a.txt.tmp" + std::to_string(child) + ".0", "old temporary");
  folder.write(".a.txt.tmp" + std::to_string(child) + ".notes", "the user's");
  // A temporary of a save that is still running stays.
  const std::string live = crt::AtomicFileGroup::temporarySibling(folder.file("a.txt"));
  // The name was made by this process, which is still running, so the save below must not take it
  // for a leftover.
  std::ofstream(live) << "live";
  ASSERT_EQ(saveOne(folder.file("a.txt"), "new"), "");
  EXPECT_EQ(folder.read("a.txt"), "new");
  // Gone are the child's temporary, its lock and the old-style ".0" file; the notes stay because
  // their ending is not a number.
  EXPECT_EQ(folder.listing(),
            ".a.txt.tmp" + std::to_string(child) + ".notes " + fs::path(live).filename().string() + " a.txt");
}

TEST_F(AtomicFileGroupTest, NamesUpToTheSystemsLimitSaveAndLongerOnesAreRefused) {
  // 255 bytes is the usual limit for one file name. A temporary or lock named by adding to a name
  // this long would exceed it.
  const std::string longest(255, 'n');
  EXPECT_EQ(saveOne(folder.file(std::string(250, 'n')), "250"), "");
  EXPECT_EQ(saveOne(folder.file(longest), "255"), "");
  EXPECT_EQ(folder.read(longest), "255");
  EXPECT_EQ(saveOne(folder.file(longest + "x"), "256"), "File name too long");
  // The shorter name is a prefix of the longer, so it sorts first.
  EXPECT_EQ(folder.listing(), std::string(250, 'n') + " " + longest);
}

}  // namespace
