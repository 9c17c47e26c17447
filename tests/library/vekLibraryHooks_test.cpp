/*
 * Sends messages and wait notifications through the current hooks, first with the default that
 * prints to standard error, then with a recorder that logs the calls in order.
 */
#include "vekLibraryHooks.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Hooks as an application installs them: records what the library asked for.
struct RecordingHooks : vekLibraryHooks {
  void showMessage(const std::string& text) override { events.push_back("message " + text); }
  void beginWait() override { events.push_back("wait"); }
  void endWait() override { events.push_back("done"); }
  std::vector<std::string> events;
};

TEST(vekLibraryHooks, WithoutAnApplicationMessagesGoToStandardError) {
  testing::internal::CaptureStderr();
  vekLibraryHooks::current().showMessage("Something failed");
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "Something failed\n");
}

TEST(vekLibraryHooks, InstalledHooksReceiveMessagesAndTheWaitCursor) {
  RecordingHooks hooks;
  vekLibraryHooks::install(&hooks);
  vekLibraryHooks::current().showMessage("hello");
  {
    // The inner block ends the cursor's lifetime, so "done" is logged after "working" and before
    // the hooks are removed.
    const vekWaitCursor wait;
    hooks.events.push_back("working");
  }
  // The recorder is a local object installed by pointer, so it must be uninstalled before the test
  // returns.
  vekLibraryHooks::install(nullptr);
  EXPECT_EQ(hooks.events, (std::vector<std::string>{"message hello", "wait", "working", "done"}));

  // Installing none brings the default back.
  testing::internal::CaptureStderr();
  vekLibraryHooks::current().showMessage("back");
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "back\n");
}

}  // namespace
