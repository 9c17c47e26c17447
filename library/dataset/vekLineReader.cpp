#include "dataset/vekLineReader.h"

#include <cstring>
#include <istream>

#include "dataset/vekStoredText.h"

vekLineReader::vekLineReader(std::istream& in, std::size_t chunkSize)
    : in_(in), buffer_(chunkSize < 2 ? 2 : chunkSize) {}

vekLineReader::~vekLineReader() {
  const auto unread = static_cast<std::streamoff>(end_ - begin_);
  if (unread == 0) return;
  if (in_.rdbuf()->pubseekoff(-unread, std::ios::cur, std::ios::in) != std::streampos(std::streamoff(-1)))
    in_.clear(in_.rdstate() & ~std::ios::eofbit);
}

bool vekLineReader::fill() {
  if (eof_) return false;
  const std::size_t kept = end_ - begin_;
  std::memmove(buffer_.data(), buffer_.data() + begin_, kept);
  begin_ = 0;
  end_ = kept;
  if (end_ == buffer_.size()) buffer_.resize(buffer_.size() * 2);
  const auto got = in_.rdbuf()->sgetn(buffer_.data() + end_, static_cast<std::streamsize>(buffer_.size() - end_));
  if (got <= 0) {
    eof_ = true;
    in_.setstate(std::ios::eofbit);
    return false;
  }
  end_ += static_cast<std::size_t>(got);
  return true;
}

namespace {
bool isLineEnd(char c) { return c == '\n' || c == '\r'; }

// One pass for either end character, so files with CR-only line ends read as fast as others.
const char* findLineEnd(const char* first, const char* last) {
  for (; first != last; ++first)
    if (isLineEnd(*first)) return first;
  return nullptr;
}
}  // namespace

bool vekLineReader::next(std::string_view& line) {
  for (;;) {
    const char* first = buffer_.data() + begin_;
    const char* last = buffer_.data() + end_;
    const char* stop = findLineEnd(first, last);
    // Without a line end, or with one whose partner character is not read yet, read on.
    if ((!stop || stop + 1 == last) && !eof_) {
      fill();
      continue;
    }
    std::size_t consumed;
    if (!stop) {
      if (first == last) return false;
      stop = last;
      consumed = static_cast<std::size_t>(last - first);
    } else {
      consumed = static_cast<std::size_t>(stop - first) + 1;
      if (stop + 1 < last && isLineEnd(stop[1])) ++consumed;
    }
    line = trimView(std::string_view(first, static_cast<std::size_t>(stop - first)));
    begin_ += consumed;
    if (!line.empty() && line.front() != '/') return true;
  }
}
