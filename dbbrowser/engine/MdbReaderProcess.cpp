/*
 * Runs the reader program as a child process, exchanging framed messages over a socket pair and
 * gathering its standard error through a pipe. send and receive are separate, so a caller can work
 * while the reader prepares an answer. A broken exchange ends in fail, which kills the child,
 * closes the descriptors and throws; a refusal only throws and leaves the child running. After a
 * failure the object is not started again, so its owner has to make a new one.
 */
#include "dbbrowser/engine/MdbReaderProcess.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <sstream>
#include <vector>

#include "dbbrowser/engine/DbTypes.h"
#include "dbbrowser/engine/MdbProtocol.h"

namespace {

// 2 GiB, set on the child only, so that a file that leads it to ask for huge amounts of memory
// does not exhaust the machine.
constexpr rlim_t addressSpace = rlim_t(2) << 30;
constexpr long long defaultTimeoutMs = 15000;
// The end of the reader's standard error kept for a message.
constexpr std::size_t keptErrorBytes = 4096;
constexpr std::size_t shownErrorLines = 3;

long long nowMs() {
  // The steady clock keeps deadlines right when the system time is changed.
  return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// An empty variable counts as unset; the program is then looked for beside the running executable.
std::string readerProgram() {
  if (const char* named = std::getenv("TESRA_MDB_READER"); named && *named) return named;
  std::error_code error;
  const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
  return (self.parent_path() / "tesra-mdb-reader").string();
}

// The variable holds seconds, and fractions work: "0.5" gives 500 ms. Text without a number, zero,
// negative values and values from 1e6 up give the default.
long long requestTimeoutMs() {
  if (const char* text = std::getenv("TESRA_MDB_READER_TIMEOUT")) {
    char* end = nullptr;
    const double seconds = std::strtod(text, &end);
    if (end != text && seconds > 0 && seconds < 1e6) return static_cast<long long>(seconds * 1000);
  }
  return defaultTimeoutMs;
}

std::string exitText(int status) {
  if (WIFSIGNALED(status)) {
    const int signal = WTERMSIG(status);
    return "the reader was stopped by signal " + std::to_string(signal) + " (" + strsignal(signal) + ")";
  }
  if (WIFEXITED(status)) return "the reader ended with code " + std::to_string(WEXITSTATUS(status));
  return "the reader ended";
}

std::string secondsText(long long ms) {
  char text[32];
  // Drops trailing zeros: 15000 ms gives "15" and 1500 ms gives "1.5".
  std::snprintf(text, sizeof text, "%g", static_cast<double>(ms) / 1000.0);
  return text;
}

}  // namespace

MdbReaderProcess::MdbReaderProcess(std::string path) : path_(std::move(path)), timeoutMs_(requestTimeoutMs()) {
  const auto cannotStart = [&](const std::string& why) {
    return DbException("The Access file '" + path_ + "' cannot be read: " + why + ".", dbError::CannotOpen);
  };
  const std::string program = readerProgram();
  // Checked before the fork, because a failed exec would show only as exit code 127.
  if (::access(program.c_str(), X_OK) != 0) throw cannotStart("the reader program " + program + " is missing");
  int sockets[2], errors[2];
  // Close-on-exec keeps these descriptors out of the new program; the copies dup2 makes on 0, 1
  // and 2 do not carry the flag and stay open.
  if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, sockets) != 0) throw cannotStart(std::strerror(errno));
  if (::pipe2(errors, O_CLOEXEC) != 0) {
    // Saved because close may change errno.
    const int error = errno;
    ::close(sockets[0]);
    ::close(sockets[1]);
    throw cannotStart(std::strerror(error));
  }
  // Everything the child needs is made before the fork: after it, only calls that are safe
  // in a copy of a threaded process.
  rlimit limit{};
  ::getrlimit(RLIMIT_AS, &limit);
  // The soft limit may not exceed the hard one, so a lower hard limit wins.
  limit.rlim_cur = limit.rlim_max == RLIM_INFINITY || limit.rlim_max > addressSpace ? addressSpace : limit.rlim_max;
  const rlimit noCore{0, 0};
  // execv takes non-const pointers, so the name needs a writable copy.
  std::string programCopy = program;
  char* argv[] = {programCopy.data(), nullptr};
  pid_ = ::fork();
  if (pid_ == 0) {
    ::dup2(sockets[1], 0);
    ::dup2(sockets[1], 1);
    ::dup2(errors[1], 2);
    ::setrlimit(RLIMIT_AS, &limit);
    ::setrlimit(RLIMIT_CORE, &noCore);
    ::execv(argv[0], argv);
    ::_exit(127);
  }
  // Saved before the closes below. The parent must give up its copies of the child's ends, or it
  // would never see end of file when the child dies.
  const int forkError = errno;
  ::close(sockets[1]);
  ::close(errors[1]);
  // Stored before the fork result is checked, so that stop can close them on failure.
  socket_ = sockets[0];
  errors_ = errors[0];
  if (pid_ < 0) {
    stop();
    throw cannotStart(std::strerror(forkError));
  }
  ::fcntl(errors_, F_SETFL, O_NONBLOCK);
}

