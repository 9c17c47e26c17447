/*
 * Plays the user from queues of scripts, one queue per kind of interaction, so order matters only
 * within a kind. Messages, dialogs, files, choices, menus and prints share one path: the request
 * is recorded, then the oldest script of that kind is removed and run. With an empty queue the
 * call returns its neutral answer and, except for a plain OK message, adds a line to unexpected_.
 * Waits and progress reports are only counted, with one optional cancel point for the next report.
 */
#include "docview/ScriptedUIServices.h"

#include <utility>

namespace {

// The queue must not be empty, so callers test that first. The script leaves the queue before it
// runs, so one that opens another interaction of the same kind gets the next script, not itself
// again.
template <class Script>
Script takeFront(std::deque<Script>& queue) {
  Script script = std::move(queue.front());
  queue.pop_front();
  return script;
}

// The default covers OkCancel, YesNoCancel and RetryCancel, which all have a Cancel button.
MessageAnswer answerChangingNothing(MessageButtons buttons) {
  switch (buttons) {
    case MessageButtons::Ok: return MessageAnswer::Ok;
    case MessageButtons::YesNo: return MessageAnswer::No;
    case MessageButtons::AbortRetryIgnore: return MessageAnswer::Abort;
    default: return MessageAnswer::Cancel;
  }
}

}  // namespace

ScriptedUIServices::ScriptedUIServices() { UIServices::install(this); }

ScriptedUIServices::~ScriptedUIServices() {
  // If other services were installed in the meantime they stay; only this object's own
  // installation is undone, so no pointer to it is left behind.
  if (&UIServices::current() == this) UIServices::install(nullptr);
}

void ScriptedUIServices::answerMessage(MessageAnswer answer) {
  messageScripts_.push_back([answer](const MessageRequest&) { return answer; });
}

void ScriptedUIServices::scriptMessage(MessageScript script) { messageScripts_.push_back(std::move(script)); }
void ScriptedUIServices::scriptDialog(DialogScript script) { dialogScripts_.push_back(std::move(script)); }
void ScriptedUIServices::scriptFile(FileScript script) { fileScripts_.push_back(std::move(script)); }
void ScriptedUIServices::scriptChoice(ChoiceScript script) { choiceScripts_.push_back(std::move(script)); }
void ScriptedUIServices::scriptPopup(PopupScript script) { popupScripts_.push_back(std::move(script)); }

void ScriptedUIServices::choosePopupCommand(unsigned id) {
  scriptPopup([id](const CMenuItemDef&, CCmdTarget&) { return id; });
}

void ScriptedUIServices::scriptPrint(PrintScript script) { printScripts_.push_back(std::move(script)); }

void ScriptedUIServices::chooseFileName(const std::string& path) {
  // The path is captured by value because the script runs later, when the caller's string may be
  // gone.
  scriptFile([path](FileDialogRequest& request) {
    request.fileName = path;
    return true;
  });
}

std::vector<std::string> ScriptedUIServices::messageTexts() const {
  std::vector<std::string> texts;
  for (const auto& m : messages_) texts.push_back(m.text);
  return texts;
}

bool ScriptedUIServices::allScriptsUsed() const {
  // A pending cancelProgressAfter is not a queued script and does not count here.
  return messageScripts_.empty() && dialogScripts_.empty() && fileScripts_.empty() && choiceScripts_.empty() &&
         popupScripts_.empty() && printScripts_.empty();
}

// Forgets what was shown but keeps queued scripts, a pending cancel point and waitDepth_, since
// waits still open will call endWait later.
void ScriptedUIServices::clearRecords() {
  messages_.clear();
  dialogs_.clear();
  validationFailures_.clear();
  fileRequests_.clear();
  choices_.clear();
  popups_.clear();
  prints_.clear();
  unexpected_.clear();
  progress_.clear();
  progressSteps_.clear();
  waitCount_ = 0;
}

