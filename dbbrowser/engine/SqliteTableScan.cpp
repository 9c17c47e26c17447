/*
 * Reads one table with several worker threads, each on its own connection, and hands the rows out
 * in rowid order. Workers take turns in claim to cut the table into numbered ranges of rowids,
 * convert the rows in readBlock without holding the lock, and put each block into ready_ under its
 * number. fetch takes the blocks by number and waits when the next one is not there yet. mutex_
 * guards the shared counters and ready_, and changed_ wakes those waiting on them. The functions
 * ahead of the class turn columns and errors into values and messages, for SqliteDatabase as well.
 */
#include "dbbrowser/engine/SqliteTableScan.h"

#include <cmath>
#include <limits>

#include "dbbrowser/VariantToText.h"
#include "dbbrowser/engine/DbDate.h"
#include "dbbrowser/engine/SqlText.h"

namespace {

// A number as the variant of its own kind: integers as integers, others as doubles.
DbVariant numberValue(sqlite3_stmt* stmt, int field) {
  if (sqlite3_column_type(stmt, field) == SQLITE_INTEGER)
    return DbVariant::ofInteger(DbVariant::I4, sqlite3_column_int64(stmt, field));
  return DbVariant::ofReal(DbVariant::R8, sqlite3_column_double(stmt, field));
}

// The number as an integer of the variant type when it is a whole number in the range;
// otherwise the number as it is.
DbVariant integerValue(sqlite3_stmt* stmt, int field, unsigned short type, std::int64_t least, std::int64_t most) {
  const double real = sqlite3_column_double(stmt, field);
  const std::int64_t integer = sqlite3_column_int64(stmt, field);
  // A double is compared with the range before its integer form is used, since SQLite cuts off
  // fractions and clamps large values. In a Byte column 2.0 gives the integer 2, while 2.5 and 300
  // keep their own kind.
  const bool whole = sqlite3_column_type(stmt, field) == SQLITE_INTEGER ||
                     (real >= static_cast<double>(least) && real <= static_cast<double>(most) && std::trunc(real) == real);
  if (whole && integer >= least && integer <= most) return DbVariant::ofInteger(type, integer);
  return numberValue(stmt, field);
}

}  // namespace

// NULL becomes an empty text. The pointer belongs to the statement and ends with its next step,
// reset or finalize, so callers copy the text if they keep it.
const char* columnText(sqlite3_stmt* stmt, int column) {
  const unsigned char* text = sqlite3_column_text(stmt, column);
  return text ? reinterpret_cast<const char*>(text) : "";
}

