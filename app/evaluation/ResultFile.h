#pragma once
#include <memory>
#include <sstream>
#include <string>
#include <sys/types.h>

// A result file that one running evaluation or batch writes: the extended per-split file
// or the batch summary. While it is open no other evaluation may open it, since two
// writers would splice their lines; so a file already held is refused before anything
// truncates it. Text is composed in text() and written by flush(); the first failed write
// ends the writing and keeps its reason, so the window can say so once.
class ResultFile {
 public:
  // Creates or truncates the file; null when it cannot be opened.
  static std::unique_ptr<ResultFile> create(const std::string& path);
  // An open result file is this file, under this name or another.
  static bool isHeld(const std::string& path);
  // The two names reach one file.
  static bool sameFile(const std::string& first, const std::string& second);

  ~ResultFile();
  ResultFile(const ResultFile&) = delete;
  ResultFile& operator=(const ResultFile&) = delete;

  // Where the next text is composed, in the classic locale.
  std::ostream& text() { return text_; }
  // Writes the text composed so far; false when this or an earlier write failed, after
  // which nothing more is written.
  bool flush();
  const std::string& path() const { return path_; }
  // The system's reason of the failed write; empty while every write succeeded.
  const std::string& failure() const { return failure_; }
  // The message a window shows for the failure.
  std::string failureMessage(const std::string& what) const;

 private:
  ResultFile(std::string path, int fd);

  std::string path_;
  std::string canonical_;
  int fd_;
  dev_t device_ = 0;
  ino_t inode_ = 0;
  std::ostringstream text_;
  std::string failure_;
};
