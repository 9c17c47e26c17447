#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "docview/CDialogData.h"
#include "docview/printing/CPrintInfo.h"

class CCmdTarget;
class CPrintJob;
class CWindowView;
struct CMenuItemDef;

enum class MessageButtons { Ok, OkCancel, YesNo, YesNoCancel, RetryCancel, AbortRetryIgnore };
// Default: a warning for Ok and OkCancel boxes, a question for Yes/No boxes.
enum class MessageIcon { Default, None, Information, Warning, Error, Question };
enum class MessageAnswer { Ok, Cancel, Abort, Retry, Ignore, Yes, No };

struct MessageRequest {
  std::string text;
  MessageButtons buttons = MessageButtons::Ok;
  MessageIcon icon = MessageIcon::Default;
  std::string caption;  // empty: the application's name
};

// One entry of a file dialog's type list: "Data files (*.name)" with the pattern "*.name".
struct FileFilter {
  std::string name;
  std::string pattern;
  bool operator==(const FileFilter&) const = default;
};

struct FileDialogRequest {
  bool open = true;
  std::string title;
  std::vector<FileFilter> filters;
  int initialFilter = 0;
  std::string defaultExtension;  // without the dot
  std::string fileName;          // in: proposed name; out: the chosen path
  unsigned flags = 0;
  std::string folder;            // where to start when the proposed name has no folder, if it exists
};

// A print job of a view: the print dialog, the default printer or the preview window
// takes it and has the job print its pages (CPrintJob::PrintOn).
struct PrintRequest {
  std::string title;  // the job's name: the document's title
  PrintMode mode = PrintMode::Dialog;
  CWindowView* view = nullptr;
  CPrintJob* job = nullptr;
};

// How far long work is, as the user sees it: the work calls Step now and then (a cheap
// call), and the services show the text with a Cancel button once the work has taken a
// while. The report ends with the object.
class ProgressReport {
 public:
  virtual ~ProgressReport() = default;
  // The text of how far the work is; false once the user has cancelled, and from then on.
  virtual bool Step(const std::string& text) = 0;
  virtual bool Cancelled() const = 0;
};

// Everything a command or a document asks of the user goes through here: message boxes,
// modal dialogs, file choosers, lists to choose from and the wait cursor. The application
// installs its window-system implementation; tests install a scripted one.
class UIServices {
 public:
  virtual ~UIServices() = default;
  virtual MessageAnswer showMessage(const MessageRequest& request) = 0;
  // True when the user pressed OK and the dialog's checks (CDialogData::CheckEntries)
  // accepted the entries; a refused OK keeps the dialog open.
  virtual bool runDialog(CDialogData& dialog) = 0;
  // True on OK, with the chosen path in request.fileName.
  virtual bool chooseFile(FileDialogRequest& request) = 0;
  // Index of the chosen item, or -1 when cancelled.
  virtual int chooseItem(const std::string& caption, const std::vector<std::string>& items) = 0;
  // A context menu at the screen point (x, y); each command takes its state from the
  // target's handlers. The chosen command's id, or 0 when none was chosen.
  virtual unsigned trackPopupMenu(const CMenuItemDef& popup, int x, int y, CCmdTarget& target) = 0;
  // True when the job went to the printer; false when the user cancelled or closed the
  // preview without printing.
  virtual bool printView(const PrintRequest& request) = 0;
  virtual void beginWait() = 0;
  virtual void endWait() = 0;
  // The progress of long work under the title; by default nothing is shown and nothing
  // cancels it.
  virtual std::unique_ptr<ProgressReport> beginProgress(const std::string& title);

  // The installed services (never null); installing null restores the default, which
  // writes messages to standard error and cancels every question.
  static UIServices& current();
  static void install(UIServices* services);
};

// Shorthand for a message box through the installed services.
MessageAnswer messageBox(const std::string& text, MessageButtons buttons = MessageButtons::Ok,
                         MessageIcon icon = MessageIcon::Default);

// Runs an action as a command: a failure is shown (the exception's text), never thrown.
void runCommandGuarded(const std::function<void()>& action);
// Shows the context menu and runs the chosen command on the target; false when none was
// chosen.
bool showPopupMenu(const CMenuItemDef& popup, int x, int y, CCmdTarget& target);

// The wait cursor for the lifetime of the object.
class CWaitCursor {
 public:
  CWaitCursor() { UIServices::current().beginWait(); }
  ~CWaitCursor() { UIServices::current().endWait(); }
  CWaitCursor(const CWaitCursor&) = delete;
  CWaitCursor& operator=(const CWaitCursor&) = delete;
};
