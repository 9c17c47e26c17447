#pragma once
#include <functional>
#include <string>

#include <sys/wait.h>
#include <unistd.h>

// Runs an action as a user without special rights and returns its text. Root may write any
// file, so as root the action runs in a child process that has become the user "nobody";
// the folders it uses must then be open to that user (see openToEveryone).
inline std::string asUnprivilegedUser(const std::function<std::string()>& action) {
  if (::geteuid() != 0) return action();
  int channel[2];
  if (::pipe(channel) != 0) return "<no pipe>";
  const pid_t child = ::fork();
  if (child == 0) {
    ::close(channel[0]);
    std::string text = "<could not become nobody>";
    if (::setgid(65534) == 0 && ::setuid(65534) == 0) text = action();
    for (std::size_t done = 0; done < text.size();) {
      const ssize_t n = ::write(channel[1], text.data() + done, text.size() - done);
      if (n <= 0) break;
      done += static_cast<std::size_t>(n);
    }
    ::_exit(0);
  }
  ::close(channel[1]);
  std::string text;
  char buffer[4096];
  for (ssize_t n; (n = ::read(channel[0], buffer, sizeof buffer)) > 0;) text.append(buffer, static_cast<std::size_t>(n));
  ::close(channel[0]);
  int status = 0;
  ::waitpid(child, &status, 0);
  return text;
}

// Lets the unprivileged user of asUnprivilegedUser work in a folder and own a file there.
inline void openToEveryone(const std::string& folder) { ::chmod(folder.c_str(), 0777); }
inline void giveToUnprivilegedUser(const std::string& file) {
  if (::geteuid() != 0) return;
  [[maybe_unused]] const int ignored = ::chown(file.c_str(), 65534, 65534);
}
