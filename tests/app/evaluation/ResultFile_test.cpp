/*
 * Checks that a result file counts as held under every path that reaches it while it is open, and
 * that it is free again, with its text written, once its owner is gone.
 */
#include "app/evaluation/ResultFile.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

namespace {

namespace fs = std::filesystem;

TEST(ResultFile, AnOpenFileIsHeldUnderEveryNameThatReachesItUntilItCloses) {
  // The process id keeps test programs that run at the same time out of each other's folder.
  const fs::path folder = fs::temp_directory_path() / ("tesra-resultfile-" + std::to_string(::getpid()));
  fs::create_directories(folder);
  const std::string file = (folder / "results.txt").string();
  auto open = ResultFile::create(file);
  ASSERT_NE(open, nullptr);
  fs::create_symlink(file, folder / "symlink.txt");
  fs::create_hard_link(file, folder / "hardlink.txt");
  std::ofstream(folder / "other.txt") << "x";
  // The last two must simply answer false: one is a different file, the other does not exist.
  const std::pair<fs::path, bool> names[] = {{file, true},
                                             {folder / "." / "results.txt", true},
                                             {folder / "symlink.txt", true},
                                             {folder / "hardlink.txt", true},
                                             {folder / "other.txt", false},
                                             {folder / "missing.txt", false}};
  for (const auto& [name, held] : names) {
    EXPECT_EQ(ResultFile::isHeld(name.string()), held) << name;
    EXPECT_EQ(ResultFile::sameFile(name.string(), file), held) << name;
  }
  open->text() << "one line\n";
  EXPECT_TRUE(open->flush());
  EXPECT_TRUE(open->failure().empty());
  // Destroying the object is what releases the file; isHeld must then answer false although the
  // file still exists.
  open.reset();
  EXPECT_FALSE(ResultFile::isHeld(file));
  std::ifstream in(file);
  std::string line;
  EXPECT_TRUE(std::getline(in, line));
  EXPECT_EQ(line, "one line");
  fs::remove_all(folder);
}

}  // namespace
