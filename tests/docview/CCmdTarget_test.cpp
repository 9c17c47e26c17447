#include "docview/CCmdTarget.h"

#include <gtest/gtest.h>

namespace {

class Target : public CCmdTarget {
 public:
  Target() {
    OnCommand(10, [this] { ++runs; });
    OnCommand(11, [this] { ++runs; });
    OnUpdateCommand(11, [this](CCmdUI& ui) {
      ui.Enable(allowed);
      ui.SetText("Eleven");
      ui.SetCheck(1);
    });
    OnCommandRange(20, 29, [this](unsigned id) { lastRange = id; });
  }
  int runs = 0;
  bool allowed = false;
  unsigned lastRange = 0;
};

}  // namespace

TEST(CCmdTarget, RunsTheHandlerOfACommandAndReportsUnknownOnes) {
  Target target;
  EXPECT_TRUE(target.OnCmdMsg(10, nullptr));
  EXPECT_TRUE(target.OnCmdMsg(25, nullptr));
  EXPECT_FALSE(target.OnCmdMsg(99, nullptr));
  EXPECT_EQ(target.runs, 1);
  EXPECT_EQ(target.lastRange, 25u);
}

TEST(CCmdTarget, EnablesCommandsWithAHandlerAndLeavesOthersDisabled) {
  Target target;
  CCmdUI handled(10), unknown(99);
  EXPECT_TRUE(target.OnCmdMsg(10, &handled));
  EXPECT_TRUE(handled.IsEnabled());
  EXPECT_FALSE(target.OnCmdMsg(99, &unknown));
  EXPECT_FALSE(unknown.IsEnabled());
}

TEST(CCmdTarget, AnUpdateHandlerDecidesStateTextAndCheck) {
  Target target;
  CCmdUI state(11);
  target.OnCmdMsg(11, &state);
  EXPECT_FALSE(state.IsEnabled());
  EXPECT_EQ(state.GetText().value_or(""), "Eleven");
  EXPECT_EQ(state.GetCheck(), 1);
  target.allowed = true;
  CCmdUI again(11);
  target.OnCmdMsg(11, &again);
  EXPECT_TRUE(again.IsEnabled());
}
