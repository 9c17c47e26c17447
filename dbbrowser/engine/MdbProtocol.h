#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "dbbrowser/engine/DbTypes.h"

// The messages between the workbench and its Access reader program. Each message is a
// 32-bit little-endian length and that many bytes. A request starts with its operation;
// an answer with a status (0: done, 1: refused, followed by the reason). Every read of a
// message checks its bounds and throws MdbProtocolError, so a garbled answer never reaches
// the browser.
namespace mdbProtocol {

enum Operation : std::uint8_t { Open = 1, TableDef = 2, OpenTable = 3, Fetch = 4, Rewind = 5, Close = 6 };
enum Status : std::uint8_t { Done = 0, Refused = 1 };

// The kinds of catalog objects the browser uses.
enum ObjectKind : std::int32_t { OtherObject = 0, TableObject = 1, QueryObject = 2, RelationObject = 3 };

// Limits on what either side accepts.
inline constexpr std::uint32_t maxRequest = 1u << 20;
inline constexpr std::uint32_t maxAnswer = 256u << 20;
// The reader stops adding rows to a block past this many bytes or rows. The first block
// of a table is small, so that the workbench has rows to use while the reader reads on.
inline constexpr std::size_t blockBytes = 1u << 20;
inline constexpr std::uint32_t blockRows = 1024;
inline constexpr std::uint32_t firstBlockRows = 64;

struct CatalogEntry {
  std::string name;
  std::int32_t kind = OtherObject;
  std::int64_t flags = 0;
  std::int64_t id = 0;
};

class MdbProtocolError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Builds a message body.
class Writer {
 public:
  Writer& u8(std::uint8_t v);
  Writer& u32(std::uint32_t v);
  Writer& i64(std::int64_t v);
  Writer& f64(double v);
  Writer& str(const std::string& v);
  Writer& fields(const std::vector<DbFieldInfo>& fields);
  Writer& value(const DbVariant& v);
  Writer& raw(const std::string& bytes);
  const std::string& bytes() const { return bytes_; }
  std::size_t size() const { return bytes_.size(); }

 private:
  std::string bytes_;
};

// Reads a message body; every read past its end or of an impossible value throws.
class Reader {
 public:
  explicit Reader(const std::string& bytes) : bytes_(bytes) {}
  std::uint8_t u8();
  std::uint32_t u32();
  std::int64_t i64();
  double f64();
  std::string str();
  // A count of items that each take at least minBytes of what is left.
  std::uint32_t count(std::size_t minBytes = 1);
  std::vector<DbFieldInfo> fields();
  DbVariant value();
  bool atEnd() const { return pos_ == bytes_.size(); }
  void expectEnd() const;

 private:
  const char* take(std::size_t n);
  const std::string& bytes_;
  std::size_t pos_ = 0;
};

// The message of a body: its length, then the body.
std::string framed(const std::string& body);

void writeCatalog(Writer& out, const std::vector<CatalogEntry>& catalog);
std::vector<CatalogEntry> readCatalog(Reader& in);
void writeTableDef(Writer& out, const DbTableDef& def);
DbTableDef readTableDef(Reader& in);

}  // namespace mdbProtocol
