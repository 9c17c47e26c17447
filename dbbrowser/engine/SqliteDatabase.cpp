/*
 * Opens a SQLite file or in-memory database and serves its tables, relations and stored queries
 * over one connection, db_. Reads go through prepare and a Recordset that steps the statement,
 * while openTable hands a large table of a file to SqliteTableScan. Writes refuse a read-only
 * database first, and those of several steps run inside a Transaction that rolls back when an
 * exception leaves it. A stored query is a row of queryTable plus, when it has no parameters, a
 * view of the same name, so every change must treat both together. Statements must be finalized
 * before the database closes, or sqlite3_close refuses.
 */
#include "dbbrowser/engine/SqliteDatabase.h"

#include <sqlite3.h>

#include <algorithm>
#include <thread>
#include <cctype>
#include <utility>

#include "dbbrowser/engine/DbDate.h"
#include "dbbrowser/engine/SqlText.h"
#include "dbbrowser/engine/SqliteTableScan.h"
#include "dbbrowser/engine/SqliteViewText.h"

// One prepared statement, finalized with the object.
class SqliteDatabase::Statement {
 public:
  Statement(sqlite3_stmt* stmt, std::string tail) : stmt_(stmt), tail_(std::move(tail)) {}
  // The moved-from object is left with a null statement, which sqlite3_finalize accepts, so the
  // statement is finalized once only.
  Statement(Statement&& other) noexcept : stmt_(std::exchange(other.stmt_, nullptr)), tail_(std::move(other.tail_)) {}
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;
  ~Statement() { sqlite3_finalize(stmt_); }
  sqlite3_stmt* get() const { return stmt_; }
  // What followed the first statement of the text.
  const std::string& tail() const { return tail_; }

 private:
  sqlite3_stmt* stmt_;
  std::string tail_;
};

// Everything of one write or nothing.
class SqliteDatabase::Transaction {
 public:
  // A savepoint works both on its own and inside a transaction that is already open, where BEGIN
  // would fail.
  explicit Transaction(SqliteDatabase& db) : db_(db) { db_.execute("SAVEPOINT tesra_write"); }
  // Runs on every way out without commit, exceptions included. ROLLBACK TO undoes the changes but
  // leaves the savepoint open, so RELEASE must follow to end it. sqlite3_exec is used because
  // execute throws, which a destructor must not do during unwinding.
  ~Transaction() {
    if (!done_) {
      sqlite3_exec(db_.db_, "ROLLBACK TO tesra_write", nullptr, nullptr, nullptr);
      sqlite3_exec(db_.db_, "RELEASE tesra_write", nullptr, nullptr, nullptr);
    }
  }
  // done_ is set only after the release has succeeded; if execute throws, the destructor still
  // rolls back.
  void commit() {
    db_.execute("RELEASE tesra_write");
    done_ = true;
  }

 private:
  SqliteDatabase& db_;
  bool done_ = false;
};

