// Access files through the reader program: damaged files and misbehaving readers end in a
// message naming the file, dates read as stored, and queries over refused queries say why.
#include "dbbrowser/engine/MdbDatabase.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "dbbrowser/BrowseFixture.h"
#include "dbbrowser/DbFixture.h"
#include "dbbrowser/VariantToText.h"
#include "dbbrowser/engine/DbDate.h"
#include "dbbrowser/engine/MdbProtocol.h"

namespace {

std::string damagedMessage(const std::string& path) {
  return "The Access file '" + path + "' could not be read: the file is damaged or not an Access database.";
}

// Sets an environment variable of this process (and so of the readers it starts) for the
// life of the object.
class ScopedEnvironment {
 public:
  ScopedEnvironment(const char* name, const std::string& value) : name_(name) { ::setenv(name, value.c_str(), 1); }
  ~ScopedEnvironment() { ::unsetenv(name_); }

 private:
  const char* name_;
};

// A copy of a sample file with one byte inverted.
std::string withByteFlipped(const TempFolder& folder, const char* sample, std::size_t offset) {
  std::ifstream in(accessFixture(sample), std::ios::binary);
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  bytes.at(offset) = static_cast<char>(~bytes[offset]);
  const std::string path = folder.file("flipped-" + std::to_string(offset) + ".mdb");
  std::ofstream(path, std::ios::binary) << bytes;
  return path;
}

// Runs an action that must fail with the message of a damaged file; returns the message.
template <class Action>
std::string failure(const std::string& path, Action action) {
  try {
    action();
  } catch (const DbException& error) {
    EXPECT_EQ(error.number(), dbError::CannotOpen);
    EXPECT_EQ(std::string(error.what()).rfind(damagedMessage(path), 0), 0u) << error.what();
    return error.what();
  }
  ADD_FAILURE() << "no failure on " << path;
  return {};
}

}  // namespace

TEST(MdbDatabase, DamagedFilesAreRefusedWithAMessageNamingTheFile) {
  SKIP_WITHOUT_ACCESS_FIXTURE("DateTestDatabase.mdb");
  TempFolder folder;
  // The table definition of DateTest is page 18; these bytes of it damage its columns and
  // its indexes (libmdb answers short arrays for them).
  const std::string columns = withByteFlipped(folder, "DateTestDatabase.mdb", 18 * 4096 + 46);
  const std::string indexes = withByteFlipped(folder, "DateTestDatabase.mdb", 18 * 4096 + 48);
  const struct {
    std::string path;
    const char* reason;
  } tableDefinitions[] = {{accessFixture("damaged/one-byte-table-definition.mdb").string(), "the columns"},
                          {columns, "the columns"},
                          {indexes, "the indexes"}};
  for (const auto& c : tableDefinitions) {
    auto db = DbDatabase::open(c.path);
    // One table cannot be read; the reader lives on and answers for the others.
    std::vector<std::string> refusals;
    for (const DbTableInfo& table : db->tables()) {
      try {
        db->tableDef(table.name);
      } catch (const DbException&) {
        refusals.push_back(failure(c.path, [&] { db->tableDef(table.name); }));
      }
    }
    ASSERT_EQ(refusals.size(), 1u) << c.path;
    EXPECT_NE(refusals[0].find(std::string("(") + c.reason + " of the table '"), std::string::npos) << refusals[0];
  }
  // A catalog that makes libmdb allocate without end fails at opening.
  const std::string runaway = accessFixture("damaged/catalog-runaway-memory.mdb").string();
  failure(runaway, [&] { DbDatabase::open(runaway); });
}

TEST(MdbDatabase, AReaderThatHangsAllocatesCrashesOrBabblesIsStopped) {
  SKIP_WITHOUT_ACCESS_FIXTURE("nwind.mdb");
  const std::string path = accessFixture("nwind.mdb").string();
  const struct {
    const char* fault;
    const char* timeout;  // seconds; the default for the faults that end by themselves
    const char* reason;
  } faults[] = {{"sleep", "0.2", "(the reader gave no answer within 0.2 s and was stopped)"},
                {"allocate", "", "bad_alloc"},
                {"crash", "", "(the reader was stopped by signal 11 (Segmentation fault))"},
                {"garbage", "", "(the reader's answer is garbled: a count exceeds the answer)"}};
  for (const auto& c : faults) {
    ScopedEnvironment fault("TESRA_MDB_READER_FAULT", c.fault);
    ScopedEnvironment timeout("TESRA_MDB_READER_TIMEOUT", c.timeout);
    const std::string message = failure(path, [&] { DbDatabase::open(path); });
    EXPECT_NE(message.find(c.reason), std::string::npos) << c.fault << ": " << message;
  }
}

