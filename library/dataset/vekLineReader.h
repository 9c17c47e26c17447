#pragma once
#include <iosfwd>
#include <string_view>
#include <vector>

// Reads the lines of a stream in large chunks, by the rules of readLine (CR LF, LF CR,
// CR CR and LF LF end one line; lines are trimmed; empty lines and lines starting with
// "/" are skipped). Input read ahead but not handed out is given back to a seekable stream
// when the reader goes, so a record that stops early leaves the stream after its last line.
class vekLineReader {
 public:
  explicit vekLineReader(std::istream& in, std::size_t chunkSize = 1 << 20);
  ~vekLineReader();
  vekLineReader(const vekLineReader&) = delete;
  vekLineReader& operator=(const vekLineReader&) = delete;
  // The next line; valid until the next call. False at the end of the input.
  bool next(std::string_view& line);

 private:
  // Moves the unread rest to the front and appends more input; false at the end.
  bool fill();
  // Position of the first CR or LF at or after begin_, or end_ when none.
  std::size_t findLineEnd();

  std::istream& in_;
  std::vector<char> buffer_;
  std::size_t begin_ = 0, end_ = 0;
  // What is known of the next LF, kept between lines so that the input is searched for it
  // once, also in files whose lines end in CR alone: at nextLf_ when lfFound_; none in
  // [begin_, lfScanned_) otherwise.
  std::size_t nextLf_ = 0;
  std::size_t lfScanned_ = 0;
  bool lfFound_ = false;
  bool eof_ = false;
};