namespace {

bool startsWith(const std::string& text, const char* prefix) {
  return text.compare(0, std::char_traits<char>::length(prefix), prefix) == 0;
}

std::string upper(std::string text) {
  for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return text;
}

// True for an empty text as well, so a statement with nothing after it passes.
bool onlyBlanksAndSemicolons(const std::string& text) {
  return std::all_of(text.begin(), text.end(),
                     [](char c) { return c == ';' || std::isspace(static_cast<unsigned char>(c)); });
}

// Cuts trailing semicolons and blanks, so that the text can follow CREATE VIEW ... AS: "SELECT 1 ;
// " becomes "SELECT 1".
std::string trimmedStatement(const std::string& sql) {
  std::size_t end = sql.size();
  while (end > 0 && (sql[end - 1] == ';' || std::isspace(static_cast<unsigned char>(sql[end - 1])))) --end;
  return sql.substr(0, end);
}

// One line per parameter, the name, a tab and the type number; splitParameters reads this form
// back, so the two must change together.
std::string joinParameters(const std::vector<DbParameterInfo>& parameters) {
  std::string text;
  for (const auto& p : parameters) text += p.name + '\t' + std::to_string(p.type) + '\n';
  return text;
}

std::vector<DbParameterInfo> splitParameters(const std::string& text) {
  std::vector<DbParameterInfo> parameters;
  std::size_t start = 0;
  while (start < text.size()) {
    const std::size_t end = text.find('\n', start);
    const std::string line = text.substr(start, end - start);
    // The last tab separates name and type, so a tab inside the name stays part of it. A line
    // without a tab is dropped.
    const std::size_t tab = line.rfind('\t');
    if (tab != std::string::npos) parameters.push_back({line.substr(0, tab), std::atoi(line.c_str() + tab + 1)});
    if (end == std::string::npos) break;
    start = end + 1;
  }
  return parameters;
}

// Binds by SQLite's numbering, which starts at 1. SQLITE_TRANSIENT makes SQLite copy texts and
// bytes, as the caller's value may be gone or changed before the statement is stepped. Null and
// any type not listed are bound as NULL.
void bindValue(sqlite3_stmt* stmt, int index, const DbVariant& value) {
  switch (value.type) {
    case DbVariant::I2:
    case DbVariant::I4:
    case DbVariant::Bool:
    case DbVariant::UI1:
      sqlite3_bind_int64(stmt, index, value.integer);
      break;
    case DbVariant::R4:
    case DbVariant::R8:
    case DbVariant::Cy:
      sqlite3_bind_double(stmt, index, value.real);
      break;
    case DbVariant::Date: {
      // As text where the text gives the same day and time back, else as the number.
      const std::string text = formatIsoDate(value.real);
      if (parseIsoDate(text) == value.real) sqlite3_bind_text(stmt, index, text.c_str(), -1, SQLITE_TRANSIENT);
      else sqlite3_bind_double(stmt, index, value.real);
      break;
    }
    case DbVariant::Bstr:
      // The length is passed, so a zero character inside the text does not end it.
      sqlite3_bind_text(stmt, index, value.text.data(), static_cast<int>(value.text.size()), SQLITE_TRANSIENT);
      break;
    case DbVariant::Array | DbVariant::UI1:
      sqlite3_bind_blob(stmt, index, value.text.data(), static_cast<int>(value.text.size()), SQLITE_TRANSIENT);
      break;
    default:
      sqlite3_bind_null(stmt, index);
      break;
  }
}

// The field type of a column the statement does not declare, from its first value.
int typeOfValue(int storage) {
  switch (storage) {
    case SQLITE_INTEGER: return dbType::Long;
    case SQLITE_FLOAT: return dbType::Double;
    case SQLITE_BLOB: return dbType::LongBinary;
    default: return dbType::Memo;
  }
}

}  // namespace

// The rows of one statement. The first row is fetched at once, so that columns of no
// declared type take their type from their first value.
class SqliteDatabase::Recordset : public DbRecordset {
 public:
  // Columns such as count(*) have no declared type and are first entered as Memo. Once step has
  // fetched a row, their type is taken from its storage: an integer count gives Long. With no row
  // at all they count as text and stay Memo.
  explicit Recordset(Statement statement) : statement_(std::move(statement)) {
    sqlite3_stmt* stmt = statement_.get();
    const int count = sqlite3_column_count(stmt);
    std::vector<bool> declared(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
      const char* type = sqlite3_column_decltype(stmt, i);
      declared[static_cast<std::size_t>(i)] = type && *type;
      fields_.push_back(fieldOfDeclaredType(sqlite3_column_name(stmt, i), type ? type : ""));
    }
    step();
    for (int i = 0; i < count; ++i)
      if (!declared[static_cast<std::size_t>(i)])
        fields_[static_cast<std::size_t>(i)].type =
            typeOfValue(current_ == SQLITE_ROW ? sqlite3_column_type(stmt, i) : SQLITE_TEXT);
  }

  const std::vector<DbFieldInfo>& fields() const override { return fields_; }

  bool fetch() override {
    // The constructor and rewind have already stepped to the first row; it is handed out here
    // without another step, or it would be skipped.
    if (pending_) {
      pending_ = false;
      return current_ == SQLITE_ROW;
    }
    // Once the rows have ended the statement must not be stepped again, because SQLite would
    // restart it from the first row.
    if (current_ != SQLITE_ROW) return false;
    step();
    pending_ = false;
    return current_ == SQLITE_ROW;
  }