DbVariant columnValue(sqlite3_stmt* stmt, int field, int fieldType) {
  const int storage = sqlite3_column_type(stmt, field);
  if (storage == SQLITE_NULL) return DbVariant::null();
  // SQLite keeps any value in any column: one that does not fit the column's type keeps
  // its own kind, so that what is read is what is stored.
  const bool number = storage == SQLITE_INTEGER || storage == SQLITE_FLOAT;
  switch (fieldType) {
    case dbType::Boolean:
      if (number) return integerValue(stmt, field, DbVariant::Bool, 0, 1);
      break;
    case dbType::Byte:
      if (number) return integerValue(stmt, field, DbVariant::UI1, 0, 255);
      break;
    case dbType::Integer:
      if (number) return integerValue(stmt, field, DbVariant::I2, std::numeric_limits<short>::min(), std::numeric_limits<short>::max());
      break;
    case dbType::Long:
      // Integers are not narrowed here: a value beyond 32 bits keeps its full size in the variant.
      if (number) return numberValue(stmt, field);
      break;
    case dbType::Currency:
      if (number) return DbVariant::ofReal(DbVariant::Cy, sqlite3_column_double(stmt, field));
      break;
    case dbType::Single:
      if (number) {
        // A single only where the stored number is one.
        const double real = sqlite3_column_double(stmt, field);
        const bool single = std::fabs(real) <= std::numeric_limits<float>::max() && static_cast<float>(real) == real;
        return single ? DbVariant::ofReal(DbVariant::R4, real) : numberValue(stmt, field);
      }
      break;
    case dbType::Double:
      if (number) return DbVariant::ofReal(DbVariant::R8, sqlite3_column_double(stmt, field));
      break;
    case dbType::Date:
      if (number) {
        const double days = sqlite3_column_double(stmt, field);
        // A number outside the range of dates is returned as a plain number.
        return isRepresentableDate(days) ? DbVariant::ofReal(DbVariant::Date, days) : numberValue(stmt, field);
      }
      // A text that is no date leaves the switch and is returned as text.
      if (const auto date = parseIsoDate(columnText(stmt, field)); date && isRepresentableDate(*date))
        return DbVariant::ofReal(DbVariant::Date, *date);
      break;
    case dbType::Binary:
    case dbType::LongBinary: {
      // SQLite returns a null pointer for an empty blob, which becomes an empty byte string here.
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

std::string engineError(sqlite3* db) {
  // The low byte is the basic code: SQLITE_BUSY_SNAPSHOT, 517, becomes 5, which is SQLITE_BUSY.
  const int code = sqlite3_errcode(db) & 0xFF;
  if (code == SQLITE_BUSY || code == SQLITE_LOCKED)
    return "The database '" + std::string(sqlite3_db_filename(db, "main")) +
           "' is locked by another program; try again when it has finished.";
  return sqlite3_errmsg(db);
}

// True for a row, false at the end; every other result throws, so a loop over it cannot take an
// error for the end of the rows.
bool stepRow(sqlite3_stmt* stmt) {
  const int rc = sqlite3_step(stmt);
  if (rc != SQLITE_ROW && rc != SQLITE_DONE) throw DbException(engineError(sqlite3_db_handle(stmt)), dbError::Engine);
  return rc == SQLITE_ROW;
}

// Returns null with the reason in error instead of throwing, because it runs on worker threads,
// where an uncaught exception would end the program.
sqlite3* openReadConnection(const std::string& path, std::string& error) {
  sqlite3* db = nullptr;
  if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX, nullptr) != SQLITE_OK) {
    error = db ? sqlite3_errmsg(db) : "out of memory";
    sqlite3_close(db);
    return nullptr;
  }
  sqlite3_busy_timeout(db, busyTimeoutMs);
  return db;
}

SqliteTableScan::SqliteTableScan(std::string path, const std::string& table, std::vector<DbFieldInfo> fields,
                                 int connections)
    : path_(std::move(path)),
      sql_("SELECT * FROM " + quoteIdentifier(table) + " WHERE _rowid_ BETWEEN ?1 AND ?2 ORDER BY _rowid_"),
      boundarySql_("SELECT _rowid_ FROM " + quoteIdentifier(table) + " WHERE _rowid_ >= ?1 ORDER BY _rowid_ LIMIT 1 OFFSET " +
                   std::to_string(blockRows)),
      fields_(std::move(fields)),
      connections_(connections) {
  // The workers begin reading at once, before the first fetch, so all that they use must be set up
  // by now.
  start();
}

SqliteTableScan::~SqliteTableScan() { stop(); }

// May only run while no worker exists: the shared state is set without the lock. blocks_ is -1
// until the last block is found, and the first range begins at the smallest possible rowid so that
// negative ones are read too.
void SqliteTableScan::start() {
  consumed_ = 0;
  claimed_ = 0;
  blocks_ = -1;
  nextFirst_ = std::numeric_limits<sqlite3_int64>::min();
  claiming_ = false;
  stopping_ = false;
  started_ = false;
  failed_ = false;
  ready_.clear();
  for (int i = 0; i < connections_; ++i) workers_.emplace_back([this] { work(); });
}

void SqliteTableScan::stop() {
  {
    std::lock_guard lock(mutex_);
    // Set under the lock, so that a worker about to wait cannot miss it. A worker busy with a
    // block finishes that block before join returns.
    stopping_ = true;
  }
  changed_.notify_all();
  for (auto& worker : workers_) worker.join();
  workers_.clear();
}

void SqliteTableScan::rewind() {
  stop();
  start();
}

// Gives the caller the next block's number and range, or false when the blocks have run out or the
// scan stops.
bool SqliteTableScan::claim(sqlite3_stmt* boundary, long& block, Range& range, std::string& error) {
  {
    // Only a few blocks ahead of the reader, and one connection at a time finds an end.
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [&] {
      // With 4 connections and nothing consumed, blocks 0 to 7 may be claimed; block 8 waits until
      // fetch has finished block 0. This bounds the memory held in ready_.
      return stopping_ || blocks_ >= 0 || (!claiming_ && claimed_ < consumed_ + 2L * connections_);
    });
    if (stopping_ || blocks_ >= 0) return false;
    // From here to the second lock this worker alone looks for the block's end, so the query runs
    // without blocking fetch or the other readers.
    claiming_ = true;
    block = claimed_;
    range.first = nextFirst_;
  }
  // Stays true when no further row is found and also after an error. A failed worker therefore
  // still claims one block, to carry its message to fetch, and makes it the last.
  bool last = true;
  range.last = std::numeric_limits<sqlite3_int64>::max();
  if (error.empty()) {
    sqlite3_bind_int64(boundary, 1, range.first);
    const int rc = sqlite3_step(boundary);
    if (rc == SQLITE_ROW) {
      // The next block starts at an existing rowid above this block's first one.
      range.last = sqlite3_column_int64(boundary, 0) - 1;
      last = false;
    } else if (rc != SQLITE_DONE) {
      error = engineError(sqlite3_db_handle(boundary));
    }
    sqlite3_reset(boundary);
  }
  {
    std::lock_guard lock(mutex_);
    claiming_ = false;
    ++claimed_;
    // The number of blocks is known now, which ends further claims and tells fetch where to stop.
    if (last) blocks_ = claimed_;
    else nextFirst_ = range.last + 1;
  }
  changed_.notify_all();
  return true;
}

