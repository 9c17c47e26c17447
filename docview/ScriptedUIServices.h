#pragma once
#include <deque>
#include <functional>
#include <string>
#include <typeinfo>
#include <vector>

#include "docview/CResourceSet.h"
#include "docview/UIServices.h"

// UI services for tests: every message, dialog, file chooser and list is answered from
// a queue of scripted answers, and everything shown is recorded. An interaction that finds
// no script is answered the way that changes nothing (OK for a plain message, otherwise
// Cancel or No) and counted as unscripted, so tests can require that none happened.
// A dialog script stands for one press of OK (true) or Cancel (false); when the dialog's
// checks refuse the entries the dialog stays open and the next dialog script answers it
// again, and when none is left the user cancels it.
// Installs itself for its lifetime.
class ScriptedUIServices : public UIServices {
 public:
  // One refused OK: the dialog, the control at fault and the message shown.
  struct ValidationFailure {
    unsigned templateId;
    std::string field;
    std::string message;
    bool operator==(const ValidationFailure&) const = default;
  };

  using MessageScript = std::function<MessageAnswer(const MessageRequest&)>;
  using DialogScript = std::function<bool(CDialogData&)>;
  using FileScript = std::function<bool(FileDialogRequest&)>;
  using ChoiceScript = std::function<int(const std::string& caption, const std::vector<std::string>& items)>;
  // Sees the menu and the target that answers for its commands' states.
  using PopupScript = std::function<unsigned(const CMenuItemDef& popup, CCmdTarget& target)>;
  using PrintScript = std::function<bool(const PrintRequest& request)>;

  ScriptedUIServices();
  ~ScriptedUIServices() override;

  void answerMessage(MessageAnswer answer);
  void scriptMessage(MessageScript script);
  void scriptDialog(DialogScript script);
  // A script for a dialog of one type; another type is reported as unexpected.
  template <class Dialog>
  void scriptDialogOf(std::function<bool(Dialog&)> script) {
    scriptDialog([this, script](CDialogData& dialog) {
      if (auto* typed = dynamic_cast<Dialog*>(&dialog)) return script(*typed);
      unexpected_.push_back(std::string("dialog ") + typeid(dialog).name() + " instead of " + typeid(Dialog).name());
      return false;
    });
  }
  void scriptFile(FileScript script);
  // Answers the next file dialog with this path.
  void chooseFileName(const std::string& path);
  void scriptChoice(ChoiceScript script);
  void scriptPopup(PopupScript script);
  // Answers the next context menu by choosing this command.
  void choosePopupCommand(unsigned id);
  void scriptPrint(PrintScript script);
  // The user cancels the next long work after it has reported this many steps.
  void cancelProgressAfter(int steps) { cancelAfter_ = steps; }

  const std::vector<MessageRequest>& messages() const { return messages_; }
  std::vector<std::string> messageTexts() const;
  const std::vector<unsigned>& dialogsShown() const { return dialogs_; }
  const std::vector<ValidationFailure>& validationFailures() const { return validationFailures_; }
  const std::vector<FileDialogRequest>& fileRequests() const { return fileRequests_; }
  const std::vector<std::vector<std::string>>& choicesShown() const { return choices_; }
  const std::vector<CMenuItemDef>& popupsShown() const { return popups_; }
  const std::vector<PrintRequest>& printsShown() const { return prints_; }
  // The titles of the long work reported, and the steps each reported.
  const std::vector<std::string>& progressShown() const { return progress_; }
  const std::vector<int>& progressSteps() const { return progressSteps_; }
  // Everything that was answered without a script, or by a script of the wrong type.
  const std::vector<std::string>& unexpected() const { return unexpected_; }
  bool allScriptsUsed() const;
  int waitDepth() const { return waitDepth_; }
  int waitCount() const { return waitCount_; }
  void clearRecords();

  MessageAnswer showMessage(const MessageRequest& request) override;
  bool runDialog(CDialogData& dialog) override;
  bool chooseFile(FileDialogRequest& request) override;
  int chooseItem(const std::string& caption, const std::vector<std::string>& items) override;
  unsigned trackPopupMenu(const CMenuItemDef& popup, int x, int y, CCmdTarget& target) override;
  bool printView(const PrintRequest& request) override;
  void beginWait() override;
  void endWait() override;
  std::unique_ptr<ProgressReport> beginProgress(const std::string& title) override;

 private:
  std::deque<MessageScript> messageScripts_;
  std::deque<DialogScript> dialogScripts_;
  std::deque<FileScript> fileScripts_;
  std::deque<ChoiceScript> choiceScripts_;
  std::deque<PopupScript> popupScripts_;
  std::deque<PrintScript> printScripts_;
  std::vector<MessageRequest> messages_;
  std::vector<unsigned> dialogs_;
  std::vector<ValidationFailure> validationFailures_;
  std::vector<FileDialogRequest> fileRequests_;
  std::vector<std::vector<std::string>> choices_;
  std::vector<CMenuItemDef> popups_;
  std::vector<PrintRequest> prints_;
  std::vector<std::string> unexpected_;
  std::vector<std::string> progress_;
  std::vector<int> progressSteps_;
  int cancelAfter_ = -1;
  int waitDepth_ = 0;
  int waitCount_ = 0;
};
