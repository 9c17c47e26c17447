#pragma once
#include <sqlite3.h>

#include <condition_variable>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "dbbrowser/engine/DbRecordset.h"

// A text column of the current row ("" for null).
const char* columnText(sqlite3_stmt* stmt, int column);
// A column of the current row of a statement as a value of its field's type; a value that
// does not fit the type passes as the number or text it is.
DbVariant columnValue(sqlite3_stmt* stmt, int column, int fieldType);
// The engine's message for the connection's last error; a lock held by another
// connection is named as such.
std::string engineError(sqlite3* db);
// Steps a statement: true on a row, false when done; an error throws the engine's message.
bool stepRow(sqlite3_stmt* stmt);
// How long every connection waits for another's lock before it fails.
inline constexpr int busyTimeoutMs = 3000;
// Opens a file for reading in another thread; null with the reason when it cannot.
sqlite3* openReadConnection(const std::string& path, std::string& error);

// The rows of a large table read by several connections at once. The table is cut into
// blocks of blockRows rows by their rowids: each block's end is found by stepping over
// its rowids (cheap next to reading the rows), and the connections take the blocks in
// turn, so sparse or extreme rowids cost nothing. The rows come out in rowid order; at
// most a few blocks per connection are read ahead, so memory stays bounded. The texts of
// the values are made by the connections' threads too. A block that fails fails the read.
class SqliteTableScan : public DbRecordset {
 public:
  static constexpr long blockRows = 4096;

  SqliteTableScan(std::string path, const std::string& table, std::vector<DbFieldInfo> fields, int connections);
  ~SqliteTableScan() override;

  const std::vector<DbFieldInfo>& fields() const override { return fields_; }
  bool fetch() override;
  void rewind() override;
  const DbVariant& value(int field) const override { return current_.values[index(field)]; }
  std::string valueText(int field) const override { return current_.texts[index(field)]; }

 private:
  struct Block {
    std::vector<DbVariant> values;
    std::vector<std::string> texts;
    std::size_t rows = 0;
    std::string error;
  };
  // The rowids of one block, both included.
  struct Range {
    sqlite3_int64 first = 0, last = 0;
  };

  std::size_t index(int field) const { return row_ * fields_.size() + static_cast<std::size_t>(field); }
  void start();
  void stop();
  void work();
  // Takes the next block; false when there is none left or the scan stops.
  bool claim(sqlite3_stmt* boundary, long& block, Range& range, std::string& error);
  void readBlock(sqlite3* db, sqlite3_stmt* stmt, const Range& range, Block& out) const;

  const std::string path_;
  const std::string sql_;
  const std::string boundarySql_;
  const std::vector<DbFieldInfo> fields_;
  const int connections_;

  std::mutex mutex_;
  std::condition_variable changed_;
  std::map<long, Block> ready_;
  long consumed_ = 0;          // the block being handed out
  long claimed_ = 0;           // blocks taken by the connections
  long blocks_ = -1;           // all blocks, once the last one is taken
  sqlite3_int64 nextFirst_ = 0;  // the first rowid of the next block
  bool claiming_ = false;      // a connection is finding the next block's end
  bool stopping_ = false;
  std::vector<std::thread> workers_;

  Block current_;
  std::size_t row_ = 0;
  bool started_ = false;  // the current block is being handed out
  bool failed_ = false;   // a block failed: the read has ended
};
