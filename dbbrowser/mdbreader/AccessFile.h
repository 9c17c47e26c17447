#pragma once
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "dbbrowser/engine/DbTypes.h"
#include "dbbrowser/engine/MdbProtocol.h"

// An Access file read through mdbtools' libmdb, every result of the library checked: a
// damaged file throws AccessFileError instead of handing on a null or short array. Only the
// reader program runs this code (and the benchmark that measures what the process boundary
// costs), since libmdb can still fail in ways no check catches.
class AccessFileError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class AccessFile {
 public:
  explicit AccessFile(const std::string& path);
  ~AccessFile();
  AccessFile(const AccessFile&) = delete;
  AccessFile& operator=(const AccessFile&) = delete;

  // Read once at opening; tables open from its entries (reading it again would free the
  // entries of tables already open).
  const std::vector<mdbProtocol::CatalogEntry>& catalog() const { return catalog_; }
  DbTableDef tableDef(const std::string& name);

  // The rows of one table, each column bound to a buffer of its own.
  class Cursor {
   public:
    ~Cursor();
    const std::vector<DbFieldInfo>& fields() const { return fields_; }
    bool fetch();
    void rewind();
    DbVariant value(std::size_t field) const;

   private:
    friend class AccessFile;
    Cursor(void* mdb, void* table);
    void* mdb_;
    void* table_;
    std::vector<DbFieldInfo> fields_;
    std::vector<void*> columns_;
    std::vector<std::vector<char>> buffers_;
    std::vector<int> lengths_;
    bool ended_ = false;
  };
  std::unique_ptr<Cursor> openTable(const std::string& name);

 private:
  void* tableEntry(const std::string& name) const;
  void* mdb_ = nullptr;  // the MdbHandle
  std::vector<mdbProtocol::CatalogEntry> catalog_;
  std::vector<void*> entries_;  // the MdbCatalogEntry of each catalog entry
};
