/*
 * Checks that named streams saved in a compound file read back unchanged, and that a save that
 * fails leaves its folder as it was. The writer collects streams and puts nothing on the disk
 * before commit; the reader opens a finished file and hands out streams by name. Both report
 * trouble as std::runtime_error, whose text the tests compare. A test has a folder of its own, so
 * counting the entries in it reveals a temporary left behind. The failures are real ones from the
 * system: a directory in the way, a read-only file, a limit on file size.
 */
#include "compoundfile/CompoundFile.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "support/FileSizeLimit.h"
#include "support/Unprivileged.h"

namespace fs = std::filesystem;

namespace {

class CompoundFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id and test name keep runs at the same time apart; remove_all clears what an
    // earlier process with the same id may have left.
    folder = fs::temp_directory_path() / ("tesra-cf-" + std::to_string(::getpid()) + "-" +
                                          ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(folder);
    fs::create_directories(folder);
  }
  void TearDown() override { fs::remove_all(folder); }
  std::string path(const std::string& name) const { return (folder / name).string(); }
  static std::string contents(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }
  static void write(const std::string& file, const std::string& name, const std::string& data) {
    CompoundFileWriter writer(file);
    writer.writeStream("name", name);
    writer.writeStream("data", data);
    writer.commit();
  }
  fs::path folder;
};

// Gives the message of the std::runtime_error that the action throws. With no exception the test
// fails here and goes on with an empty text; an exception of another type passes through to the
// test framework.
std::string expectThrows(const std::function<void()>& action) {
  try {
    action();
  } catch (const std::runtime_error& e) {
    return e.what();
  }
  ADD_FAILURE() << "no exception";
  return {};
}

}  // namespace

