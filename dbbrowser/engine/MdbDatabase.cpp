/*
 * Reads an Access file through mdbtools and runs its stored queries in SQLite. The constructor
 * opens the file and reads the catalog once; tables, relations and queries are then looked up in
 * that list. Rows arrive as text in bound buffers and are turned into variants when a value is
 * asked for, which depends on the date and boolean formats set at opening. The first openQuery
 * copies the user tables into an in-memory database, and later ones reuse it. Recordsets hold bare
 * handles of this object or its copy, so they must be gone before it is.
 */
#include "dbbrowser/engine/MdbDatabase.h"

#include <mdbtools.h>

#include <map>

#include "dbbrowser/engine/AccessSql.h"
#include "dbbrowser/engine/DbDate.h"
#include "dbbrowser/engine/SqliteDatabase.h"
#include "runtime/NumberText.h"

namespace {

// The catalog's object ids, as the query table names them.
long objectId(long id) { return id & 0x00FFFFFF; }

// Most mdbtools column types have the same numbers as dbType and pass through. A numeric column is
// treated as a double; a complex one gets -1, which matches no field type, so its values come out
// as text.
int fieldTypeOf(const MdbColumn& column) {
  switch (column.col_type) {
    case MDB_NUMERIC: return dbType::Double;
    case MDB_COMPLEX: return -1;
    default: return column.col_type;
  }
}

// Frees the table definition on every way out, including an exception thrown while its columns or
// indexes are being read.
struct TableHandle {
  MdbTableDef* table = nullptr;
  ~TableHandle() {
    if (table) mdb_free_tabledef(table);
  }
};

// The caller owns the result and hands it to a TableHandle. Columns are read here because
// mdb_read_table alone does not load them.
MdbTableDef* readTable(void* entry, const std::string& name) {
  MdbTableDef* table = mdb_read_table(static_cast<MdbCatalogEntry*>(entry));
  if (!table) throw DbException("Could not read the table '" + name + "'.", dbError::CannotOpen);
  mdb_read_columns(table);
  return table;
}

MdbHandle* mdbOf(void* handle) { return static_cast<MdbHandle*>(handle); }

}  // namespace

// The rows of one table, each column bound to a buffer of its own.
class MdbDatabase::Recordset : public DbRecordset {
 public:
  Recordset(MdbHandle* mdb, void* entry, const std::string& name) : mdb_(mdb) {
    handle_.table = readTable(entry, name);
    MdbTableDef* table = handle_.table;
    // mdbtools keeps the addresses of these buffers and lengths once they are bound, so both
    // vectors get their final size first and must not be resized afterwards.
    buffers_.resize(table->num_cols);
    lengths_.resize(table->num_cols);
    for (unsigned i = 0; i < table->num_cols; ++i) {
      auto* column = static_cast<MdbColumn*>(g_ptr_array_index(table->columns, i));
      fields_.push_back({column->name, fieldTypeOf(*column), column->col_size});
      values_.emplace_back();
      buffers_[i].assign(MDB_BIND_SIZE, '\0');
      mdb_bind_column(table, static_cast<int>(i + 1), buffers_[i].data(), &lengths_[i]);
    }
    mdb_rewind_table(table);
  }

  const std::vector<DbFieldInfo>& fields() const override { return fields_; }
  // Each fetch overwrites the bound buffers with the next row's text; nothing is converted until
  // value() is called.
  bool fetch() override { return mdb_fetch_row(handle_.table) != 0; }
  void rewind() override { mdb_rewind_table(handle_.table); }

  // Converts anew on each call and keeps the result in the field's own slot, so asking for one
  // field leaves references to the others intact.
  const DbVariant& value(int field) const override {
    return values_[static_cast<std::size_t>(field)] = read(field);
  }