MessageAnswer ScriptedUIServices::showMessage(const MessageRequest& request) {
  messages_.push_back(request);
  if (messageScripts_.empty()) {
    // A plain notice needs no answer; a question does.
    if (request.buttons != MessageButtons::Ok) unexpected_.push_back("question: " + request.text);
    return answerChangingNothing(request.buttons);
  }
  return takeFront(messageScripts_)(request);
}

bool ScriptedUIServices::runDialog(CDialogData& dialog) {
  // Recorded once per dialog, however many scripts it takes to close it.
  dialogs_.push_back(dialog.GetTemplateID());
  if (dialogScripts_.empty()) {
    unexpected_.push_back("dialog " + std::to_string(dialog.GetTemplateID()));
    return false;
  }
  // As the real dialog: OK only closes it when the program's checks accept the entries.
  while (takeFront(dialogScripts_)(dialog)) {
    if (dialog.CheckEntries()) return true;
    validationFailures_.push_back({dialog.GetTemplateID(), dialog.GetFailedField(), dialog.GetFailureMessage()});
    if (dialogScripts_.empty()) return false;
  }
  return false;
}

bool ScriptedUIServices::chooseFile(FileDialogRequest& request) {
  // Copied before the script runs, so the record holds the proposed name, not the chosen path.
  fileRequests_.push_back(request);
  if (fileScripts_.empty()) {
    unexpected_.push_back("file dialog " + request.title);
    return false;
  }
  return takeFront(fileScripts_)(request);
}

int ScriptedUIServices::chooseItem(const std::string& caption, const std::vector<std::string>& items) {
  choices_.push_back(items);
  if (choiceScripts_.empty()) {
    unexpected_.push_back("choice " + caption);
    return -1;
  }
  return takeFront(choiceScripts_)(caption, items);
}

unsigned ScriptedUIServices::trackPopupMenu(const CMenuItemDef& popup, int x, int y, CCmdTarget& target) {
  popups_.push_back(popup);
  if (popupScripts_.empty()) {
    unexpected_.push_back("context menu " + popup.text);
    return 0;
  }
  return takeFront(popupScripts_)(popup, target);
}

bool ScriptedUIServices::printView(const PrintRequest& request) {
  prints_.push_back(request);
  if (printScripts_.empty()) {
    unexpected_.push_back("print " + request.title);
    return false;
  }
  return takeFront(printScripts_)(request);
}

// Two nested waits raise the depth to 2 and bring it back to 0 when both end, while the count
// stays 2.
void ScriptedUIServices::beginWait() {
  ++waitDepth_;
  ++waitCount_;
}

void ScriptedUIServices::endWait() { --waitDepth_; }

std::unique_ptr<ProgressReport> ScriptedUIServices::beginProgress(const std::string& title) {
  // Counts its steps; the user cancels at the scripted one.
  class Scripted : public ProgressReport {
   public:
    // The new entry must already be in the vector, as the report takes the last index. It keeps an
    // index because a later report may grow the vector and move its elements.
    Scripted(std::vector<int>& steps, int cancelAfter) : steps_(steps), index_(steps.size() - 1), cancelAfter_(cancelAfter) {}
    bool Step(const std::string&) override {
      // After clearRecords the entry may be gone; the step then counts as 0.
      const int step = index_ < steps_.size() ? ++steps_[index_] : 0;
      // With a limit of 3, steps 1 and 2 return true and step 3 returns false, as does each later
      // one. A negative limit never cancels.
      cancelled_ = cancelled_ || (cancelAfter_ >= 0 && step >= cancelAfter_);
      return !cancelled_;
    }
    bool Cancelled() const override { return cancelled_; }

   private:
    std::vector<int>& steps_;
    std::size_t index_;
    int cancelAfter_;
    bool cancelled_ = false;
  };
  progress_.push_back(title);
  progressSteps_.push_back(0);
  // The exchange resets the limit to -1, so it applies to this report alone.
  return std::make_unique<Scripted>(progressSteps_, std::exchange(cancelAfter_, -1));
}