  // The reset keeps the bound parameter values, so the same query runs again. The field types
  // found by the constructor stay as they are.
  void rewind() override {
    sqlite3_reset(statement_.get());
    step();
  }

  // Converts the current row's column on each call and keeps the result in values_, so that a
  // reference can be returned. It holds until the same field is asked for again; the resize only
  // has an effect on the first call.
  const DbVariant& value(int field) const override {
    const auto i = static_cast<std::size_t>(field);
    values_.resize(fields_.size());
    return values_[i] = columnValue(statement_.get(), field, fields_[i].type);
  }

 private:
  void step() {
    // Set before stepping, since stepRow may throw: the next fetch then finds a pending step
    // without a row and returns false instead of stepping the failed statement again.
    pending_ = true;
    current_ = SQLITE_DONE;  // no row when the step fails
    current_ = stepRow(statement_.get()) ? SQLITE_ROW : SQLITE_DONE;
  }

  Statement statement_;
  std::vector<DbFieldInfo> fields_;
  mutable std::vector<DbVariant> values_;
  int current_ = SQLITE_DONE;
  bool pending_ = false;  // the row of the last step is not yet handed out
};

SqliteDatabase::SqliteDatabase(const std::string& path, bool readOnly, bool create)
    : DbDatabase(path), readOnly_(readOnly) {
  // A connection is used by one thread at a time: no locking on every call.
  const int flags = (readOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE | (create ? SQLITE_OPEN_CREATE : 0)) |
                    SQLITE_OPEN_NOMUTEX;
  if (sqlite3_open_v2(path.c_str(), &db_, flags, nullptr) != SQLITE_OK) {
    // The message belongs to the connection and must be copied before the close. SQLite usually
    // hands out a connection even when opening fails, so it has to be closed here too.
    const std::string message = db_ ? sqlite3_errmsg(db_) : "out of memory";
    sqlite3_close(db_);
    db_ = nullptr;
    throw DbException("Could not open the file '" + path + "': " + message + ".", dbError::CannotOpen);
  }
  // Error codes now carry details in their higher bits; engineError masks them off before
  // comparing.
  sqlite3_extended_result_codes(db_, 1);
  sqlite3_busy_timeout(db_, busyTimeoutMs);
  // A file the user may not write opens read-only.
  readOnly_ = readOnly_ || sqlite3_db_readonly(db_, "main") == 1;
  // Reading the schema tells a damaged or foreign file at once.
  try {
    prepare("SELECT count(*) FROM sqlite_master");
  } catch (...) {
    // The destructor does not run for an object whose constructor throws, so the connection is
    // closed here.
    sqlite3_close(db_);
    throw;
  }
}

SqliteDatabase::SqliteDatabase() : DbDatabase(":memory:"), readOnly_(false) {
  if (sqlite3_open(":memory:", &db_) != SQLITE_OK) throw DbException("out of memory", dbError::Engine);
}

SqliteDatabase::~SqliteDatabase() { sqlite3_close(db_); }

// Reports the connection's latest error, so it must be called directly after the failing call,
// before another one on db_ replaces the message.
void SqliteDatabase::fail(const std::string& what) const { throw DbException(what + engineError(db_), dbError::Engine); }

// A nonzero result makes SQLite interrupt the running statement, whose step then fails and ends in
// a DbException.
int SqliteDatabase::onProgress(void* self) { return static_cast<SqliteDatabase*>(self)->keepGoing_() ? 0 : 1; }

// An empty function removes the handler. The handler belongs to db_ alone; the connections that a
// SqliteTableScan opens for itself do not call it.
void SqliteDatabase::setProgressHandler(std::function<bool()> keepGoing) {
  keepGoing_ = std::move(keepGoing);
  sqlite3_progress_handler(db_, keepGoing_ ? progressSteps : 0, keepGoing_ ? &onProgress : nullptr, this);
}