TEST(MdbDatabase, AReaderLostInATableIsStartedAgainForTheNextRequest) {
  SKIP_WITHOUT_ACCESS_FIXTURE("nwind.mdb");
  const std::string path = accessFixture("nwind.mdb").string();
  // Request 1 opens the file, 2 opens the table, 3 fetches its rows.
  ScopedEnvironment fault("TESRA_MDB_READER_FAULT", "crash@3");
  auto db = DbDatabase::open(path);
  auto shippers = db->openTable("Shippers");
  failure(path, [&] { shippers->fetch(); });
  failure(path, [&] { shippers->fetch(); });
  EXPECT_EQ(db->tableDef("Shippers").fields.size(), 3u);
}

TEST(MdbDatabase, ReadsEveryDateAsStored) {
  SKIP_WITHOUT_ACCESS_FIXTURE("DateTestDatabase.mdb");
  auto db = DbDatabase::open(accessFixture("DateTestDatabase.mdb").string());
  auto rows = db->openTable("DateTest");
  // Rows 2 to 4 hold the year 9999 and years before 1900 and 1000; each reads as itself.
  const std::vector<std::vector<std::string>> expected = {
      {"2021-12-02", "2021-12-02", "2021-12-02"},
      {"9999-01-01", "9999-01-01", "9999-01-01"},
      {"1898-01-01", "1899-01-01", "1900-01-01"},
      {"0632-01-01", "0633-01-01", "0634-01-01"},
  };
  for (const auto& row : expected) {
    ASSERT_TRUE(rows->fetch());
    for (int field = 1; field <= 3; ++field) {
      const DbVariant& value = rows->value(field);
      ASSERT_EQ(value.type, DbVariant::Date);
      EXPECT_EQ(formatIsoDate(value.real), row[static_cast<std::size_t>(field - 1)]);
      EXPECT_EQ(VariantToText(value), formatDate(value.real, "%m %d %y"));
    }
  }
}

TEST(MdbDatabase, AQueryOverARefusedQueryNamesItAndWhy) {
  SKIP_WITHOUT_ACCESS_FIXTURE("nwind.mdb");
  auto db = DbDatabase::open(accessFixture("nwind.mdb").string());
  const struct {
    const char* query;
    const char* message;
  } cases[] = {
      {"Order Subtotals", "This query cannot be run on an Access file: no such function: CCur"},
      {"Sales Totals by Amount",
       "This query cannot be run on an Access file: it uses the query 'Order Subtotals', which cannot be run either: "
       "no such function: CCur"},
      {"Category Sales for 1995",
       "This query cannot be run on an Access file: it uses the query 'Product Sales for 1995', which cannot be run "
       "either: no such function: CCur"},
  };
  for (const auto& c : cases) {
    try {
      db->openQuery(c.query, {});
      ADD_FAILURE() << c.query << " ran";
    } catch (const DbException& error) {
      EXPECT_EQ(std::string(error.what()), c.message);
      EXPECT_EQ(error.number(), dbError::NotRunnable);
    }
  }
}

TEST(MdbProtocol, RefusesAnswersThatRunPastTheirEnd) {
  using namespace mdbProtocol;
  const std::string field = Writer().fields({{"Name", dbType::Text, 20}}).bytes();
  const std::string cases[] = {
      std::string("\x05\x00", 2),                                   // shorter than a count
      Writer().u32(1000).bytes(),                                   // more fields than bytes
      field.substr(0, field.size() - 1),                            // a field cut short
      Writer().u32(1).str("Name").i64(99).i64(0).bytes(),           // an unknown type
  };
  for (const std::string& bytes : cases) {
    Reader in(bytes);
    EXPECT_THROW(in.fields(), MdbProtocolError);
  }
  const std::string value = Writer().u32(0x77).bytes();
  Reader unknown(value);
  EXPECT_THROW(unknown.value(), MdbProtocolError);
}

TEST_F(BrowseTest, ADamagedAccessFileOpensNoDocumentAndSaysWhy) {
  SKIP_WITHOUT_ACCESS_FIXTURE("damaged/catalog-runaway-memory.mdb");
  const std::string path = accessFixture("damaged/catalog-runaway-memory.mdb").string();
  ui.answerMessage(MessageAnswer::No);
  BrowseWindow window(path);
  EXPECT_FALSE(window.opened);
  ASSERT_EQ(ui.messageTexts().size(), 1u);
  EXPECT_EQ(ui.messageTexts()[0].rfind(damagedMessage(path), 0), 0u) << ui.messageTexts()[0];
}
