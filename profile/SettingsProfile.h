#pragma once
#include <QSettings>

#include "docview/ProfileStore.h"

// The application's profile in the user's settings: an INI file for the company and the
// application (~/.config/<company>/<application>.ini), sections and values by their names.
class SettingsProfile : public ProfileStore {
 public:
  SettingsProfile(const std::string& company, const std::string& application);

  std::optional<std::string> read(const std::string& section, const std::string& entry) const override;
  bool write(const std::string& section, const std::string& entry, const std::string& value) override;
  void remove(const std::string& section, const std::string& entry) override;
  bool flush() override;
  std::string flushFailure() const override;

  std::string fileName() const { return settings_.fileName().toStdString(); }

 private:
  mutable QSettings settings_;
};