// Compiles the first statement of the text only and keeps the rest as the tail. A text of blanks
// or comments compiles without an error to a null statement, which callers taking outside text
// have to check. The tail is copied because it points into sql, which the Statement may outlive.
SqliteDatabase::Statement SqliteDatabase::prepare(const std::string& sql) const {
  sqlite3_stmt* stmt = nullptr;
  const char* tail = nullptr;
  if (sqlite3_prepare_v2(db_, sql.c_str(), static_cast<int>(sql.size()), &stmt, &tail) != SQLITE_OK) fail("");
  return Statement(stmt, tail ? std::string(tail) : std::string());
}

// For statements that return no rows: a row counts as a failure here just like an error.
void SqliteDatabase::execute(const std::string& sql) {
  Statement statement = prepare(sql);
  if (sqlite3_step(statement.get()) != SQLITE_DONE) fail("");
}

std::vector<DbTableInfo> SqliteDatabase::tables() {
  std::vector<DbTableInfo> result;
  Statement statement = prepare("SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name COLLATE NOCASE");
  while (stepRow(statement.get())) {
    const std::string name = columnText(statement.get(), 0);
    const bool system = startsWith(name, "sqlite_") || sameDbName(name, queryTable);
    result.push_back({name, system ? dbSystemObject : 0});
  }
  return result;
}

// Finds the table without regard to case and continues with the spelling stored in the schema, so
// asking for "ORDERS" gives the definition of "Orders" under that name.
DbTableDef SqliteDatabase::tableDef(const std::string& name) {
  DbTableDef table;
  {
    Statement statement = prepare("SELECT name FROM sqlite_master WHERE type = 'table' AND name = ? COLLATE NOCASE");
    sqlite3_bind_text(statement.get(), 1, name.c_str(), -1, SQLITE_TRANSIENT);
    if (!stepRow(statement.get()))
      throw DbException("Item not found in this collection: table '" + name + "'.", dbError::NotFound);
    table.name = columnText(statement.get(), 0);
  }
  Statement columns = prepare("SELECT name, type FROM pragma_table_info(?) ORDER BY cid");
  sqlite3_bind_text(columns.get(), 1, table.name.c_str(), -1, SQLITE_TRANSIENT);
  while (stepRow(columns.get()))
    table.fields.push_back(fieldOfDeclaredType(columnText(columns.get(), 0), columnText(columns.get(), 1)));
  Statement indexes = prepare("SELECT name, \"unique\" FROM pragma_index_list(?) ORDER BY seq DESC");
  sqlite3_bind_text(indexes.get(), 1, table.name.c_str(), -1, SQLITE_TRANSIENT);
  while (stepRow(indexes.get())) {
    DbIndexInfo index{columnText(indexes.get(), 0), {}, sqlite3_column_int(indexes.get(), 1) != 0};
    // An index over an expression has no column name for that part; columnText turns the NULL into
    // an empty field name.
    Statement keys = prepare("SELECT name FROM pragma_index_info(?) ORDER BY seqno");
    sqlite3_bind_text(keys.get(), 1, index.name.c_str(), -1, SQLITE_TRANSIENT);
    while (stepRow(keys.get())) index.fields.push_back(columnText(keys.get(), 0));
    table.indexes.push_back(std::move(index));
  }
  if (sameDbName(table.name, queryTable) || startsWith(table.name, "sqlite_")) table.attributes = dbSystemObject;
  return table;
}

std::vector<DbRelationInfo> SqliteDatabase::relations() {
  std::vector<DbRelationInfo> result;
  for (const DbTableInfo& table : tables()) {
    // A foreign key has one row per column, and a table may have several keys to the same other
    // table. DISTINCT makes one relation of them, named by both tables: orders referring to
    // customers gives "customersorders".
    Statement keys = prepare("SELECT DISTINCT \"table\" FROM pragma_foreign_key_list(?) ORDER BY id");
    sqlite3_bind_text(keys.get(), 1, table.name.c_str(), -1, SQLITE_TRANSIENT);
    while (stepRow(keys.get())) {
      const std::string referenced = columnText(keys.get(), 0);
      result.push_back({referenced + table.name, referenced, table.name, 0});
    }
  }
  return result;
}

