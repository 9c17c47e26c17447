/*
 * Keeps the one pointer through which the program reaches its user interface, and the fallback it
 * points to while nothing else is installed. The free functions look up the current services on
 * each call, so a newly installed object takes effect at once. A context menu command runs through
 * the guard, which turns an exception into an error message on those same services.
 */
#include "docview/UIServices.h"

#include <exception>
#include <iostream>

#include "docview/CCmdTarget.h"

namespace {

// Used until an application or a test installs its own: nothing is shown on a screen, so
// every question is answered in the way that changes nothing.
class StandardErrorServices : public UIServices {
 public:
  MessageAnswer showMessage(const MessageRequest& request) override {
    std::cerr << request.text << '\n';
    switch (request.buttons) {
      case MessageButtons::Ok: return MessageAnswer::Ok;
      case MessageButtons::YesNo: return MessageAnswer::No;
      case MessageButtons::AbortRetryIgnore: return MessageAnswer::Abort;
      default: return MessageAnswer::Cancel;
    }
  }
  bool runDialog(CDialogData&) override { return false; }
  bool chooseFile(FileDialogRequest&) override { return false; }
  int chooseItem(const std::string&, const std::vector<std::string>&) override { return -1; }
  unsigned trackPopupMenu(const CMenuItemDef&, int, int, CCmdTarget&) override { return 0; }
  bool printView(const PrintRequest&) override { return false; }
  void beginWait() override {}
  void endWait() override {}
};

StandardErrorServices standardError;
// Not owned: whoever installs services keeps them alive until others are installed or null
// restores the fallback.
UIServices* installed = &standardError;

}  // namespace

// Serves implementations that do not override it, the fallback among them. Step always returns
// true, so the work runs to its end.
std::unique_ptr<ProgressReport> UIServices::beginProgress(const std::string&) {
  class Unseen : public ProgressReport {
   public:
    bool Step(const std::string&) override { return true; }
    bool Cancelled() const override { return false; }
  };
  return std::make_unique<Unseen>();
}

UIServices& UIServices::current() { return *installed; }

void UIServices::install(UIServices* services) { installed = services ? services : &standardError; }

MessageAnswer messageBox(const std::string& text, MessageButtons buttons, MessageIcon icon) {
  // The empty caption stands for the application's name.
  return UIServices::current().showMessage({text, buttons, icon, {}});
}

void runCommandGuarded(const std::function<void()>& action) {
  try {
    action();
  } catch (const std::exception& failure) {
    messageBox(failure.what(), MessageButtons::Ok, MessageIcon::Error);
  } catch (...) {
    messageBox("The command failed for a reason that could not be told.", MessageButtons::Ok, MessageIcon::Error);
  }
}

bool showPopupMenu(const CMenuItemDef& popup, int x, int y, CCmdTarget& target) {
  const unsigned id = UIServices::current().trackPopupMenu(popup, x, y, target);
  // 0 means no choice, so it cannot serve as a command's id.
  if (id == 0) return false;
  runCommandGuarded([&] { target.OnCmdMsg(id, nullptr); });
  // True means a command was chosen, even if it failed: the guard has already shown the failure.
  return true;
}
