/*
 * Reads tables of an Access database through libmdb and turns its C structures into the engine's
 * own types. Opening reads the catalog once and keeps libmdb's entries beside it; table
 * definitions and cursors are then built from those entries by name. A cursor binds each column to
 * a text buffer, moves with fetch, and converts the current row on demand, from the bound text or
 * from the bytes in the handle's page buffer. That page buffer is shared by all cursors of one
 * file, so a row's values must be read before another cursor fetches. Failures surface as
 * AccessFileError.
 */
#include "dbbrowser/mdbreader/AccessFile.h"

#include <mdbtools.h>

#include <algorithm>
#include <cstdlib>

#include "dbbrowser/engine/DbDate.h"

namespace {

using mdbProtocol::CatalogEntry;

// AccessFile.h holds libmdb's objects as void*, so code that includes it does not need mdbtools.h;
// these casts turn them back.
MdbHandle* handleOf(void* mdb) { return static_cast<MdbHandle*>(mdb); }
MdbTableDef* tableOf(void* table) { return static_cast<MdbTableDef*>(table); }

std::int32_t kindOf(int objectType) {
  switch (objectType) {
    case MDB_TABLE: return mdbProtocol::TableObject;
    case MDB_QUERY: return mdbProtocol::QueryObject;
    case MDB_RELATIONSHIP: return mdbProtocol::RelationObject;
    default: return mdbProtocol::OtherObject;
  }
}

// -1 marks a type without an engine counterpart; its values come out as text. A numeric is
// declared Double, but its stored form is not 8 bytes long, so value() passes it as text too.
int fieldTypeOf(const MdbColumn& column) {
  switch (column.col_type) {
    case MDB_NUMERIC: return dbType::Double;
    case MDB_COMPLEX: return -1;
    default: return column.col_type >= 0 && column.col_type <= dbType::Guid ? column.col_type : -1;
  }
}

// A table definition with its columns, every one of them there.
MdbTableDef* readTable(MdbCatalogEntry* entry, const std::string& name) {
  MdbTableDef* table = mdb_read_table(entry);
  if (!table) throw AccessFileError("the definition of the table '" + name + "' cannot be read");
  // The returned array must be the table's own, because columnOf later indexes table->columns
  // without any check. On success the caller owns the definition; on failure it is freed here.
  GPtrArray* columns = mdb_read_columns(table);
  bool whole = columns && columns == table->columns && columns->len >= table->num_cols;
  for (unsigned i = 0; whole && i < table->num_cols; ++i) {
    auto* column = static_cast<MdbColumn*>(g_ptr_array_index(columns, i));
    whole = column != nullptr;
  }
  if (!whole) {
    mdb_free_tabledef(table);
    throw AccessFileError("the columns of the table '" + name + "' cannot be read");
  }
  return table;
}

MdbColumn* columnOf(MdbTableDef* table, unsigned i) { return static_cast<MdbColumn*>(g_ptr_array_index(table->columns, i)); }

// Frees the definition on every way out of tableDef, including the throws of its index checks.
struct TableHandle {
  MdbTableDef* table;
  ~TableHandle() { mdb_free_tabledef(table); }
};

// The stored bytes of a fixed-size value of the row just fetched, or null when they are
// not there whole.
const unsigned char* storedValue(MdbHandle* mdb, const MdbColumn& column, int size) {
  // A negative start has to be ruled out before the casts below: -4 as size_t plus 8 wraps to 4
  // and would pass the page check. With 4096-byte pages, an 8-byte value at 4090 would end at 4098
  // and gives null.
  if (column.cur_value_len != size || column.cur_value_start < 0) return nullptr;
  if (static_cast<std::size_t>(column.cur_value_start) + static_cast<std::size_t>(size) > static_cast<std::size_t>(mdb->fmt->pg_size))
    return nullptr;
  return mdb->pg_buf + column.cur_value_start;
}

}  // namespace