bool SqliteDatabase::hasQueryTable() const {
  Statement statement = prepare("SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = ? COLLATE NOCASE");
  sqlite3_bind_text(statement.get(), 1, queryTable, -1, SQLITE_STATIC);
  return stepRow(statement.get());
}

bool SqliteDatabase::isView(const std::string& name) const {
  Statement statement = prepare("SELECT 1 FROM sqlite_master WHERE type = 'view' AND name = ? COLLATE NOCASE");
  sqlite3_bind_text(statement.get(), 1, name.c_str(), -1, SQLITE_TRANSIENT);
  return stepRow(statement.get());
}

// Rows of the query table come first, as they hold the type and the parameters. A view is added
// only when no row has its name, so a query stored as both appears once.
std::vector<DbQueryDef> SqliteDatabase::queries() {
  std::vector<DbQueryDef> result;
  if (hasQueryTable()) {
    Statement statement = prepare("SELECT Name, Type, SQL, Parameters FROM " + quoteIdentifier(queryTable) +
                                  " ORDER BY Name COLLATE NOCASE");
    while (stepRow(statement.get()))
      result.push_back({columnText(statement.get(), 0), sqlite3_column_int(statement.get(), 1),
                        columnText(statement.get(), 2), splitParameters(columnText(statement.get(), 3))});
  }
  // Views made by other tools are stored queries too.
  Statement views = prepare("SELECT name, sql FROM sqlite_master WHERE type = 'view' ORDER BY name COLLATE NOCASE");
  while (stepRow(views.get())) {
    const std::string name = columnText(views.get(), 0);
    if (std::none_of(result.begin(), result.end(), [&](const DbQueryDef& q) { return sameDbName(q.name, name); }))
      result.push_back({name, dbQuerySelect, selectOfCreateView(columnText(views.get(), 1)), {}});
  }
  return result;
}

// The plain recordset is made first: it is the answer whenever the table does not suit a parallel
// read, and its field types are handed to the scan otherwise.
std::unique_ptr<DbRecordset> SqliteDatabase::openTable(const std::string& name, bool readAhead) {
  const DbTableDef table = tableDef(name);
  auto rows = std::make_unique<Recordset>(prepare("SELECT * FROM " + quoteIdentifier(table.name)));
  // A large table of a file is read by several connections at once.
  const int connections = std::min(4, static_cast<int>(std::thread::hardware_concurrency()));
  // Another connection to ":memory:" would open a separate, empty database. hardware_concurrency
  // may return 0 when the number is unknown, which also leads to the plain read.
  if (!readAhead || getName() == ":memory:" || connections < 2) return rows;
  // A real column of this name hides the rowid, and its values need not be unique or even
  // integers, so blocks cannot be cut by it.
  for (const DbFieldInfo& field : table.fields)
    if (sameDbName(field.name, "_rowid_")) return rows;
  // Only a table of many rows; one WITHOUT ROWID has no rowids to cut it by.
  sqlite3_stmt* probe = nullptr;
  // Asks for the last row of the eighth block, so a row comes back only when the table has at
  // least eight full blocks. With blocks of 1000 rows, offset 7999 would need 8000 rows.
  const std::string sql = "SELECT 1 FROM " + quoteIdentifier(table.name) + " ORDER BY _rowid_ LIMIT 1 OFFSET " +
                          std::to_string(8 * SqliteTableScan::blockRows - 1);
  if (sqlite3_prepare_v2(db_, sql.c_str(), -1, &probe, nullptr) != SQLITE_OK) return rows;
  // Takes over the probe so that it is finalized on both ways out.
  Statement owned(probe, {});
  // A probe that fails leaves the failure to the read itself.
  if (sqlite3_step(probe) != SQLITE_ROW) return rows;
  return std::make_unique<SqliteTableScan>(getName(), table.name, rows->fields(), connections);
}

std::unique_ptr<DbRecordset> SqliteDatabase::openSql(const std::string& sql, const std::vector<DbVariant>& values) {
  checkQueryText(sql);
  Statement statement = prepare(sql);
  const int count = sqlite3_bind_parameter_count(statement.get());
  // Placeholders beyond the given values are bound to NULL, and surplus values are ignored: with
  // two placeholders and one value, the second is NULL.
  for (int i = 1; i <= count; ++i)
    bindValue(statement.get(), i, i <= static_cast<int>(values.size()) ? values[static_cast<std::size_t>(i - 1)] : DbVariant::null());
  return std::make_unique<Recordset>(std::move(statement));
}