TEST_F(CompoundFileTest, StreamsReadBackExactlyAndTheFileIsAnOle2File) {
  const std::string big(200000, 'x');  // past the small-block limit
  write(path("a.tsrds"), "#attributes\nA\tcontinuous\tvisible\t1\n#noclass\n", big);
  CompoundFileReader reader(path("a.tsrds"));
  // The names come back as data, name, although write() stores name first.
  EXPECT_EQ(reader.entryNames(), (std::vector<std::string>{"data", "name"}));
  EXPECT_TRUE(reader.hasStream("data"));
  EXPECT_FALSE(reader.hasStream("other"));
  EXPECT_EQ(reader.readStream("name"), "#attributes\nA\tcontinuous\tvisible\t1\n#noclass\n");
  EXPECT_EQ(reader.readStream("data"), big);
  EXPECT_EQ(contents(path("a.tsrds")).substr(0, 8), std::string("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8));
}

TEST_F(CompoundFileTest, TheSameStreamsGiveTheSameBytes) {
  write(path("a.tsrds"), "n", "d");
  write(path("b.tsrds"), "n", "d");
  // The files differ in path and time of writing, so neither may leave a trace in the bytes.
  EXPECT_EQ(contents(path("a.tsrds")), contents(path("b.tsrds")));
  write(path("c.tsrds"), "", "");
  // An empty stream still exists: it reads as empty text, where an absent one would throw.
  EXPECT_EQ(CompoundFileReader(path("c.tsrds")).readStream("name"), "");
}

TEST_F(CompoundFileTest, RefusesFilesThatAreMissingOrNotCompoundFiles) {
  std::ofstream(path("text.tsrds")) << "#attributes\n";
  EXPECT_EQ(expectThrows([&] { CompoundFileReader reader(path("text.tsrds")); }),
            "The file " + path("text.tsrds") + "\nis not a compound file.");
  // rfind from position 0 tests the beginning only; the reason that follows is left open.
  EXPECT_EQ(expectThrows([&] { CompoundFileReader reader(path("missing.tsrds")); }).rfind("Cannot open the file " + path("missing.tsrds"), 0), 0u);
  write(path("a.tsrds"), "n", "d");
  EXPECT_EQ(expectThrows([&] { CompoundFileReader(path("a.tsrds")).readStream("other"); }),
            "The compound file " + path("a.tsrds") + "\nhas no stream \"other\".");
}

TEST_F(CompoundFileTest, AStreamWhoseSizeItsBlocksDoNotHoldIsReportedDamaged) {
  // The size field of a directory entry, past its 64-byte UTF-16 name.
  constexpr std::size_t sizeField = 120;
  // The name "data" as UTF-16 with its end mark; the length is given because the zero bytes would
  // otherwise end the string after "d".
  const std::string name("d\0a\0t\0a\0\0\0", 10);
  // Sizes within the file's length (libgsf drops an entry that claims more than the file).
  for (const std::uint32_t size : {1000u, 2000u}) {
    // 100 bytes take two small blocks of 64, which can hold neither of the sizes claimed below.
    write(path("a.tsrds"), "n", std::string(100, 'd'));
    std::string bytes = contents(path("a.tsrds"));
    const std::size_t entry = bytes.find(name);
    ASSERT_NE(entry, std::string::npos);
    // The size is stored low byte first: 1000, or 0x3E8, becomes E8 03 00 00.
    for (std::size_t i = 0; i < 4; ++i) bytes[entry + sizeField + i] = static_cast<char>(size >> (8 * i));
    std::ofstream(path("a.tsrds"), std::ios::binary) << bytes;
    EXPECT_EQ(expectThrows([&] { CompoundFileReader(path("a.tsrds")).readStream("data"); }),
              "Error reading the stream \"data\" of " + path("a.tsrds"))
        << size;
  }
}

TEST_F(CompoundFileTest, AFailedCommitLeavesWhatWasThereAndNoTemporary) {
  fs::create_directories(path("taken.tsrds/inside"));  // cannot be replaced by a file
  CompoundFileWriter writer(path("taken.tsrds"));
  writer.writeStream("name", "new");
  // The streams are accepted and the failure comes at commit, hence "Error writing"; the two cases
  // below, where no file can be made in the folder, say "Cannot create".
  EXPECT_EQ(expectThrows([&] { writer.commit(); }), "Error writing the compound file " + path("taken.tsrds") + ":\nIs a directory");
  EXPECT_TRUE(fs::is_directory(path("taken.tsrds/inside")));
  // The one entry is the directory taken.tsrds itself; a second would be a temporary.
  EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 1);
  EXPECT_EQ(expectThrows([&] { write(path("no/such/folder/x.tsrds"), "n", "d"); }),
            "Cannot create the compound file " + path("no/such/folder/x.tsrds") + ":\nNo such file or directory");
  std::ofstream(path("plain")) << "a file where a folder should be";
  EXPECT_EQ(expectThrows([&] { write(path("plain/x.tsrds"), "n", "d"); }),
            "Cannot create the compound file " + path("plain/x.tsrds") + ":\nNot a directory");
}

TEST_F(CompoundFileTest, NothingIsWrittenBeforeCommit) {
  {
    CompoundFileWriter writer(path("never.tsrds"));
    writer.writeStream("name", "x");
  }
  // A writer that goes out of scope without commit drops its streams.
  EXPECT_FALSE(fs::exists(path("never.tsrds")));
  EXPECT_TRUE(fs::is_empty(folder));
}

TEST_F(CompoundFileTest, AReadOnlyFileIsRefusedAndKept) {
  std::ofstream(path("kept.tsrds")) << "old";
  fs::permissions(path("kept.tsrds"), fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  // The other user may write in the folder, so the refusal has to come from the mode of the file.
  // Renaming a new file over it would need rights on the folder only, and would replace it.
  openToEveryone(folder.string());
  // Root is not held back by file modes, so the save must run as an ordinary user.
  EXPECT_EQ(asUnprivilegedUser([&] { return expectThrows([&] { write(path("kept.tsrds"), "n", "d"); }); }),
            "Cannot create the compound file " + path("kept.tsrds") + ":\nPermission denied");
  EXPECT_EQ(contents(path("kept.tsrds")), "old");
  EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 1);
}

TEST_F(CompoundFileTest, AFullDiskAtAnyPointFailsWithItsReasonAndLeavesTheOldFile) {
  std::ofstream(path("kept.tsrds")) << "old";
  // Limits that stop the save in its first block, in the middle of the data and in the
  // directory written last.
  for (const rlim_t limit : {rlim_t{100}, rlim_t{20000}, rlim_t{30500}}) {
    SCOPED_TRACE(limit);
    // The limit holds until the end of this round; the checks below only read.
    const FileSizeLimit small(limit);
    const std::string failure = expectThrows([&] { write(path("kept.tsrds"), "names", std::string(30000, 'd')); });
    // The words before the first colon are left open, as the save stops at different points. A
    // message without a colon would make substr throw.
    EXPECT_EQ(failure.substr(failure.find(':')), ":\nFile too large");
    EXPECT_EQ(contents(path("kept.tsrds")), "old");
    EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 1);
  }
}