MdbReaderProcess::~MdbReaderProcess() { stop(); }

// Needs a child not yet waited for. If it had already died, the signal changes nothing and the
// status still tells how it ended, which fail uses for its message.
int MdbReaderProcess::kill() {
  ::kill(pid_, SIGKILL);
  int status = 0;
  while (::waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
  }
  pid_ = -1;
  return status;
}

// May be called repeatedly, as fail and the destructor both do: what is already gone is marked -1
// and skipped.
void MdbReaderProcess::stop() {
  if (pid_ > 0) kill();
  for (int* fd : {&socket_, &errors_})
    if (*fd >= 0) {
      ::close(*fd);
      *fd = -1;
    }
}

// Never returns. An empty reason means the connection broke, and the child's exit status explains
// it. The message is put together before stop, after the last error output has been read.
void MdbReaderProcess::fail(const std::string& reason) {
  std::string why = reason;
  if (pid_ > 0) {
    drainErrors();
    const int status = kill();
    // A reader that died on its own says so; one killed here has the reason given.
    if (why.empty()) why = exitText(status);
  }
  const std::string message = damagedMessage(why);
  stop();
  throw DbException(message, dbError::CannotOpen);
}

void MdbReaderProcess::garbled(const std::string& what) { fail("the reader's answer is garbled: " + what); }

std::string MdbReaderProcess::damagedMessage(const std::string& reason) const {
  std::string message = "The Access file '" + path_ + "' could not be read: the file is damaged or not an Access database.";
  if (!reason.empty()) message += "\n(" + reason + ")";
  const std::string tail = errorTail();
  if (!tail.empty()) message += "\n\n" + tail;
  return message;
}

// Blank lines are dropped first, then the last three kept: of five lines, the third to fifth.
std::string MdbReaderProcess::errorTail() const {
  std::vector<std::string> lines;
  std::istringstream in(errorText_);
  for (std::string line; std::getline(in, line);)
    if (line.find_first_not_of(" \t\r") != std::string::npos) lines.push_back(line);
  std::string tail;
  for (std::size_t i = lines.size() > shownErrorLines ? lines.size() - shownErrorLines : 0; i < lines.size(); ++i)
    tail += (tail.empty() ? "" : "\n") + lines[i];
  return tail;
}

void MdbReaderProcess::drainErrors() {
  char chunk[4096];
  while (errors_ >= 0) {
    const ssize_t n = ::read(errors_, chunk, sizeof chunk);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return;  // nothing more for now
    // End of file: no process holds the writing end any more. With errors_ at -1 later waits watch
    // the socket alone.
    if (n == 0) {
      ::close(errors_);
      errors_ = -1;
      return;
    }
    errorText_.append(chunk, static_cast<std::size_t>(n));
    // Cuts from the front, so the newest output survives: 5000 bytes lose their first 904.
    if (errorText_.size() > keptErrorBytes) errorText_.erase(0, errorText_.size() - keptErrorBytes);
  }
}

