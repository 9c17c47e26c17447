#pragma once
#include <map>
#include <optional>
#include <string>

// The application's profile: named values in named sections.
class ProfileStore {
 public:
  virtual ~ProfileStore() = default;
  virtual std::optional<std::string> read(const std::string& section, const std::string& entry) const = 0;
  // False when the value could not be stored.
  virtual bool write(const std::string& section, const std::string& entry, const std::string& value) = 0;
  virtual void remove(const std::string& section, const std::string& entry) = 0;
  // Writes pending changes to their store; false when that failed.
  virtual bool flush() { return true; }
  // Where the store is and why it could not be written, for the user, after a failed flush.
  virtual std::string flushFailure() const { return {}; }
};

// A profile that lives in memory only (tests, and a program run without a profile).
class MemoryProfileStore : public ProfileStore {
 public:
  std::optional<std::string> read(const std::string& section, const std::string& entry) const override;
  bool write(const std::string& section, const std::string& entry, const std::string& value) override;
  void remove(const std::string& section, const std::string& entry) override;

 private:
  std::map<std::pair<std::string, std::string>, std::string> values_;
};