// A query without parameters that exists as a view is read through the view; any other runs from
// its stored text with the values bound in order.
std::unique_ptr<DbRecordset> SqliteDatabase::openQuery(const std::string& name, const std::vector<DbVariant>& values) {
  const DbQueryDef query = queryDef(name);
  if (query.parameters.empty() && isView(query.name))
    return std::make_unique<Recordset>(prepare("SELECT * FROM " + quoteIdentifier(query.name)));
  return openSql(query.sql, values);
}

std::vector<DbParameterInfo> SqliteDatabase::checkQueryText(const std::string& sql) const {
  Statement statement = prepare(sql);
  // The null test must come first, as the later calls need a statement. The tail test refuses
  // "SELECT 1; DROP TABLE t", the read-only test an INSERT, and the column count statements such
  // as BEGIN, which count as read-only but return nothing.
  if (!statement.get() || !onlyBlanksAndSemicolons(statement.tail()) || !sqlite3_stmt_readonly(statement.get()) ||
      sqlite3_column_count(statement.get()) == 0)
    throw DbException("The query text must be one SELECT statement.", dbError::BadQuery);
  std::vector<DbParameterInfo> parameters;
  const int count = sqlite3_bind_parameter_count(statement.get());
  for (int i = 1; i <= count; ++i) {
    const char* name = sqlite3_bind_parameter_name(statement.get(), i);
    // The name comes with its leading mark, which is skipped: ":city" becomes "city". A bare "?"
    // has no name and is called by its position, such as "Parameter1". SQLite knows no parameter
    // types, so each is entered as Text.
    parameters.push_back({name ? std::string(name + 1) : "Parameter" + std::to_string(i), dbType::Text});
  }
  return parameters;
}

void SqliteDatabase::ensureQueryTable() {
  // The key ignores case, so names that differ only in case are one query. Run inside the caller's
  // transaction, the creation is undone together with a failed write.
  execute("CREATE TABLE IF NOT EXISTS " + quoteIdentifier(queryTable) +
          " (Name TEXT PRIMARY KEY COLLATE NOCASE, Type INTEGER, SQL TEXT, Parameters TEXT)");
}

// Writes the row and, without parameters, the view. Callers must hold a Transaction, since a
// failure at the view would otherwise leave the row behind, and must have dropped an old view of
// that name, as CREATE VIEW refuses an existing one.
void SqliteDatabase::storeQuery(const DbQueryDef& query) {
  ensureQueryTable();
  Statement insert = prepare("INSERT OR REPLACE INTO " + quoteIdentifier(queryTable) +
                             " (Name, Type, SQL, Parameters) VALUES (?, ?, ?, ?)");
  sqlite3_bind_text(insert.get(), 1, query.name.c_str(), -1, SQLITE_TRANSIENT);
  sqlite3_bind_int(insert.get(), 2, query.type);
  sqlite3_bind_text(insert.get(), 3, query.sql.c_str(), -1, SQLITE_TRANSIENT);
  // The joined text is a temporary that ends with this line, so SQLite has to copy it.
  sqlite3_bind_text(insert.get(), 4, joinParameters(query.parameters).c_str(), -1, SQLITE_TRANSIENT);
  if (sqlite3_step(insert.get()) != SQLITE_DONE) fail("");
  // A view can hold no parameters: such a query keeps only its text.
  if (query.parameters.empty()) {
    // The text was checked to be one select statement, so the view is that statement.
    Statement view = prepare("CREATE VIEW " + quoteIdentifier(query.name) + " AS " + trimmedStatement(query.sql));
    if (!onlyBlanksAndSemicolons(view.tail()) || sqlite3_step(view.get()) != SQLITE_DONE) fail("");
  }
}

