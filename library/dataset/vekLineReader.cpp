/*
 * Cuts a stream into trimmed lines held in one growing buffer. next asks findLineEnd for the
 * nearest line end, calls fill while that end is still undecided, and hands out a view into the
 * buffer. The unread bytes lie between begin_ and end_, and the LF bookkeeping holds offsets into
 * the same buffer, so fill shifts them all together.
 */
#include "dataset/vekLineReader.h"

#include <algorithm>
#include <cstring>
#include <istream>

#include "dataset/vekStoredText.h"

vekLineReader::vekLineReader(std::istream& in, std::size_t chunkSize)
    : in_(in), buffer_(chunkSize < 2 ? 2 : chunkSize) {}

vekLineReader::~vekLineReader() {
  const auto unread = static_cast<std::streamoff>(end_ - begin_);
  if (unread == 0) return;
  // On a stream that cannot seek, the bytes read ahead are lost and eofbit stays set.
  if (in_.rdbuf()->pubseekoff(-unread, std::ios::cur, std::ios::in) != std::streampos(std::streamoff(-1)))
    in_.clear(in_.rdstate() & ~std::ios::eofbit);
}

bool vekLineReader::fill() {
  if (eof_) return false;
  const std::size_t kept = end_ - begin_;
  std::memmove(buffer_.data(), buffer_.data() + begin_, kept);
  if (lfFound_) nextLf_ -= begin_;
  lfScanned_ = lfScanned_ > begin_ ? lfScanned_ - begin_ : 0;
  begin_ = 0;
  end_ = kept;
  // Room is missing only when one unfinished line fills the whole buffer.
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

std::size_t vekLineReader::findLineEnd() {
  const char* const base = buffer_.data();
  if (lfFound_ && nextLf_ < begin_) lfFound_ = false;
  if (!lfFound_) {
    const std::size_t from = std::max(lfScanned_, begin_);
    const void* lf = std::memchr(base + from, '\n', end_ - from);
    lfFound_ = lf != nullptr;
    if (lfFound_) nextLf_ = static_cast<std::size_t>(static_cast<const char*>(lf) - base);
    lfScanned_ = lfFound_ ? nextLf_ : end_;
  }
  // The CR search stops at the known LF, so files without CR are not scanned to the buffer's end
  // for every line.
  const std::size_t limit = lfFound_ ? nextLf_ : end_;
  const void* cr = std::memchr(base + begin_, '\r', limit - begin_);
  return cr ? static_cast<std::size_t>(static_cast<const char*>(cr) - base) : limit;
}

namespace {
bool isLineEnd(char c) { return c == '\n' || c == '\r'; }
}  // namespace

bool vekLineReader::next(std::string_view& line) {
  for (;;) {
    const std::size_t stop = findLineEnd();
    // Without a line end, or with one whose partner character is not read yet, read on.
    if ((stop == end_ || stop + 1 == end_) && !eof_) {
      // With "a\r" buffered, a "\n" may still follow; ending the line now would leave it
      // unconsumed.
      fill();
      continue;
    }
    const char* first = buffer_.data() + begin_;
    std::size_t consumed = stop - begin_;
    if (stop < end_) {
      ++consumed;
      if (stop + 1 < end_ && isLineEnd(buffer_[stop + 1])) ++consumed;
    } else if (consumed == 0) {
      return false;
    }
    line = trimView(std::string_view(first, stop - begin_));
    begin_ += consumed;
    if (!line.empty() && line.front() != '/') return true;
  }
}