AccessFile::AccessFile(const std::string& path) {
  MdbHandle* mdb = mdb_open(path.c_str(), MDB_NOFLAGS);
  if (!mdb) throw AccessFileError("the file cannot be opened as an Access database");
  mdb_ = mdb;
  if (!mdb_read_catalog(mdb, MDB_ANY) || !mdb->catalog || mdb->catalog->len < mdb->num_catalog) {
    // The destructor does not run when a constructor throws, so the handle is closed here.
    mdb_close(mdb);
    throw AccessFileError("the catalog cannot be read");
  }
  for (unsigned i = 0; i < mdb->num_catalog; ++i) {
    auto* entry = static_cast<MdbCatalogEntry*>(g_ptr_array_index(mdb->catalog, i));
    if (!entry) continue;
    const bool system = entry->object_type == MDB_TABLE && mdb_is_system_table(entry);
    // catalog_ and entries_ grow together, also when a null entry is skipped, so one index serves
    // both; tableEntry relies on this.
    catalog_.push_back({entry->object_name, kindOf(entry->object_type),
                        system ? dbSystemObject | entry->flags : static_cast<std::int64_t>(entry->flags),
                        static_cast<std::int64_t>(entry->table_pg)});
    entries_.push_back(entry);
  }
  mdb_set_date_fmt(mdb, "%Y-%m-%d %H:%M:%S");
  // Booleans are then written as digits, which value() needs when it compares the text with "1".
  mdb_set_boolean_fmt_numbers(mdb);
}

// Cursors keep using this handle and its catalog entries, so they must be destroyed before the
// file.
AccessFile::~AccessFile() { mdb_close(handleOf(mdb_)); }

void* AccessFile::tableEntry(const std::string& name) const {
  for (std::size_t i = 0; i < catalog_.size(); ++i)
    if (catalog_[i].kind == mdbProtocol::TableObject && catalog_[i].name == name) return entries_[i];
  throw AccessFileError("there is no table '" + name + "'");
}

DbTableDef AccessFile::tableDef(const std::string& name) {
  TableHandle handle{readTable(static_cast<MdbCatalogEntry*>(tableEntry(name)), name)};
  MdbTableDef* table = handle.table;
  DbTableDef def;
  def.name = table->name;
  const bool jet3 = handleOf(mdb_)->f->jet_version == MDB_VER_JET3;
  for (unsigned i = 0; i < table->num_cols; ++i) {
    const MdbColumn& column = *columnOf(table, i);
    // A Jet 4 text column of 100 bytes is reported as 50 characters, while a Jet 3 one keeps 100.
    const int type = fieldTypeOf(column);
    // Text sizes of Jet 4 files are in bytes of UCS-2.
    const long size = type == dbType::Text && !jet3 ? column.col_size / 2 : column.col_size;
    def.fields.push_back({column.name, type, type == dbType::Text || type == dbType::Binary ? size : 0});
  }
  // Its answer tells nothing (null either way): the array it fills must hold every index.
  mdb_read_indices(table);
  GPtrArray* indices = table->indices;
  if (!indices || indices->len < table->num_idxs)
    throw AccessFileError("the indexes of the table '" + name + "' cannot be read");
  for (unsigned i = 0; i < table->num_idxs; ++i) {
    const auto* index = static_cast<MdbIndex*>(g_ptr_array_index(indices, i));
    if (!index) throw AccessFileError("the indexes of the table '" + name + "' cannot be read");
    DbIndexInfo info{index->name, {}, (index->flags & 0x01) != 0};
    for (unsigned k = 0; k < index->num_keys && k < MDB_MAX_IDX_COLS; ++k) {
      // Key columns are numbered from 1: a stored 3 means columnOf(table, 2). A number outside the
      // table's columns is left out of the index's fields.
      const int col = index->key_col_num[k] - 1;
      if (col >= 0 && static_cast<unsigned>(col) < table->num_cols) info.fields.push_back(columnOf(table, col)->name);
    }
    def.indexes.push_back(std::move(info));
  }
  return def;
}

std::unique_ptr<AccessFile::Cursor> AccessFile::openTable(const std::string& name) {
  MdbTableDef* table = readTable(static_cast<MdbCatalogEntry*>(tableEntry(name)), name);
  // The cursor takes over the definition, and its constructor frees it if binding fails.
  return std::unique_ptr<Cursor>(new Cursor(mdb_, table));
}

AccessFile::Cursor::Cursor(void* mdb, void* tableDef) : mdb_(mdb), table_(tableDef) {
  MdbTableDef* table = tableOf(table_);
  // Both vectors get their final size before binding, because libmdb keeps the addresses of the
  // buffers and lengths and writes to them at each fetch.
  buffers_.resize(table->num_cols);
  lengths_.resize(table->num_cols);
  for (unsigned i = 0; i < table->num_cols; ++i) {
    MdbColumn* column = columnOf(table, i);
    fields_.push_back({column->name, fieldTypeOf(*column), column->col_size});
    columns_.push_back(column);
    buffers_[i].assign(MDB_BIND_SIZE, '\0');
    if (mdb_bind_column(table, static_cast<int>(i + 1), buffers_[i].data(), &lengths_[i]) < 0) {
      mdb_free_tabledef(table);
      throw AccessFileError("the columns of the table '" + fields_.back().name + "' cannot be bound");
    }
  }
  mdb_rewind_table(table);
}

