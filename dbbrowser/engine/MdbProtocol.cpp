/*
 * Turns requests, values, field lists, catalogs and table definitions into bytes and back. Nothing
 * in the bytes names a field, so a write function and its read counterpart must change together,
 * keeping the same order and widths. Numbers are copied as they lie in memory, so both processes
 * need the same byte order. Reading moves forward only through take, which checks the bounds, and
 * lists are sized only after count has checked their length.
 */
#include "dbbrowser/engine/MdbProtocol.h"

#include <cstring>

namespace mdbProtocol {

namespace {

template <class T>
void append(std::string& bytes, T v) {
  char raw[sizeof v];
  std::memcpy(raw, &v, sizeof v);
  bytes.append(raw, sizeof v);
}

// A type accepted here but missing from the integer and real tests below would be read as bytes,
// the last case of Reader::value.
bool isValueType(std::uint32_t type) {
  switch (type) {
    case DbVariant::Null:
    case DbVariant::I2:
    case DbVariant::I4:
    case DbVariant::Bool:
    case DbVariant::UI1:
    case DbVariant::R4:
    case DbVariant::R8:
    case DbVariant::Cy:
    case DbVariant::Date:
    case DbVariant::Bstr:
    case DbVariant::Array | DbVariant::UI1: return true;
    default: return false;
  }
}

bool isIntegerType(std::uint32_t type) {
  return type == DbVariant::I2 || type == DbVariant::I4 || type == DbVariant::Bool || type == DbVariant::UI1;
}

// Currency and date values travel as doubles too.
bool isRealType(std::uint32_t type) {
  return type == DbVariant::R4 || type == DbVariant::R8 || type == DbVariant::Cy || type == DbVariant::Date;
}

}  // namespace

Writer& Writer::u8(std::uint8_t v) {
  append(bytes_, v);
  return *this;
}
Writer& Writer::u32(std::uint32_t v) {
  append(bytes_, v);
  return *this;
}
Writer& Writer::i64(std::int64_t v) {
  append(bytes_, v);
  return *this;
}
Writer& Writer::f64(double v) {
  append(bytes_, v);
  return *this;
}
// The length goes first, so the text may hold any bytes, zeros included.
Writer& Writer::str(const std::string& v) {
  u32(static_cast<std::uint32_t>(v.size()));
  bytes_ += v;
  return *this;
}

Writer& Writer::fields(const std::vector<DbFieldInfo>& fields) {
  u32(static_cast<std::uint32_t>(fields.size()));
  for (const DbFieldInfo& field : fields) str(field.name).i64(field.type).i64(field.size);
  return *this;
}

// A null is its 4-byte type alone; an I4 takes 12 bytes, the type and a 64-bit integer. Text and
// byte arrays share the string form.
Writer& Writer::value(const DbVariant& v) {
  const std::uint32_t type = v.isNull() ? std::uint32_t(DbVariant::Null) : v.type;
  u32(type);
  if (isIntegerType(type)) i64(v.integer);
  else if (isRealType(type)) f64(v.real);
  else if (type != DbVariant::Null) str(v.text);
  return *this;
}

// Adds no length, so the bytes must already be in message form.
Writer& Writer::raw(const std::string& bytes) {
  bytes_ += bytes;
  return *this;
}

const char* Reader::take(std::size_t n) {
  // Compares with what is left instead of adding n to pos_, which could overflow; pos_ never
  // passes the size, so the subtraction cannot wrap.
  if (n > bytes_.size() - pos_) throw MdbProtocolError("the answer ends too early");
  const char* at = bytes_.data() + pos_;
  pos_ += n;
  return at;
}

std::uint8_t Reader::u8() { return static_cast<std::uint8_t>(*take(1)); }

std::uint32_t Reader::u32() {
  std::uint32_t v;
  // Copied because the position need not be aligned for the type.
  std::memcpy(&v, take(sizeof v), sizeof v);
  return v;
}

std::int64_t Reader::i64() {
  std::int64_t v;
  std::memcpy(&v, take(sizeof v), sizeof v);
  return v;
}

double Reader::f64() {
  double v;
  std::memcpy(&v, take(sizeof v), sizeof v);
  return v;
}

std::string Reader::str() {
  const std::uint32_t n = u32();
  return std::string(take(n), n);
}

// With 100 bytes left and minBytes 20, a count of 5 passes and 6 throws, before the caller
// allocates anything. Dividing avoids an overflowing product; minBytes must not be 0.
std::uint32_t Reader::count(std::size_t minBytes) {
  const std::uint32_t n = u32();
  if (n > (bytes_.size() - pos_) / minBytes) throw MdbProtocolError("a count exceeds the answer");
  return n;
}

void Reader::expectEnd() const {
  if (!atEnd()) throw MdbProtocolError("the answer is longer than its contents");
}

std::vector<DbFieldInfo> Reader::fields() {
  // An empty name's length takes 4 bytes, type and size 8 each: 20.
  std::vector<DbFieldInfo> fields(count(20));
  for (DbFieldInfo& field : fields) {
    field.name = str();
    const std::int64_t type = i64();
    // Checked while still 64 bits wide, since narrowing first could turn a wrong number into a
    // valid one.
    if (type < -1 || type > dbType::Guid) throw MdbProtocolError("a field has an unknown type");
    field.type = static_cast<int>(type);
    field.size = static_cast<long>(i64());
  }
  return fields;
}

DbVariant Reader::value() {
  const std::uint32_t type = u32();
  if (!isValueType(type)) throw MdbProtocolError("a value has an unknown type");
  if (isIntegerType(type)) return DbVariant::ofInteger(static_cast<unsigned short>(type), i64());
  if (isRealType(type)) return DbVariant::ofReal(static_cast<unsigned short>(type), f64());
  if (type == DbVariant::Bstr) return DbVariant::ofText(str());
  if (type == DbVariant::Null) return DbVariant::null();
  // Only the byte array is left here, as isValueType has turned away the rest.
  return DbVariant::ofBytes(str());
}

std::string framed(const std::string& body) {
  std::string message;
  append(message, static_cast<std::uint32_t>(body.size()));
  return message + body;
}

void writeCatalog(Writer& out, const std::vector<CatalogEntry>& catalog) {
  out.u32(static_cast<std::uint32_t>(catalog.size()));
  for (const CatalogEntry& entry : catalog)
    out.str(entry.name).u32(static_cast<std::uint32_t>(entry.kind)).i64(entry.flags).i64(entry.id);
}

std::vector<CatalogEntry> readCatalog(Reader& in) {
  // At least 4 bytes for the name's length, 4 for the kind and 8 each for flags and id: 24.
  std::vector<CatalogEntry> catalog(in.count(24));
  for (CatalogEntry& entry : catalog) {
    entry.name = in.str();
    const std::uint32_t kind = in.u32();
    // The unsigned comparison also catches negative kinds, which arrive as very large numbers.
    if (kind > RelationObject) throw MdbProtocolError("a catalog entry has an unknown kind");
    entry.kind = static_cast<std::int32_t>(kind);
    entry.flags = in.i64();
    entry.id = in.i64();
  }
  return catalog;
}

void writeTableDef(Writer& out, const DbTableDef& def) {
  out.str(def.name).fields(def.fields).u32(static_cast<std::uint32_t>(def.indexes.size()));
  for (const DbIndexInfo& index : def.indexes) {
    out.str(index.name).u8(index.unique ? 1 : 0).u32(static_cast<std::uint32_t>(index.fields.size()));
    for (const std::string& field : index.fields) out.str(field);
  }
}

DbTableDef readTableDef(Reader& in) {
  DbTableDef def;
  def.name = in.str();
  def.fields = in.fields();
  // An index takes at least 9 bytes: 4 for the name's length, 1 for unique and 4 for its field
  // count.
  def.indexes.resize(in.count(9));
  for (DbIndexInfo& index : def.indexes) {
    index.name = in.str();
    index.unique = in.u8() != 0;
    index.fields.resize(in.count(4));
    for (std::string& field : index.fields) field = in.str();
  }
  return def;
}

}  // namespace mdbProtocol
