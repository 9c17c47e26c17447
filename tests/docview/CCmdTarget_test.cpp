/*
 * Drives command routing through OnCmdMsg, which runs a command when its second argument is null
 * and fills in the state when it gets a CCmdUI. A target with a few registered handlers answers
 * both kinds of call. The last test sends choices from scripted popup menus through the same
 * route, including a dismissed menu and a handler that throws.
 */
#include "docview/CCmdTarget.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "docview/CResourceSet.h"
#include "docview/ScriptedUIServices.h"

namespace {

// Commands 10 and 11 share one counter, and ids 20 to 29 share a handler that is given the id. The
// update handler of 11 reads allowed when it is asked, so a test can change the answer between two
// queries.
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
  // No handler covers 99, so the call reports false. Id 25 falls in the range 20 to 29 and does
  // not touch runs.
  EXPECT_FALSE(target.OnCmdMsg(99, nullptr));
  EXPECT_EQ(target.runs, 1);
  EXPECT_EQ(target.lastRange, 25u);
}

TEST(CCmdTarget, EnablesCommandsWithAHandlerAndLeavesOthersDisabled) {
  Target target;
  CCmdUI handled(10), unknown(99);
  // Command 10 has no update handler; its command handler alone is enough to enable it.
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
  // A fresh CCmdUI makes sure the enabled state comes from this query and not from the one before.
  CCmdUI again(11);
  target.OnCmdMsg(11, &again);
  EXPECT_TRUE(again.IsEnabled());
}

TEST(showPopupMenu, RunsTheChosenCommandOnTheTargetAndShowsAFailure) {
  ScriptedUIServices ui;
  Target target;
  const CResourceSet resources =
      CResourceSet::parse(R"(MENU 1 BEGIN POPUP "grid" BEGIN MENUITEM "Ten", 10 MENUITEM "Eleven", 11 END END)");
  const CMenuItemDef& popup = resources.FindMenu(1)->items.front();
  ui.scriptPopup([](const CMenuItemDef& shown, CCmdTarget& answering) {
    CCmdUI eleven(11);
    answering.OnCmdMsg(11, &eleven);
    EXPECT_FALSE(eleven.IsEnabled());  // states come from the target
    return shown.items[0].id;
  });
  EXPECT_TRUE(showPopupMenu(popup, 0, 0, target));
  EXPECT_EQ(target.runs, 1);
  // Id 0 means the menu was closed without a choice, and showPopupMenu then returns false.
  ui.scriptPopup([](const CMenuItemDef&, CCmdTarget&) { return 0u; });
  EXPECT_FALSE(showPopupMenu(popup, 0, 0, target));

  struct Failing : CCmdTarget {
    Failing() {
      OnCommand(5, [] { throw std::runtime_error("no such column"); });
    }
  } failing;
  ui.choosePopupCommand(5);
  // The exception does not leave showPopupMenu: its text becomes a message, and the result is
  // still true because a command was chosen.
  EXPECT_TRUE(showPopupMenu(popup, 0, 0, failing));
  EXPECT_EQ(ui.messageTexts(), std::vector<std::string>{"no such column"});
  EXPECT_EQ(ui.popupsShown().size(), 3u);
}