 private:
  DbVariant read(int field) const {
    const auto i = static_cast<std::size_t>(field);
    auto* column = static_cast<MdbColumn*>(g_ptr_array_index(handle_.table->columns, i));
    const int type = fields_[i].type;
    if (type == dbType::LongBinary || type == dbType::Binary) {
      if (column->cur_value_len == 0) return DbVariant::null();
      std::size_t size = 0;
      // A long binary may lie outside the row, so it is read in full into memory that must be
      // released with g_free. A plain binary, or a long one that gives no bytes, is taken from the
      // bound buffer.
      void* bytes = type == dbType::LongBinary ? mdb_ole_read_full(mdb_, column, &size) : nullptr;
      if (!bytes) return DbVariant::ofBytes(std::string(buffers_[i].data(), static_cast<std::size_t>(lengths_[i])));
      std::string data(static_cast<const char*>(bytes), size);
      g_free(bytes);
      return DbVariant::ofBytes(std::move(data));
    }
    // A boolean is never null in an Access file: its value is the bit itself.
    if (lengths_[i] == 0 && type != dbType::Boolean) return DbVariant::null();
    const std::string text(buffers_[i].data(), static_cast<std::size_t>(lengths_[i]));
    double number = 0;
    switch (type) {
      // The text is "1" for true because the constructor chose numbers as the boolean format.
      case dbType::Boolean: return DbVariant::ofInteger(DbVariant::Bool, text == "1");
      case dbType::Byte:
      case dbType::Integer:
      case dbType::Long:
        // Text that does not parse as a number is not lost: it falls through to the end and is
        // returned as a string.
        if (crt::parseDouble(text, number))
          return DbVariant::ofInteger(type == dbType::Byte ? DbVariant::UI1 : type == dbType::Integer ? DbVariant::I2 : DbVariant::I4,
                                      static_cast<std::int64_t>(number));
        break;
      case dbType::Currency:
      case dbType::Single:
      case dbType::Double:
        if (crt::parseDouble(text, number))
          return DbVariant::ofReal(type == dbType::Currency ? DbVariant::Cy : type == dbType::Single ? DbVariant::R4 : DbVariant::R8,
                                   number);
        break;
      case dbType::Date:
        // parseIsoDate can read this only because the constructor set the matching date format.
        if (const auto date = parseIsoDate(text)) return DbVariant::ofReal(DbVariant::Date, *date);
        break;
      default:
        break;
    }
    return DbVariant::ofText(text);
  }

  MdbHandle* mdb_;
  TableHandle handle_;
  std::vector<DbFieldInfo> fields_;
  std::vector<std::vector<char>> buffers_;
  std::vector<int> lengths_;
  mutable std::vector<DbVariant> values_;
};

MdbDatabase::MdbDatabase(const std::string& path) : DbDatabase(path) {
  mdb_ = mdb_open(path.c_str(), MDB_NOFLAGS);
  if (!mdb_) throw DbException("Could not open the Access file '" + path + "'.", dbError::CannotOpen);
  if (!mdb_read_catalog(mdbOf(mdb_), MDB_ANY)) {
    // The destructor does not run when a constructor throws, so the handle has to be closed here.
    mdb_close(mdbOf(mdb_));
    throw DbException("Could not read the catalog of the Access file '" + path + "'.", dbError::CannotOpen);
  }
  for (unsigned i = 0; i < mdbOf(mdb_)->num_catalog; ++i) {
    auto* entry = static_cast<MdbCatalogEntry*>(g_ptr_array_index(mdbOf(mdb_)->catalog, i));
    // Only tables are tested for being system objects; the mark is added to the entry's own flags.
    const bool system = entry->object_type == MDB_TABLE && mdb_is_system_table(entry);
    catalog_.push_back({entry->object_name, entry->object_type, system ? dbSystemObject | entry->flags : entry->flags,
                        static_cast<long>(entry->table_pg), entry});
  }
  mdb_set_date_fmt(mdbOf(mdb_), "%Y-%m-%d %H:%M:%S");
  mdb_set_boolean_fmt_numbers(mdbOf(mdb_));
}

