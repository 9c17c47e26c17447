// The workbench's Access reader: opens one ".mdb" file with libmdb and answers the
// workbench's requests (mdbProtocol) on its standard input and output. It runs as a
// process of its own because libmdb can over-read, allocate without end or loop on a
// damaged file: the workbench limits this process and stops it, and loses nothing.
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <algorithm>
#include <map>
#include <memory>
#include <new>
#include <thread>

#include "dbbrowser/engine/MdbProtocol.h"
#include "dbbrowser/mdbreader/AccessFile.h"

namespace {

using namespace mdbProtocol;

// Moves all the bytes with read or write, through interruptions; false at an end or error.
template <class Byte, class Io>
bool transferFully(int fd, Byte* data, std::size_t size, Io io) {
  while (size > 0) {
    const ssize_t n = io(fd, data, size);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    data += n;
    size -= static_cast<std::size_t>(n);
  }
  return true;
}

bool readFully(int fd, char* data, std::size_t size) {
  return transferFully(fd, data, size, [](int f, char* d, std::size_t n) { return ::read(f, d, n); });
}

bool send(int fd, const std::string& body) {
  const std::string message = framed(body);
  return transferFully(fd, message.data(), message.size(),
                       [](int f, const char* d, std::size_t n) { return ::write(f, d, n); });
}

// How the reader misbehaves when TESRA_MDB_READER_FAULT asks it to ("sleep", "allocate",
// "crash" or "garbage", at the first request or, with "@N", at the Nth), so that tests
// can show the workbench survives each way a damaged file can go wrong.
void misbehave(int fd, unsigned request) {
  const char* fault = std::getenv("TESRA_MDB_READER_FAULT");
  if (!fault) return;
  const std::string spec = fault;
  const std::size_t at = spec.find('@');
  if (request != (at == std::string::npos ? 1u : std::strtoul(spec.c_str() + at + 1, nullptr, 10))) return;
  const std::string kind = spec.substr(0, at);
  if (kind == "sleep") std::this_thread::sleep_for(std::chrono::hours(1));
  if (kind == "crash") std::raise(SIGSEGV);
  if (kind == "allocate") {
    std::vector<char*> blocks;
    for (;;) {
      blocks.push_back(new char[64u << 20]);
      blocks.back()[0] = 1;
    }
  }
  // A well-formed message whose count runs past its end.
  if (kind == "garbage") send(fd, std::string("\0\xff\xff\xff\xff\x05\x06", 7));
}

class Session {
 public:
  std::string answer(const std::string& request) {
    Reader in(request);
    Writer out;
    out.u8(Done);
    switch (in.u8()) {
      case Open:
        file_ = std::make_unique<AccessFile>(in.str());
        writeCatalog(out, file_->catalog());
        break;
      case TableDef: writeTableDef(out, file().tableDef(in.str())); break;
      case OpenTable: {
        auto cursor = file().openTable(in.str());
        out.u32(++lastCursor_).fields(cursor->fields());
        cursors_[lastCursor_] = std::move(cursor);
        break;
      }
      case Fetch: {
        AccessFile::Cursor& rows = cursor(in.u32());
        fetch(rows, std::min(in.u32(), blockRows), out);
        break;
      }
      case Rewind: cursor(in.u32()).rewind(); break;
      case Close: cursors_.erase(in.u32()); break;
      default: throw AccessFileError("unknown request");
    }
    return out.bytes();
  }

 private:
  AccessFile& file() {
    if (!file_) throw AccessFileError("no file is open");
    return *file_;
  }
  AccessFile::Cursor& cursor(std::uint32_t id) {
    const auto it = cursors_.find(id);
    if (it == cursors_.end()) throw AccessFileError("no such table is open");
    return *it->second;
  }
  // A block of rows: a row count, the rows' values, and whether the table ends there.
  static void fetch(AccessFile::Cursor& cursor, std::uint32_t most, Writer& out) {
    Writer rows;
    std::uint32_t count = 0;
    bool end = false;
    while (count < most && rows.size() < blockBytes) {
      if (!cursor.fetch()) {
        end = true;
        break;
      }
      for (std::size_t i = 0; i < cursor.fields().size(); ++i) rows.value(cursor.value(i));
      ++count;
    }
    out.u32(count).u8(end ? 1 : 0).raw(rows.bytes());
  }

  std::unique_ptr<AccessFile> file_;
  std::map<std::uint32_t, std::unique_ptr<AccessFile::Cursor>> cursors_;
  std::uint32_t lastCursor_ = 0;
};

}  // namespace

int main() {
  // The requests come on standard input and the answers go out on standard output; libmdb
  // prints to either, so both are moved aside and its output joins standard error.
  const int requests = ::dup(0), answers = ::dup(1);
  if (requests < 0 || answers < 0 || ::dup2(2, 1) < 0) return 2;
  ::close(0);
  Session session;
  for (unsigned count = 1;; ++count) {
    std::uint32_t size = 0;
    if (!readFully(requests, reinterpret_cast<char*>(&size), sizeof size)) return 0;
    if (size > maxRequest) return 2;
    std::string request(size, '\0');
    if (!readFully(requests, request.data(), size)) return 0;
    misbehave(answers, count);
    std::string answer;
    try {
      answer = session.answer(request);
    } catch (const std::exception& error) {
      answer = Writer().u8(Refused).str(error.what()).bytes();
    }
    if (!send(answers, answer)) return 0;
  }
}
