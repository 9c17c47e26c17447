#pragma once
#include <string>

// The few places where the library reaches the user: a failure message and the wait
// cursor around a long step. The application installs its own hooks; without one they
// write to standard error and do nothing.
class vekLibraryHooks {
 public:
  virtual ~vekLibraryHooks() = default;
  virtual void showMessage(const std::string& text);
  virtual void beginWait() {}
  virtual void endWait() {}

  // The installed hooks (never null); installing null restores the default.
  static vekLibraryHooks& current();
  static void install(vekLibraryHooks* hooks);
};

// Shows the wait cursor for the lifetime of the object.
class vekWaitCursor {
 public:
  vekWaitCursor() { vekLibraryHooks::current().beginWait(); }
  ~vekWaitCursor() { vekLibraryHooks::current().endWait(); }
  vekWaitCursor(const vekWaitCursor&) = delete;
  vekWaitCursor& operator=(const vekWaitCursor&) = delete;
};
