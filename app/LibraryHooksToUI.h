#pragma once
#include <thread>

#include "vekLibraryHooks.h"

// Gives the library's messages and wait cursor to the UI services, on the thread that
// runs the windows; other threads keep the library's own default.
class LibraryHooksToUI : public vekLibraryHooks {
 public:
  LibraryHooksToUI() : uiThread_(std::this_thread::get_id()) {}
  void showMessage(const std::string& text) override;
  void beginWait() override;
  void endWait() override;

 private:
  bool onUiThread() const { return std::this_thread::get_id() == uiThread_; }
  std::thread::id uiThread_;
};
