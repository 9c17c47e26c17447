/*
 * Answers calls about an Access file by sending requests to a reader process and decoding the
 * replies. The catalog fetched on opening serves later name lookups without another request. Rows
 * come through Recordset, and at most one block request is under way for the whole database, so
 * ask and sendAhead first collect the answer still due. Stored queries are rebuilt from
 * MSysQueries and run in a SQLite copy of the tables, which the first openQuery builds and later
 * ones share.
 */
#include "dbbrowser/engine/MdbDatabase.h"

#include <optional>

#include "dbbrowser/engine/AccessSql.h"
#include "dbbrowser/engine/MdbReaderProcess.h"
#include "dbbrowser/engine/SqliteDatabase.h"

namespace {

using namespace mdbProtocol;

// The catalog's object ids, as the query table names them.
long objectId(long id) { return id & 0x00FFFFFF; }

// Doubles as a marker: workCopy strips this prefix from a stored reason, because openQuery puts it
// in front again.
const std::string notRunnable = "This query cannot be run on an Access file: ";

}  // namespace

// The callback must consume the whole answer; bytes left over count as garbled too, since they
// mean the two sides disagree on the layout.
template <class Decode>
auto MdbDatabase::decode(const std::string& answer, Decode read) {
  try {
    Reader in(answer);
    auto result = read(in);
    in.expectEnd();
    return result;
  } catch (const MdbProtocolError& error) {
    reader_->garbled(error.what());
  }
}

// The rows of one table, fetched from the reader in blocks: while its rows are used, the
// reader already reads the next block.
class MdbDatabase::Recordset : public DbRecordset {
 public:
  Recordset(MdbDatabase& db, const std::string& name) : db_(db) {
    const std::string answer = db.ask(Writer().u8(OpenTable).str(name));
    // Taken after ask, which may have started a new reader and raised the number.
    generation_ = db.generation_;
    cursor_ = db.decode(answer, [&](Reader& in) {
      const std::uint32_t cursor = in.u32();
      fields_ = in.fields();
      return cursor;
    });
  }

  ~Recordset() override {
    try {
      // Collecting also clears the database's pointer to this recordset, which would otherwise
      // dangle at the next request.
      if (db_.ahead_ == this) db_.collectAhead();
      if (current()) db_.ask(Writer().u8(Close).u32(cursor_));
    } catch (const DbException&) {
      // The reader is gone with the table.
    }
  }

  const std::vector<DbFieldInfo>& fields() const override { return fields_; }

  // With row_ at -1 and rows_ at 0 the first call goes straight to the reader: it gets up to 64
  // rows, sends the request for the next block and stands on row 0. Later calls only step through
  // values_ until the block is used up.
  bool fetch() override {
    if (row_ + 1 < rows_) {
      ++row_;
      return true;
    }
    if (end_) return false;
    // Must come before ask, which would start a new reader and send it a cursor it never opened.
    checkCurrent();
    // If another request came in between, the block was already handed over through keepAhead and
    // waits in ahead_.
    if (db_.ahead_ == this) db_.collectAhead();
    const std::string answer = ahead_ ? std::move(*ahead_) : db_.ask(fetchRequest());
    ahead_.reset();
    readBlock(answer);
    // Only after readBlock is it known whether more rows follow, so nothing is requested past the
    // last block.
    if (!end_) db_.sendAhead(this, fetchRequest());
    row_ = 0;
    return rows_ > 0;
  }

  void rewind() override {
    // Within the first block the rows are all here (a reader moves to the first row again
    // right after opening).
    if (received_ <= 1) {
      // A second block already requested stays usable, because it still follows the first one.
      row_ = -1;
      return;
    }
    checkCurrent();
    db_.ask(Writer().u8(Rewind).u32(cursor_));
    // Cleared after ask, not before: ask may have just delivered a block from the old position.
    ahead_.reset();
    rows_ = 0;
    row_ = -1;
    end_ = false;
    // Makes the next request ask for the small first block again.
    blocks_ = 0;
    received_ = 0;
    values_.clear();
  }

  // Valid only after fetch returned true. Values lie row by row: with 3 fields, field 1 of row 2
  // is at 2 * 3 + 1 = 7.
  const DbVariant& value(int field) const override {
    return values_[static_cast<std::size_t>(row_) * fields_.size() + static_cast<std::size_t>(field)];
  }

  // The answer to the request sent ahead, collected before another request.
  void keepAhead(std::string answer) { ahead_ = std::move(answer); }

 private:
  Writer fetchRequest() { return Writer().u8(Fetch).u32(cursor_).u32(blocks_++ == 0 ? firstBlockRows : blockRows); }

