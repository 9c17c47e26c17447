/*
 * Stores profile entries in a QSettings INI file, addressing each by a key joined from section and
 * entry. Writes and removals change QSettings' state in memory, and flush forces them to disk.
 * After a failed flush, flushFailure examines the file system itself to find a reason worth
 * showing.
 */
#include "profile/SettingsProfile.h"

#include <cerrno>
#include <cstring>
#include <filesystem>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
QString keyOf(const std::string& section, const std::string& entry) {
  // QSettings takes the slash as its group separator, so "View" and "Zoom" become Zoom under
  // [View].
  return QString::fromStdString(section) + '/' + QString::fromStdString(entry);
}
}  // namespace

SettingsProfile::SettingsProfile(const std::string& company, const std::string& application)
    : settings_(QSettings::IniFormat, QSettings::UserScope, QString::fromStdString(company),
                QString::fromStdString(application)) {}

std::optional<std::string> SettingsProfile::read(const std::string& section, const std::string& entry) const {
  const QString key = keyOf(section, entry);
  // Keeps a missing entry apart from one stored as empty text.
  if (!settings_.contains(key)) return std::nullopt;
  return settings_.value(key).toString().toStdString();
}

bool SettingsProfile::write(const std::string& section, const std::string& entry, const std::string& value) {
  settings_.setValue(keyOf(section, entry), QString::fromStdString(value));
  // The status holds the first error met, so an earlier failure also gives false here.
  return settings_.status() == QSettings::NoError;
}

void SettingsProfile::remove(const std::string& section, const std::string& entry) {
  settings_.remove(keyOf(section, entry));
}

bool SettingsProfile::flush() {
  settings_.sync();
  return settings_.status() == QSettings::NoError;
}

// QSettings tells only that the file could not be written; the file and the folders above it
// tell why.
std::string SettingsProfile::flushFailure() const {
  const std::string file = fileName();
  const auto reasonFor = [](const std::filesystem::path& path, bool folder) -> std::string {
    struct stat status {};
    // A missing path is no reason by itself; the folders above then decide.
    if (::stat(path.c_str(), &status) != 0) return errno == ENOENT ? "" : std::strerror(errno);
    if (folder != S_ISDIR(status.st_mode)) return std::strerror(folder ? ENOTDIR : EISDIR);
    return ::faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) != 0 ? std::strerror(errno) : "";
  };
  std::string reason = reasonFor(file, false);
  // Climbs to the nearest existing folder: for /a/b/c.ini without /a/b, /a is judged.
  for (std::filesystem::path folder = std::filesystem::path(file).parent_path(); reason.empty() && !folder.empty();
       folder = folder.parent_path()) {
    struct stat status {};
    if (::stat(folder.c_str(), &status) == 0) {
      reason = reasonFor(folder, true);
      break;
    }
    // The root is its own parent, so climbing must end there.
    if (folder == folder.parent_path()) break;
  }
  return file + ":\n" + (reason.empty() ? "The file could not be written" : reason);
}