void SqliteDatabase::createQuery(const DbQueryDef& query) {
  if (readOnly_) refuseWrite();
  if (query.name.empty()) throw DbException("The query needs a name.", dbError::BadQuery);
  if (nameTaken(query.name)) throw DbException("Object '" + query.name + "' already exists.", dbError::Exists);
  DbQueryDef stored = query;
  // Checked before the transaction starts, so a bad text changes nothing in the file.
  stored.parameters = checkQueryText(query.sql);
  // Numbered placeholders keep the names and types their definition gave them.
  if (stored.parameters.size() == query.parameters.size()) stored.parameters = query.parameters;
  Transaction transaction(*this);
  storeQuery(stored);
  transaction.commit();
}

void SqliteDatabase::setQuerySql(const std::string& name, const std::string& sql) {
  if (readOnly_) refuseWrite();
  DbQueryDef query = queryDef(name);
  query.sql = sql;
  // The parameters are derived anew from the text; names and types given at creation are not
  // carried over.
  query.parameters = checkQueryText(sql);
  Transaction transaction(*this);
  // The old view has to go before storeQuery makes the new one. If the new text has parameters, no
  // view takes its place.
  if (isView(query.name)) execute("DROP VIEW " + quoteIdentifier(query.name));
  storeQuery(query);
  transaction.commit();
}

void SqliteDatabase::deleteQuery(const std::string& name) {
  if (readOnly_) refuseWrite();
  const DbQueryDef query = queryDef(name);
  Transaction transaction(*this);
  if (isView(query.name)) execute("DROP VIEW " + quoteIdentifier(query.name));
  // A query may be only a view, only a row, or both. Without the table the DELETE would not even
  // compile, so it is checked first.
  if (hasQueryTable()) {
    Statement remove = prepare("DELETE FROM " + quoteIdentifier(queryTable) + " WHERE Name = ?");
    sqlite3_bind_text(remove.get(), 1, query.name.c_str(), -1, SQLITE_TRANSIENT);
    if (sqlite3_step(remove.get()) != SQLITE_DONE) fail("");
  }
  transaction.commit();
}

void SqliteDatabase::deleteTable(const std::string& name) {
  if (readOnly_) refuseWrite();
  const DbTableDef table = tableDef(name);
  // Covers the browser's own query table and SQLite's internal ones, as tableDef marks both.
  if (table.attributes & dbSystemObject)
    throw DbException("The table '" + table.name + "' belongs to the database itself.", dbError::ReadOnly);
  execute("DROP TABLE " + quoteIdentifier(table.name));
}

void SqliteDatabase::createTable(const std::string& name, const std::vector<DbFieldInfo>& fields) {
  if (readOnly_) refuseWrite();
  if (nameTaken(name)) throw DbException("Table '" + name + "' already exists.", dbError::Exists);
  std::string sql = "CREATE TABLE " + quoteIdentifier(name) + " (";
  // Text of size 20 and Long give ("name" TEXT(20), "id" LONG), which fieldOfDeclaredType reads
  // back as the same types.
  for (std::size_t i = 0; i < fields.size(); ++i)
    sql += (i ? ", " : "") + quoteIdentifier(fields[i].name) + ' ' + declaredTypeOf(fields[i]);
  execute(sql + ")");
}

// Copies every row of source in one transaction, so an error on a late row, in the source or here,
// leaves the table as it was. fieldsOfSource must match fieldNames in number and order: its entry
// i fills placeholder i + 1.
void SqliteDatabase::insertRows(const std::string& table, const std::vector<std::string>& fieldNames,
                                DbRecordset& source, const std::vector<int>& fieldsOfSource) {
  if (readOnly_) refuseWrite();
  if (fieldNames.empty()) return;
  std::string sql = "INSERT INTO " + quoteIdentifier(table) + " (";
  std::string values;
  for (std::size_t i = 0; i < fieldNames.size(); ++i) {
    sql += (i ? ", " : "") + quoteIdentifier(fieldNames[i]);
    values += i ? ", ?" : "?";
  }
  Statement insert = prepare(sql + ") VALUES (" + values + ")");
  Transaction transaction(*this);
  // The source may already have been read in part; the copy starts at its first row.
  source.rewind();
  while (source.fetch()) {
    for (std::size_t i = 0; i < fieldsOfSource.size(); ++i)
      bindValue(insert.get(), static_cast<int>(i + 1), source.value(fieldsOfSource[i]));
    if (sqlite3_step(insert.get()) != SQLITE_DONE) fail("");
    // A statement must be reset before new values can be bound to it.
    sqlite3_reset(insert.get());
  }
  transaction.commit();
}