AccessFile::Cursor::~Cursor() { mdb_free_tabledef(tableOf(table_)); }

bool AccessFile::Cursor::fetch() {
  // libmdb starts the table over after its last row.
  if (ended_) return false;
  // Keeps a length of the previous row from being taken for one of this row.
  for (int& length : lengths_) length = 0;
  ended_ = mdb_fetch_row(tableOf(table_)) == 0;
  return !ended_;
}

void AccessFile::Cursor::rewind() {
  mdb_rewind_table(tableOf(table_));
  ended_ = false;
}

// Valid only after a fetch that returned true. A value that cannot be converted to its field's
// type falls through to the text at the end.
DbVariant AccessFile::Cursor::value(std::size_t i) const {
  MdbHandle* mdb = handleOf(mdb_);
  auto* column = static_cast<MdbColumn*>(columns_[i]);
  const int type = fields_[i].type;
  // A bound text is never longer than its buffer.
  const auto length = static_cast<std::size_t>(std::clamp(lengths_[i], 0, static_cast<int>(MDB_BIND_SIZE)));
  if (type == dbType::LongBinary || type == dbType::Binary) {
    if (column->cur_value_len == 0) return DbVariant::null();
    std::size_t size = 0;
    void* bytes = type == dbType::LongBinary ? mdb_ole_read_full(mdb, column, &size) : nullptr;
    // Plain binary, and a long binary whose full read yields nothing, take the bound bytes, at
    // most MDB_BIND_SIZE of them.
    if (!bytes) return DbVariant::ofBytes(std::string(buffers_[i].data(), length));
    std::string data(static_cast<const char*>(bytes), size);
    g_free(bytes);
    return DbVariant::ofBytes(std::move(data));
  }
  // A boolean is never null in an Access file: its value is the bit itself.
  if (length == 0 && type != dbType::Boolean) return DbVariant::null();
  const std::string text(buffers_[i].data(), length);
  switch (type) {
    case dbType::Boolean: return DbVariant::ofInteger(DbVariant::Bool, text == "1");
    case dbType::Byte:
    case dbType::Integer:
    case dbType::Long: {
      char* end = nullptr;
      const long long number = std::strtoll(text.c_str(), &end, 10);
      // The whole text must be a number: "12" becomes 12, while "12x" stays text.
      if (end && *end == '\0')
        return DbVariant::ofInteger(type == dbType::Byte ? DbVariant::UI1 : type == dbType::Integer ? DbVariant::I2 : DbVariant::I4,
                                    number);
      break;
    }
    case dbType::Single:
      // The stored bytes give the exact number, without the rounding of formatted text.
      if (const unsigned char* stored = storedValue(mdb, *column, 4)) return DbVariant::ofReal(DbVariant::R4, mdb_get_single(const_cast<unsigned char*>(stored), 0));
      break;
    case dbType::Double:
      if (const unsigned char* stored = storedValue(mdb, *column, 8)) return DbVariant::ofReal(DbVariant::R8, mdb_get_double(const_cast<unsigned char*>(stored), 0));
      break;
    case dbType::Currency: {
      // Stored as a 64-bit count of ten-thousandths.
      if (const unsigned char* stored = storedValue(mdb, *column, 8)) {
        std::int64_t count = 0;
        // The lowest byte is stored first, so the loop starts at the highest. Bytes 48 E8 01
        // followed by zeros build 0x1E848, that is 125000, or 12.5. Shifting as unsigned keeps
        // negative amounts well defined.
        for (int b = 7; b >= 0; --b) count = static_cast<std::int64_t>(static_cast<std::uint64_t>(count) << 8 | stored[b]);
        return DbVariant::ofReal(DbVariant::Cy, static_cast<double>(count) / 10000.0);
      }
      break;
    }
    case dbType::Date:
      // The stored day count itself: libmdb's text covers only part of the range.
      if (const unsigned char* stored = storedValue(mdb, *column, 8)) {
        const double date = mdb_get_double(const_cast<unsigned char*>(stored), 0);
        // A day count outside the representable dates is passed as a plain real, so the number is
        // kept.
        return isRepresentableDate(date) ? DbVariant::ofReal(DbVariant::Date, date) : DbVariant::ofReal(DbVariant::R8, date);
      }
      break;
    default:
      break;
  }
  return DbVariant::ofText(text);
}