  void readBlock(const std::string& answer) {
    const std::size_t width = fields_.size();
    db_.decode(answer, [&](Reader& in) {
      const std::uint32_t rows = in.u32();
      end_ = in.u8() != 0;
      // fetch reports the end on an empty block, so only the last block may be empty.
      if (rows > blockRows || (rows == 0 && !end_)) throw MdbProtocolError("a block of rows has a wrong row count");
      rows_ = rows;
      ++received_;
      values_.clear();
      // Each value takes at least the 4 bytes of its type, so a false row count cannot reserve
      // more than the answer could hold: 4000 bytes reserve at most 1000 values.
      values_.reserve(std::min<std::size_t>(rows * width, answer.size() / 4));
      for (std::size_t i = 0; i < rows * width; ++i) values_.push_back(in.value());
      return 0;
    });
  }

  // The generation alone would miss a reader that has died and has not been replaced yet.
  bool current() const { return db_.generation_ == generation_ && db_.reader_ && db_.reader_->running(); }
  // A reader started again after a failure knows nothing of this table.
  void checkCurrent() const {
    if (!current()) throw DbException(db_.reader_->damagedMessage("the reader stopped while the table was read"), dbError::CannotOpen);
  }

  // Must outlive the recordset, whose destructor still uses it.
  MdbDatabase& db_;
  unsigned generation_ = 0;
  std::uint32_t cursor_ = 0;
  std::vector<DbFieldInfo> fields_;
  std::vector<DbVariant> values_;
  // Signed, so that row_ can be -1 before the first row.
  std::ptrdiff_t rows_ = 0, row_ = -1;  // the block's rows and the current one
  bool end_ = false;
  unsigned blocks_ = 0, received_ = 0;  // blocks asked for and blocks read
  std::optional<std::string> ahead_;
};

MdbDatabase::MdbDatabase(const std::string& path) : DbDatabase(path) { catalog_ = openFile(); }

// Defined here, where the classes held by unique_ptr are complete and can be deleted.
MdbDatabase::~MdbDatabase() = default;

std::vector<CatalogEntry> MdbDatabase::openFile() {
  reader_ = std::make_unique<MdbReaderProcess>(getName());
  // Makes recordsets opened with the previous reader stale.
  ++generation_;
  return decode(reader_->request(Writer().u8(Open).str(getName()).bytes()), [](Reader& in) { return readCatalog(in); });
}

std::string MdbDatabase::ask(const Writer& request) {
  collectAhead();
  // The catalog returned by a restart is dropped; catalog_ keeps what the constructor read.
  if (!reader_->running()) openFile();
  return reader_->request(request.bytes());
}

void MdbDatabase::sendAhead(Recordset* owner, const Writer& request) {
  collectAhead();
  reader_->send(request.bytes());
  // Set only once the request is sent, so a failed send leaves nobody waiting for an answer.
  ahead_ = owner;
}

void MdbDatabase::collectAhead() {
  if (!ahead_) return;
  Recordset* owner = ahead_;
  // Cleared before receive, which may throw; the next request must not wait for this answer again.
  ahead_ = nullptr;
  owner->keepAhead(reader_->receive());
}

void MdbDatabase::refuseAccessWrite() const { refuseWrite("an Access file is only read, never written"); }

std::vector<DbTableInfo> MdbDatabase::tables() {
  std::vector<DbTableInfo> result;
  for (const CatalogEntry& entry : catalog_)
    if (entry.kind == TableObject) result.push_back({entry.name, entry.flags & dbSystemObject ? dbSystemObject : 0});
  return result;
}

// Returns the catalog's own spelling. The reference stays valid because catalog_ does not change
// after construction.
const std::string& MdbDatabase::tableName(const std::string& name) const {
  for (const CatalogEntry& entry : catalog_)
    if (entry.kind == TableObject && sameDbName(entry.name, name)) return entry.name;
  throw DbException("Item not found in this collection: table '" + name + "'.", dbError::NotFound);
}

DbTableDef MdbDatabase::tableDef(const std::string& name) {
  const std::string answer = ask(Writer().u8(TableDef).str(tableName(name)));
  return decode(answer, [](Reader& in) { return readTableDef(in); });
}

std::vector<DbRelationInfo> MdbDatabase::relations() {
  std::vector<DbRelationInfo> result;
  for (const CatalogEntry& entry : catalog_)
    if (entry.kind == RelationObject) result.push_back({entry.name, {}, {}, static_cast<long>(entry.flags & dbSystemObject)});
  return result;
}