MdbDatabase::~MdbDatabase() { mdb_close(mdbOf(mdb_)); }

void MdbDatabase::refuseAccessWrite() const { refuseWrite("an Access file is only read, never written"); }

std::vector<DbTableInfo> MdbDatabase::tables() {
  std::vector<DbTableInfo> result;
  // Either bit of dbSystemObject is enough to mark a table: flags of 2 are reported as the full
  // 0x80000002, other bits are dropped.
  for (const CatalogEntry& entry : catalog_)
    if (entry.type == MDB_TABLE) result.push_back({entry.name, entry.flags & dbSystemObject ? dbSystemObject : 0});
  return result;
}

void* MdbDatabase::tableEntry(const std::string& name) const {
  for (const CatalogEntry& entry : catalog_)
    if (entry.type == MDB_TABLE && sameDbName(entry.name, name)) return entry.entry;
  throw DbException("Item not found in this collection: table '" + name + "'.", dbError::NotFound);
}

// Reads a definition of its own instead of sharing one with an open recordset, so the bindings and
// position of that recordset are not disturbed.
DbTableDef MdbDatabase::tableDef(const std::string& name) {
  TableHandle handle;
  handle.table = readTable(tableEntry(name), name);
  MdbTableDef* table = handle.table;
  DbTableDef def;
  def.name = table->name;
  const bool jet3 = mdbOf(mdb_)->f->jet_version == MDB_VER_JET3;
  for (unsigned i = 0; i < table->num_cols; ++i) {
    auto* column = static_cast<MdbColumn*>(g_ptr_array_index(table->columns, i));
    const int type = fieldTypeOf(*column);
    // Text sizes of Jet 4 files are in bytes of UCS-2.
    const long size = type == dbType::Text && !jet3 ? column->col_size / 2 : column->col_size;
    // Only texts and binaries report a size. A Jet 4 text column of 100 bytes comes out as 50
    // characters.
    def.fields.push_back({column->name, type, type == dbType::Text || type == dbType::Binary ? size : 0});
  }
  mdb_read_indices(table);
  for (unsigned i = 0; i < table->num_idxs; ++i) {
    auto* index = static_cast<MdbIndex*>(g_ptr_array_index(table->indices, i));
    DbIndexInfo info{index->name, {}, (index->flags & 0x01) != 0};
    for (unsigned k = 0; k < index->num_keys; ++k) {
      // Key columns are numbered from 1; a number outside the table's columns is skipped instead
      // of indexing past the array.
      const int col = index->key_col_num[k] - 1;
      if (col >= 0 && static_cast<unsigned>(col) < table->num_cols)
        info.fields.push_back(static_cast<MdbColumn*>(g_ptr_array_index(table->columns, col))->name);
    }
    def.indexes.push_back(std::move(info));
  }
  return def;
}

// The catalog gives only a relation's name, so both table names stay empty.
std::vector<DbRelationInfo> MdbDatabase::relations() {
  std::vector<DbRelationInfo> result;
  for (const CatalogEntry& entry : catalog_)
    if (entry.type == MDB_RELATIONSHIP) result.push_back({entry.name, {}, {}, entry.flags & dbSystemObject});
  return result;
}

