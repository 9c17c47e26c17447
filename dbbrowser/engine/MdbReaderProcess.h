#pragma once
#include <sys/types.h>

#include <string>

// The Access reader program (tesra-mdb-reader) as a child process: started beside the
// workbench's executable (or where TESRA_MDB_READER names), limited to about 2 GB of
// address space, and given a time limit per request (TESRA_MDB_READER_TIMEOUT seconds may
// set another). A reader that dies, overruns its limits or answers garbage is killed and
// every request then throws a DbException naming the file; its standard error is kept for
// that message and never reaches the terminal.
class MdbReaderProcess {
 public:
  // Starts the reader; throws DbException when it cannot be started.
  explicit MdbReaderProcess(std::string path);
  ~MdbReaderProcess();
  MdbReaderProcess(const MdbReaderProcess&) = delete;
  MdbReaderProcess& operator=(const MdbReaderProcess&) = delete;

  // Sends one request and returns the answer's body after its status. A refusal by the
  // reader, and any failure of the reader, throw DbException.
  std::string request(const std::string& body) {
    send(body);
    return receive();
  }
  // The two halves of a request, so that the reader can work on the next one while the
  // caller uses an answer: answers come in the order of the requests.
  void send(const std::string& body);
  std::string receive();
  bool running() const { return pid_ > 0; }
  // Stops a reader whose answer did not make sense, and throws.
  [[noreturn]] void garbled(const std::string& what);
  // The message of a file the reader could not read, with the reason when there is one.
  std::string damagedMessage(const std::string& reason) const;

 private:
  [[noreturn]] void fail(const std::string& reason);
  // Kills the running reader and waits for it; its wait status.
  int kill();
  void stop();
  // Waits until the socket has data or the deadline passes, keeping the reader's
  // standard error meanwhile; false on timeout.
  bool waitReadable(long long deadlineMs);
  void drainErrors();
  void readAnswer(char* data, std::size_t size, long long deadlineMs);
  std::string errorTail() const;

  std::string path_;
  pid_t pid_ = -1;
  int socket_ = -1;
  int errors_ = -1;
  std::string errorText_;
  long long timeoutMs_;
};
