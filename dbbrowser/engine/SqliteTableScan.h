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
// A column of the current row of a statement as a value of its field's type.
DbVariant columnValue(sqlite3_stmt* stmt, int column, int fieldType);

// The rows of a large table read by several connections at once: the rowids are cut into
// blocks, each connection reads every n-th block, and the rows come out in rowid order.
// At most a few blocks per connection are read ahead, so memory stays bounded. The texts of
// the values are made by the connections' threads too.
class SqliteTableScan : public DbRecordset {
 public:
  static constexpr long blockRows = 4096;

  SqliteTableScan(std::string path, const std::string& table, std::vector<DbFieldInfo> fields, sqlite3_int64 firstRowid,
                  sqlite3_int64 lastRowid, int connections);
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

  std::size_t index(int field) const { return row_ * fields_.size() + static_cast<std::size_t>(field); }
  void start();
  void stop();
  void work(long firstBlock);
  void readBlock(sqlite3* db, sqlite3_stmt* stmt, long block, Block& out) const;

  const std::string path_;
  const std::string sql_;
  const std::vector<DbFieldInfo> fields_;
  const sqlite3_int64 firstRowid_;
  const long blocks_;
  const int connections_;

  std::mutex mutex_;
  std::condition_variable changed_;
  std::map<long, Block> ready_;
  long consumed_ = 0;  // the block being handed out
  bool stopping_ = false;
  std::vector<std::thread> workers_;

  Block current_;
  std::size_t row_ = 0;
  bool started_ = false;  // the current block is being handed out
};