// False means only that the deadline has passed. Standard error is watched as well, since a reader
// blocked on a full pipe would never get to its answer.
bool MdbReaderProcess::waitReadable(long long deadlineMs) {
  for (;;) {
    // Worked out anew each round, so error output or signals do not extend the wait.
    const long long left = deadlineMs - nowMs();
    if (left <= 0) return false;
    pollfd fds[2] = {{socket_, POLLIN, 0}, {errors_, POLLIN, 0}};
    const int n = ::poll(fds, errors_ >= 0 ? 2 : 1, static_cast<int>(left));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return true;  // the read that follows reports the error
    if (errors_ >= 0 && fds[1].revents) drainErrors();
    // A hangup counts as well; the recv that follows then finds the end.
    if (fds[0].revents) return true;
  }
}

// One deadline covers all the pieces, so a reader that trickles bytes cannot hold the caller
// longer.
void MdbReaderProcess::readAnswer(char* data, std::size_t size, long long deadlineMs) {
  while (size > 0) {
    if (!waitReadable(deadlineMs))
      fail("the reader gave no answer within " + secondsText(timeoutMs_) + " s and was stopped");
    const ssize_t n = ::recv(socket_, data, size, 0);
    if (n < 0 && errno == EINTR) continue;
    // Zero means the reader closed its end; the empty reason lets fail report how it ended.
    if (n <= 0) fail({});
    data += n;
    size -= static_cast<std::size_t>(n);
  }
}

void MdbReaderProcess::send(const std::string& body) {
  if (pid_ <= 0) fail("the reader stopped earlier");
  const std::string message = mdbProtocol::framed(body);
  for (std::size_t sent = 0; sent < message.size();) {
    // MSG_NOSIGNAL turns writing to a dead reader into an error instead of a SIGPIPE, which by
    // default ends the whole process.
    const ssize_t n = ::send(socket_, message.data() + sent, message.size() - sent, MSG_NOSIGNAL);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) fail({});
    // The socket may take only part of the message, so the loop goes on from there.
    sent += static_cast<std::size_t>(n);
  }
}

std::string MdbReaderProcess::receive() {
  if (pid_ <= 0) fail("the reader stopped earlier");
  // The time starts here and not at send, so what the caller did in between does not count.
  const long long deadline = nowMs() + timeoutMs_;
  std::uint32_t length = 0;
  readAnswer(reinterpret_cast<char*>(&length), sizeof length, deadline);
  // Even an empty result has its status byte, so a length of 0 is wrong too.
  if (length == 0 || length > mdbProtocol::maxAnswer) garbled("an answer of " + std::to_string(length) + " bytes");
  // The answer grows as it arrives, so a false length costs no memory.
  std::string answer;
  while (answer.size() < length) {
    const std::size_t have = answer.size();
    // Grows by at most 1 MiB a step: an answer of 2.5 MiB takes three.
    answer.resize(std::min<std::size_t>(length, have + (1u << 20)));
    readAnswer(answer.data() + have, answer.size() - have, deadline);
  }
  const auto status = static_cast<std::uint8_t>(answer[0]);
  if (status == mdbProtocol::Done) return answer.substr(1);
  if (status != mdbProtocol::Refused) garbled("an unknown status");
  std::string reason;
  try {
    mdbProtocol::Reader in(answer);
    // Skips the status byte, which is still at the front of the answer.
    in.u8();
    reason = in.str();
    in.expectEnd();
  } catch (const mdbProtocol::MdbProtocolError& error) {
    garbled(error.what());
  }
  drainErrors();
  // Thrown without fail: the exchange is intact, and the reader can take the next request.
  throw DbException(damagedMessage(reason), dbError::CannotOpen);
}