// An error is noted in the block rather than thrown, so that fetch raises it on the reader's
// thread and in its proper place.
void SqliteTableScan::readBlock(sqlite3* db, sqlite3_stmt* stmt, const Range& range, Block& out) const {
  sqlite3_bind_int64(stmt, 1, range.first);
  sqlite3_bind_int64(stmt, 2, range.last);
  out.values.reserve(static_cast<std::size_t>(blockRows) * fields_.size());
  out.texts.reserve(static_cast<std::size_t>(blockRows) * fields_.size());
  int rc;
  while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
    for (std::size_t i = 0; i < fields_.size(); ++i) {
      out.values.push_back(columnValue(stmt, static_cast<int>(i), fields_[i].type));
      // The display texts are made here too, which moves that work from the reader to the workers.
      out.texts.push_back(VariantToValueText(out.values.back()));
    }
    ++out.rows;
  }
  if (rc != SQLITE_DONE) out.error = engineError(db);
  sqlite3_reset(stmt);
}

void SqliteTableScan::work() {
  std::string error;
  sqlite3* db = openReadConnection(path_, error);
  sqlite3_stmt* stmt = nullptr;
  sqlite3_stmt* boundary = nullptr;
  if (db && (sqlite3_prepare_v2(db, sql_.c_str(), -1, &stmt, nullptr) != SQLITE_OK ||
             sqlite3_prepare_v2(db, boundarySql_.c_str(), -1, &boundary, nullptr) != SQLITE_OK))
    error = engineError(db);
  long block = 0;
  Range range;
  while (claim(boundary, block, range, error)) {
    // The block is filed even if it failed; without an entry under its number fetch would wait for
    // it forever.
    Block read;
    if (error.empty()) readBlock(db, stmt, range, read);
    if (read.error.empty()) read.error = error;
    {
      std::lock_guard lock(mutex_);
      ready_[block] = std::move(read);
    }
    changed_.notify_all();
  }
  sqlite3_finalize(boundary);
  sqlite3_finalize(stmt);
  sqlite3_close(db);
}

bool SqliteTableScan::fetch() {
  if (failed_) return false;
  // The next row of the current block needs no lock, as current_ belongs to the reader alone.
  if (started_ && ++row_ < current_.rows) return true;
  for (;;) {
    std::unique_lock lock(mutex_);
    if (started_) {
      // Counted only when a block is used up, which lets the workers claim one more.
      ++consumed_;
      changed_.notify_all();
    }
    // Later blocks may be ready earlier, but only the one numbered consumed_ will do, and this
    // keeps the rowid order.
    changed_.wait(lock, [&] { return ready_.count(consumed_) > 0 || (blocks_ >= 0 && consumed_ >= blocks_); });
    if (!ready_.count(consumed_)) {
      // consumed_ is not raised again once started_ is false, so further calls also return false.
      started_ = false;
      current_ = Block();
      return false;
    }
    current_ = std::move(ready_[consumed_]);
    ready_.erase(consumed_);
    started_ = true;
    row_ = 0;
    if (!current_.error.empty()) {
      // The read ends here: no rows of a failed block, and none after it.
      const std::string error = current_.error;
      current_ = Block();
      started_ = false;
      // Later calls return false until rewind starts a new scan.
      failed_ = true;
      throw DbException(error, dbError::Engine);
    }
    // A block may be empty, as the single one of an empty table is; the loop then goes on to the
    // next block or the end.
    if (current_.rows > 0) return true;
  }
}