DbFieldInfo SqliteDatabase::fieldOfDeclaredType(const std::string& name, const std::string& declared) {
  DbFieldInfo field{name, dbType::Memo, 0};
  const std::string type = upper(declared);
  const std::size_t open = type.find('(');
  // The base name ends before the parenthesis and any blanks in front of it: in "TEXT (20)" the
  // parenthesis is at 5 and the last letter at 3, giving "TEXT" and size 20. For "DECIMAL(10,2)"
  // the size is read as 10, but it is not used for a Double.
  const std::string base = type.substr(0, type.find_last_not_of(' ', open == std::string::npos ? std::string::npos : open - 1) + 1);
  const long size = open == std::string::npos ? 0 : std::atol(type.c_str() + open + 1);
  static const std::pair<const char*, int> names[] = {
      {"BOOLEAN", dbType::Boolean}, {"BIT", dbType::Boolean},         {"YESNO", dbType::Boolean},
      {"BYTE", dbType::Byte},       {"TINYINT", dbType::Byte},        {"SHORT", dbType::Integer},
      {"SMALLINT", dbType::Integer}, {"LONG", dbType::Long},          {"INTEGER", dbType::Long},
      {"INT", dbType::Long},        {"BIGINT", dbType::Long},         {"COUNTER", dbType::Long},
      {"CURRENCY", dbType::Currency}, {"MONEY", dbType::Currency},    {"SINGLE", dbType::Single},
      {"DOUBLE", dbType::Double},   {"FLOAT", dbType::Double},        {"REAL", dbType::Double},
      {"NUMERIC", dbType::Double},  {"DECIMAL", dbType::Double},      {"DATETIME", dbType::Date},
      {"DATE", dbType::Date},       {"TIMESTAMP", dbType::Date},      {"BINARY", dbType::Binary},
      {"VARBINARY", dbType::Binary}, {"LONGBINARY", dbType::LongBinary}, {"BLOB", dbType::LongBinary},
      {"OLEOBJECT", dbType::LongBinary}, {"GUID", dbType::Guid},      {"UNIQUEIDENTIFIER", dbType::Guid},
      {"TEXT", dbType::Memo},       {"VARCHAR", dbType::Text},        {"CHAR", dbType::Text},
      {"LONGTEXT", dbType::Memo},   {"MEMO", dbType::Memo},           {"CLOB", dbType::Memo}};
  // The whole base name has to match. An unknown or empty type stays Memo.
  for (const auto& [text, number] : names)
    if (base == text) field.type = number;
  // TEXT with a size is a Text field, while TEXT alone stays Memo.
  if (field.type == dbType::Memo && size > 0 && (base == "TEXT" || base == "VARCHAR" || base == "CHAR"))
    field.type = dbType::Text;
  if (field.type == dbType::Text || field.type == dbType::Binary) field.size = size > 0 ? size : 255;
  return field;
}

// The reverse of fieldOfDeclaredType; a type changed in one must be changed in the other. Text
// always gets a size, 255 when it has none, because a bare TEXT would be read back as Memo.
std::string SqliteDatabase::declaredTypeOf(const DbFieldInfo& field) {
  const std::string size = "(" + std::to_string(field.size > 0 ? field.size : 255) + ")";
  switch (field.type) {
    case dbType::Boolean: return "BOOLEAN";
    case dbType::Byte: return "BYTE";
    case dbType::Integer: return "SHORT";
    case dbType::Long: return "LONG";
    case dbType::Currency: return "CURRENCY";
    case dbType::Single: return "SINGLE";
    case dbType::Double: return "DOUBLE";
    case dbType::Date: return "DATETIME";
    case dbType::Binary: return "BINARY" + size;
    case dbType::Text: return "TEXT" + size;
    case dbType::LongBinary: return "LONGBINARY";
    case dbType::Guid: return "GUID";
    default: return "LONGTEXT";
  }
}
