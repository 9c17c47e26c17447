/*
 * Chooses the database engine by a file's first bytes and provides the name lookups shared by the
 * engines. Opening reads the header before any engine sees the file, so the file extension plays
 * no part. Failures are reported as DbException with a code for the kind of error.
 */
#include "dbbrowser/engine/DbDatabase.h"

#include <cctype>
#include <filesystem>
#include <fstream>

#include "dbbrowser/engine/MdbDatabase.h"
#include "dbbrowser/engine/SqliteDatabase.h"

namespace {

enum class Engine { Unknown, Sqlite, Access };

Engine engineOfFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw DbException("Could not open the file '" + path + "'.", dbError::CannotOpen);
  char head[20] = {};
  in.read(head, sizeof head);
  // Only the bytes actually read are kept, so a short file simply fails the comparisons.
  const std::string bytes(head, static_cast<std::size_t>(in.gcount()));
  // The length is given explicitly because the signature ends in a zero byte, which would
  // otherwise be cut off.
  if (bytes.compare(0, 16, std::string("SQLite format 3\0", 16)) == 0) return Engine::Sqlite;
  // The text starts at offset 4 and is 15 long, hence 19; comparing from beyond the end of a
  // shorter string would throw out_of_range.
  if (bytes.size() >= 19 &&
      (bytes.compare(4, 15, "Standard Jet DB") == 0 || bytes.compare(4, 15, "Standard ACE DB") == 0))
    return Engine::Access;
  return Engine::Unknown;
}

}  // namespace

std::unique_ptr<DbDatabase> DbDatabase::open(const std::string& path, bool readOnly) {
  switch (engineOfFile(path)) {
    case Engine::Sqlite: return std::make_unique<SqliteDatabase>(path, readOnly);
    // The read-only wish is passed on only to SQLite.
    case Engine::Access: return std::make_unique<MdbDatabase>(path);
    default: throw DbException("Unrecognized database format '" + path + "'.", dbError::NotADatabase);
  }
}

std::unique_ptr<DbDatabase> DbDatabase::create(const std::string& path) {
  // Checked first so that an existing file is not opened as if it were new; a created database
  // uses SQLite.
  if (std::filesystem::exists(path)) throw DbException("Database '" + path + "' already exists.", dbError::Exists);
  return std::make_unique<SqliteDatabase>(path, false, true);
}

DbQueryDef DbDatabase::queryDef(const std::string& name) {
  for (DbQueryDef& query : queries())
    if (sameDbName(query.name, name)) return std::move(query);
  throw DbException("Item not found in this collection: query '" + name + "'.", dbError::NotFound);
}

// Tables and queries share one set of names, so both lists are searched.
bool DbDatabase::nameTaken(const std::string& name) {
  for (const DbTableInfo& table : tables())
    if (sameDbName(table.name, name)) return true;
  for (const DbQueryDef& query : queries())
    if (sameDbName(query.name, name)) return true;
  return false;
}

void DbDatabase::refuseWrite(const std::string& why) const {
  throw DbException("Cannot change the database '" + getName() + "': " + why + ".", dbError::ReadOnly);
}

bool sameDbName(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return false;
  // Compares byte by byte, so "Orders" equals "ORDERS". The casts are needed because tolower is
  // undefined for negative char values.
  for (std::size_t i = 0; i < a.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
  return true;
}
