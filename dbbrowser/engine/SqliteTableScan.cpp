/*
 * Reads a table in blocks of consecutive rowids on several threads and hands its rows to one
 * reader in rowid order. Each worker opens its own connection, converts its blocks to values and
 * texts and puts them in ready_. The reader's fetch waits there for block consumed_, takes it out
 * and steps through its rows. The mutex guards the shared state, and one condition variable
 * signals both ways: a block has arrived, or the reader has moved on.
 */
#include "dbbrowser/engine/SqliteTableScan.h"

#include "dbbrowser/VariantToText.h"
#include "dbbrowser/engine/DbDate.h"
#include "dbbrowser/engine/SqlText.h"

const char* columnText(sqlite3_stmt* stmt, int column) {
  const unsigned char* text = sqlite3_column_text(stmt, column);
  return text ? reinterpret_cast<const char*>(text) : "";
}

DbVariant columnValue(sqlite3_stmt* stmt, int field, int fieldType) {
  // The storage class has to be read first, because the text and blob calls below may convert the
  // value and leave its type undefined.
  const int storage = sqlite3_column_type(stmt, field);
  if (storage == SQLITE_NULL) return DbVariant::null();
  const bool number = storage == SQLITE_INTEGER || storage == SQLITE_FLOAT;
  switch (fieldType) {
    case dbType::Boolean:
      if (number) return DbVariant::ofInteger(DbVariant::Bool, sqlite3_column_int64(stmt, field) != 0);
      break;
    case dbType::Byte:
      if (number) return DbVariant::ofInteger(DbVariant::UI1, sqlite3_column_int64(stmt, field) & 0xFF);
      break;
    case dbType::Integer:
      if (number) return DbVariant::ofInteger(DbVariant::I2, static_cast<short>(sqlite3_column_int64(stmt, field)));
      break;
    case dbType::Long:
      // A fraction in a Long column is kept as a real: 2.5 stays 2.5 instead of becoming 2.
      if (storage == SQLITE_INTEGER) return DbVariant::ofInteger(DbVariant::I4, sqlite3_column_int64(stmt, field));
      if (number) return DbVariant::ofReal(DbVariant::R8, sqlite3_column_double(stmt, field));
      break;
    case dbType::Currency:
      if (number) return DbVariant::ofReal(DbVariant::Cy, sqlite3_column_double(stmt, field));
      break;
    case dbType::Single:
      if (number) return DbVariant::ofReal(DbVariant::R4, static_cast<float>(sqlite3_column_double(stmt, field)));
      break;
    case dbType::Double:
      if (number) return DbVariant::ofReal(DbVariant::R8, sqlite3_column_double(stmt, field));
      break;
    case dbType::Date:
      if (number) return DbVariant::ofReal(DbVariant::Date, sqlite3_column_double(stmt, field));
      // Text that does not parse as a date falls through and is returned as text.
      if (const auto date = parseIsoDate(columnText(stmt, field))) return DbVariant::ofReal(DbVariant::Date, *date);
      break;
    case dbType::Binary:
    case dbType::LongBinary: {
      const auto* bytes = static_cast<const char*>(sqlite3_column_blob(stmt, field));
      return DbVariant::ofBytes(std::string(bytes ? bytes : "", static_cast<std::size_t>(sqlite3_column_bytes(stmt, field))));
    }
    default:
      break;
  }
  // Text fields, and a value that does not fit its column's type (SQLite allows it).
  return DbVariant::ofText(
      std::string(columnText(stmt, field), static_cast<std::size_t>(sqlite3_column_bytes(stmt, field))));
}

// The bounds in the SQL are half open, so neighbouring blocks share no row. Rowids 1 to 10000 give
// 9999 / 4096 + 1 = 3 blocks, starting at 1, 4097 and 8193.
SqliteTableScan::SqliteTableScan(std::string path, const std::string& table, std::vector<DbFieldInfo> fields,
                                 sqlite3_int64 firstRowid, sqlite3_int64 lastRowid, int connections)
    : path_(std::move(path)),
      sql_("SELECT * FROM " + quoteIdentifier(table) + " WHERE _rowid_ >= ?1 AND _rowid_ < ?2 ORDER BY _rowid_"),
      fields_(std::move(fields)),
      firstRowid_(firstRowid),
      blocks_(static_cast<long>((lastRowid - firstRowid) / blockRows + 1)),
      connections_(connections) {
  start();
}