std::vector<DbQueryDef> MdbDatabase::queries() {
  if (queriesRead_) return queries_;
  std::map<long, std::vector<AccessQueryRow>> rowsById;
  try {
    Recordset table(*this, tableName("MSysQueries"));
    std::map<std::string, int> column;
    for (std::size_t i = 0; i < table.fields().size(); ++i) column[table.fields()[i].name] = static_cast<int>(i);
    const auto text = [&](const char* name) {
      const DbVariant& v = table.value(column.at(name));
      return v.type == DbVariant::Bstr ? v.text : std::string();
    };
    // A null counts as 0.
    const auto number = [&](const char* name) {
      const DbVariant& v = table.value(column.at(name));
      return v.isNull() ? 0L : static_cast<long>(v.integer);
    };
    while (table.fetch()) {
      AccessQueryRow row{static_cast<int>(number("Attribute")), text("Name1"), text("Name2"), text("Expression"),
                         static_cast<int>(number("Flag"))};
      // Both sides are cut to the low 24 bits, so 0x02000007 here and 7 in the catalog meet.
      rowsById[objectId(number("ObjectId"))].push_back(std::move(row));
    }
  } catch (const std::exception&) {
    // A file without a readable query table has no stored queries.
  }
  for (const CatalogEntry& entry : catalog_) {
    if (entry.kind != QueryObject) continue;
    // A query without rows in the table gets an empty list here.
    const AccessQueryText text = buildAccessQuery(rowsById[objectId(static_cast<long>(entry.id))]);
    const std::string& name = entry.name;
    queries_.push_back({name, name.rfind("~", 0) == 0 ? dbQueryHidden : dbQuerySelect, text.sql, text.parameters});
  }
  queriesRead_ = true;
  return queries_;
}

std::string MdbDatabase::portableSql(const DbQueryDef& query) const {
  return translateAccessSql(query.sql, query.parameters);
}

std::unique_ptr<DbRecordset> MdbDatabase::openTable(const std::string& name, bool) {
  return std::make_unique<Recordset>(*this, tableName(name));
}

// Built in a local object and stored at the end, so a failure while copying leaves work_ empty and
// the next call starts afresh.
SqliteDatabase& MdbDatabase::workCopy() {
  if (work_) return *work_;
  auto work = std::make_unique<SqliteDatabase>();
  for (const DbTableInfo& table : tables()) {
    if (table.attributes & dbSystemObject) continue;
    Recordset rows(*this, table.name);
    std::vector<std::string> names;
    std::vector<int> positions;
    for (std::size_t i = 0; i < rows.fields().size(); ++i) {
      names.push_back(rows.fields()[i].name);
      positions.push_back(static_cast<int>(i));
    }
    work->createTable(table.name, tableDef(table.name).fields);
    work->insertRows(table.name, names, rows, positions);
  }
  // Queries read from other queries: each pass adds those whose sources are there; what
  // is left keeps the reason of its last attempt.
  std::vector<DbQueryDef> pending;
  // A SQLite view cannot take parameters; openQuery runs such queries from their SQL text.
  for (const DbQueryDef& query : queries())
    if (query.parameters.empty()) pending.push_back(query);
  // If A reads B and B reads C, listed in that order, the passes add C, then B, then A. A pass
  // that adds nothing ends the loop, so queries that read each other do not keep it going.
  for (bool progress = true; progress && !pending.empty();) {
    progress = false;
    for (auto it = pending.begin(); it != pending.end();) {
      try {
        work->createQuery({it->name, it->type, translateAccessSql(it->sql, {}), {}});
        // Drops the reason left by an earlier pass.
        refused_.erase(it->name);
        it = pending.erase(it);
        progress = true;
      } catch (const std::exception& error) {
        const std::string message = error.what();
        refused_[it->name] = message.rfind(notRunnable, 0) == 0 ? message.substr(notRunnable.size()) : message;
        ++it;
      }
    }
  }
  work_ = std::move(work);
  return *work_;
}

// Follows a missing name to the query behind it. If A was refused for lacking B, and B for a
// function, a message lacking A yields both names and then the function. The depth limit ends
// chains that come back to themselves.
std::string MdbDatabase::refusalThrough(const std::string& engineMessage, int depth) const {
  static const std::string missing = "no such table: ";
  const std::size_t at = engineMessage.find(missing);
  if (at == std::string::npos) return {};
  std::string name = engineMessage.substr(at + missing.size());
  // "no such table: main.Orders" gives "Orders".
  if (name.rfind("main.", 0) == 0) name.erase(0, 5);
  for (const auto& [refused, reason] : refused_)
    if (sameDbName(refused, name)) {
      // A query may use a query that uses the refused one: the reason is the first cause.
      const std::string deeper = depth < 16 ? refusalThrough(reason, depth + 1) : std::string();
      return "it uses the query '" + refused + "', which cannot be run either: " + (deeper.empty() ? reason : deeper);
    }
  return {};
}

std::unique_ptr<DbRecordset> MdbDatabase::openQuery(const std::string& name, const std::vector<DbVariant>& values) {
  const DbQueryDef query = queryDef(name);
  // Outside the try, so a file that cannot be read keeps its own error and is not reported as a
  // query that cannot run.
  SqliteDatabase& work = workCopy();
  try {
    return work.openSql(translateAccessSql(query.sql, query.parameters), values);
  } catch (const DbException& e) {
    if (e.number() == dbError::NotRunnable) throw;
    const std::string through = refusalThrough(e.what());
    throw DbException(notRunnable + (through.empty() ? std::string(e.what()) : through), dbError::NotRunnable);
  }
}
