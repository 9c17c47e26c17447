/*
 * Stores profile entries through QSettings under "section/entry" keys, built in one place so that
 * reading, writing and removing a pair meet at the same key.
 */
#include "profile/SettingsProfile.h"

namespace {
QString keyOf(const std::string& section, const std::string& entry) {
  return QString::fromStdString(section) + '/' + QString::fromStdString(entry);
}
}  // namespace

SettingsProfile::SettingsProfile(const std::string& company, const std::string& application)
    : settings_(QSettings::IniFormat, QSettings::UserScope, QString::fromStdString(company),
                QString::fromStdString(application)) {}

std::optional<std::string> SettingsProfile::read(const std::string& section, const std::string& entry) const {
  const QString key = keyOf(section, entry);
  // This test tells an absent entry from one stored as empty text.
  if (!settings_.contains(key)) return std::nullopt;
  return settings_.value(key).toString().toStdString();
}

bool SettingsProfile::write(const std::string& section, const std::string& entry, const std::string& value) {
  settings_.setValue(keyOf(section, entry), QString::fromStdString(value));
  // setValue may only change memory, so a disk error can first show in flush, whose sync writes
  // the file.
  return settings_.status() == QSettings::NoError;
}

void SettingsProfile::remove(const std::string& section, const std::string& entry) {
  settings_.remove(keyOf(section, entry));
}

bool SettingsProfile::flush() {
  settings_.sync();
  return settings_.status() == QSettings::NoError;
}