SqliteTableScan::~SqliteTableScan() { stop(); }

void SqliteTableScan::start() {
  consumed_ = 0;
  stopping_ = false;
  started_ = false;
  ready_.clear();
  // Threads start last, once the state they read has been reset.
  for (int i = 0; i < connections_; ++i) workers_.emplace_back([this, i] { work(i); });
}

void SqliteTableScan::stop() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  changed_.notify_all();
  // Joined with the mutex released, since a worker needs it to see stopping_ and finish.
  for (auto& worker : workers_) worker.join();
  workers_.clear();
}

void SqliteTableScan::rewind() {
  stop();
  start();
}

void SqliteTableScan::readBlock(sqlite3* db, sqlite3_stmt* stmt, long block, Block& out) const {
  sqlite3_bind_int64(stmt, 1, firstRowid_ + block * blockRows);
  sqlite3_bind_int64(stmt, 2, firstRowid_ + (block + 1) * blockRows);
  out.values.reserve(static_cast<std::size_t>(blockRows) * fields_.size());
  out.texts.reserve(static_cast<std::size_t>(blockRows) * fields_.size());
  int rc;
  while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
    for (std::size_t i = 0; i < fields_.size(); ++i)
    {
      // Values and texts are appended row by row in field order; index() relies on this layout.
      out.values.push_back(columnValue(stmt, static_cast<int>(i), fields_[i].type));
      out.texts.push_back(VariantToValueText(out.values.back()));
    }
    ++out.rows;
  }
  if (rc != SQLITE_DONE) out.error = sqlite3_errmsg(db);
  // Without the reset, the next block's bounds could not be bound to this statement.
  sqlite3_reset(stmt);
}

void SqliteTableScan::work(long firstBlock) {
  sqlite3* db = nullptr;
  sqlite3_stmt* stmt = nullptr;
  std::string error;
  // A failure here doesn't end the thread: the error goes into each of its blocks, so fetch throws
  // it instead of waiting forever.
  if (sqlite3_open_v2(path_.c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX, nullptr) != SQLITE_OK ||
      sqlite3_prepare_v2(db, sql_.c_str(), -1, &stmt, nullptr) != SQLITE_OK)
    error = db ? sqlite3_errmsg(db) : "out of memory";
  for (long block = firstBlock; block < blocks_; block += connections_) {
    {
      // Only a few blocks ahead of the reader.
      std::unique_lock lock(mutex_);
      // With 4 connections and consumed_ 0, blocks 0 to 7 may be read, and block 8 waits until
      // consumed_ is 1. Block consumed_ itself always passes, so the reader gets what it waits
      // for.
      changed_.wait(lock, [&] { return stopping_ || block < consumed_ + 2L * connections_; });
      if (stopping_) break;
    }
    Block read;
    if (error.empty()) readBlock(db, stmt, block, read);
    else read.error = error;
    {
      std::lock_guard lock(mutex_);
      ready_[block] = std::move(read);
    }
    changed_.notify_all();
  }
  sqlite3_finalize(stmt);
  sqlite3_close(db);
}

bool SqliteTableScan::fetch() {
  // No lock is needed within a block, as workers never touch current_.
  if (started_ && ++row_ < current_.rows) return true;
  for (;;) {
    std::unique_lock lock(mutex_);
    if (started_) {
      ++consumed_;
      changed_.notify_all();
    }
    // started_ goes back to false, so calling again after the end returns false without counting
    // further.
    if (consumed_ >= blocks_) {
      started_ = false;
      current_ = Block();
      return false;
    }
    changed_.wait(lock, [&] { return ready_.count(consumed_) > 0; });
    current_ = std::move(ready_[consumed_]);
    ready_.erase(consumed_);
    started_ = true;
    row_ = 0;
    if (!current_.error.empty()) throw DbException(current_.error, dbError::Engine);
    // Gaps in the rowids can leave a block empty; the loop then goes on to the next.
    if (current_.rows > 0) return true;
  }
}