// Groups the rows of MSysQueries by query id, then rebuilds the text of each query in the catalog.
// The result is kept, so the query table is read once.
std::vector<DbQueryDef> MdbDatabase::queries() {
  if (queriesRead_) return queries_;
  std::map<long, std::vector<AccessQueryRow>> rowsById;
  try {
    Recordset table(mdbOf(mdb_), tableEntry("MSysQueries"), "MSysQueries");
    std::map<std::string, int> column;
    for (std::size_t i = 0; i < table.fields().size(); ++i) column[table.fields()[i].name] = static_cast<int>(i);
    const auto text = [&](const char* name) {
      // at() throws when the table lacks the column, which ends the reading in the catch below;
      // rows gathered until then are kept.
      const DbVariant v = table.value(column.at(name));
      return v.type == DbVariant::Bstr ? v.text : std::string();
    };
    const auto number = [&](const char* name) {
      const DbVariant v = table.value(column.at(name));
      return v.isNull() ? 0L : static_cast<long>(v.integer);
    };
    while (table.fetch()) {
      AccessQueryRow row{static_cast<int>(number("Attribute")), text("Name1"), text("Name2"), text("Expression"),
                         static_cast<int>(number("Flag"))};
      // Ids are cut to their low 24 bits here and again at the catalog lookup, so both sides of
      // the match agree.
      rowsById[objectId(number("ObjectId"))].push_back(std::move(row));
    }
  } catch (const std::exception&) {
    // A file without a readable query table has no stored queries.
  }
  for (const CatalogEntry& entry : catalog_) {
    if (entry.type != MDB_QUERY) continue;
    // A query with no rows gets an empty list from the map and is still listed.
    const AccessQueryText text = buildAccessQuery(rowsById[objectId(entry.id)]);
    const std::string& name = entry.name;
    queries_.push_back({name, name.rfind("~", 0) == 0 ? dbQueryHidden : dbQuerySelect, text.sql, text.parameters});
  }
  // Set after a failed reading too, so that it is not tried again.
  queriesRead_ = true;
  return queries_;
}

std::string MdbDatabase::portableSql(const DbQueryDef& query) const {
  return translateAccessSql(query.sql, query.parameters);
}

std::unique_ptr<DbRecordset> MdbDatabase::openTable(const std::string& name, bool) {
  return std::make_unique<Recordset>(mdbOf(mdb_), tableEntry(name), name);
}

// Built in a local object and stored only when complete: if copying a table throws, work_ stays
// empty and the next call starts over.
SqliteDatabase& MdbDatabase::workCopy() {
  if (work_) return *work_;
  auto work = std::make_unique<SqliteDatabase>();
  for (const DbTableInfo& table : tables()) {
    if (table.attributes & dbSystemObject) continue;
    Recordset rows(mdbOf(mdb_), tableEntry(table.name), table.name);
    std::vector<std::string> names;
    std::vector<int> positions;
    for (std::size_t i = 0; i < rows.fields().size(); ++i) {
      names.push_back(rows.fields()[i].name);
      positions.push_back(static_cast<int>(i));
    }
    // The fields come from tableDef, not from the recordset, because only tableDef gives text
    // sizes in characters.
    work->createTable(table.name, tableDef(table.name).fields);
    work->insertRows(table.name, names, rows, positions);
  }
  // Queries read from other queries: each pass adds those whose sources are there.
  std::vector<DbQueryDef> pending;
  for (const DbQueryDef& query : queries())
    if (query.parameters.empty()) pending.push_back(query);
  // If B reads from A but is listed first, pass one fails on B and adds A, and pass two adds B. A
  // pass that adds nothing ends the loop, leaving out queries SQLite does not accept.
  for (bool progress = true; progress && !pending.empty();) {
    progress = false;
    for (auto it = pending.begin(); it != pending.end();) {
      try {
        work->createQuery({it->name, it->type, translateAccessSql(it->sql, {}), {}});
        it = pending.erase(it);
        progress = true;
      } catch (const std::exception&) {
        ++it;
      }
    }
  }
  work_ = std::move(work);
  return *work_;
}

// Runs the translated text itself with the values, so a query with parameters works although it
// has no view in the copy. Errors are rethrown as NotRunnable with the engine's message.
std::unique_ptr<DbRecordset> MdbDatabase::openQuery(const std::string& name, const std::vector<DbVariant>& values) {
  const DbQueryDef query = queryDef(name);
  SqliteDatabase& work = workCopy();
  try {
    return work.openSql(translateAccessSql(query.sql, query.parameters), values);
  } catch (const DbException& e) {
    if (e.number() == dbError::NotRunnable) throw;
    throw DbException("This query cannot be run on an Access file: " + std::string(e.what()), dbError::NotRunnable);
  }
}
