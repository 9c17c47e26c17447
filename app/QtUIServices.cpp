/*
 * Turns the toolkit-neutral requests of the UI services into modal Qt dialogs, and what the user
 * did there back into plain answers. Dialogs look up their parent with dialogParent at the moment
 * they open, so they attach to the window in use. Dialog data takes a different path: runDialog
 * hands it to the form registered for its class, and DataDialog is a base such a form can build
 * on, closing on OK only when the data accepts the stored entries.
 */
#include "app/QtUIServices.h"

#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QFont>
#include <QFontMetrics>
#include <QGridLayout>
#include <QInputDialog>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QRegularExpressionValidator>
#include <memory>

#include "app/QtMenus.h"
#include "app/QtProgressReport.h"
#include "docview/CCmdTarget.h"
#include "docview/printing/CPrintJob.h"

namespace {

QMessageBox::StandardButtons buttonsOf(MessageButtons buttons) {
  switch (buttons) {
    case MessageButtons::Ok: return QMessageBox::Ok;
    case MessageButtons::OkCancel: return QMessageBox::Ok | QMessageBox::Cancel;
    case MessageButtons::YesNo: return QMessageBox::Yes | QMessageBox::No;
    case MessageButtons::YesNoCancel: return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
    case MessageButtons::RetryCancel: return QMessageBox::Retry | QMessageBox::Cancel;
    case MessageButtons::AbortRetryIgnore: return QMessageBox::Abort | QMessageBox::Retry | QMessageBox::Ignore;
  }
  return QMessageBox::Ok;
}

// Default leaves the choice to the buttons: YesNo and YesNoCancel get the question mark, other
// sets the warning sign.
QMessageBox::Icon iconOf(MessageIcon icon, MessageButtons buttons) {
  switch (icon) {
    case MessageIcon::None: return QMessageBox::NoIcon;
    case MessageIcon::Information: return QMessageBox::Information;
    case MessageIcon::Warning: return QMessageBox::Warning;
    case MessageIcon::Error: return QMessageBox::Critical;
    case MessageIcon::Question: return QMessageBox::Question;
    case MessageIcon::Default: break;
  }
  const bool question = buttons == MessageButtons::YesNo || buttons == MessageButtons::YesNoCancel;
  return question ? QMessageBox::Question : QMessageBox::Warning;
}

MessageAnswer answerOf(int button) {
  switch (button) {
    case QMessageBox::Ok: return MessageAnswer::Ok;
    case QMessageBox::Yes: return MessageAnswer::Yes;
    case QMessageBox::No: return MessageAnswer::No;
    case QMessageBox::Abort: return MessageAnswer::Abort;
    case QMessageBox::Retry: return MessageAnswer::Retry;
    case QMessageBox::Ignore: return MessageAnswer::Ignore;
    // A result not listed above counts as Cancel, so an unexpected one is not taken for consent.
    default: return MessageAnswer::Cancel;
  }
}

// The extension of a pattern "*.name", without its dot.
QString extensionOf(const QString& pattern) {
  // "*.names" gives "names"; "*.*" and a pattern without a dot give an empty text, which
  // chooseFile reads as "no suffix to set".
  const int dot = pattern.lastIndexOf('.');
  return dot < 0 || pattern.mid(dot + 1) == "*" ? QString() : pattern.mid(dot + 1);
}

}  // namespace

QWidget* QtUIServices::dialogParent() {
  // No window is active while another application has the focus; a visible main window then stands
  // in, and with none the dialogs open without a parent.
  if (QWidget* active = QApplication::activeWindow()) return active;
  for (QWidget* top : QApplication::topLevelWidgets())
    if (top->isVisible() && top->inherits("QMainWindow")) return top;
  return nullptr;
}

// "Data (*.names)" with the pattern "*.names" becomes "Data (*.names *.NAMES)": the old
// parentheses go first, or the entry would carry two pairs. A pattern equal to its own upper case
// is not repeated.
QString QtUIServices::qtFilter(const FileFilter& filter) {
  QString name = QString::fromStdString(filter.name);
  const QString pattern = QString::fromStdString(filter.pattern);
  // Qt reads the patterns from the parentheses that end the entry.
  const int open = name.lastIndexOf('(');
  if (open >= 0 && name.endsWith(')')) name = name.left(open).trimmed();
  QString patterns = pattern == "*.*" ? QString("*") : pattern;
  if (pattern != "*.*" && pattern.toUpper() != pattern) patterns += ' ' + pattern.toUpper();
  return name + " (" + patterns + ")";
}

int QtUIServices::captionWidth(const QWidget& window) {
  QFont bold = window.font();
  bold.setBold(true);
  return QFontMetrics(bold).horizontalAdvance(window.windowTitle()) + 120;
}

QString QtUIServices::startFolder(const std::string& folder) {
  const QString path = QString::fromStdString(folder);
  return !path.isEmpty() && QFileInfo(path).isDir() ? path : QString();
}

// The spacer goes into a new row below the others and spans all columns, so it sets a minimum
// width for the box without adding height of its own.
MessageAnswer QtUIServices::showMessage(const MessageRequest& request) {
  QMessageBox box(iconOf(request.icon, request.buttons),
                  QString::fromStdString(request.caption.empty() ? "Tesra" : request.caption),
                  QString::fromStdString(request.text), buttonsOf(request.buttons), dialogParent());
  // A message box sizes itself from its layout alone; a spacer as wide as the caption keeps a
  // short text from cutting a long caption.
  if (auto* grid = qobject_cast<QGridLayout*>(box.layout()))
    grid->addItem(new QSpacerItem(captionWidth(box), 0, QSizePolicy::Minimum, QSizePolicy::Minimum), grid->rowCount(),
                  0, 1, grid->columnCount());
  return answerOf(box.exec());
}

bool QtUIServices::runDialog(CDialogData& dialog) {
  // typeid looks at the object's actual class and the match is exact, so a class derived from a
  // registered one needs its own registration. The exact match is also what makes the static_cast
  // in registerDialog valid.
  const auto form = forms_.find(typeid(dialog));
  if (form == forms_.end()) {
    showMessage({"The dialog \"" + dialog.GetCaption() + "\" is not available in this version of the workbench.",
                 MessageButtons::Ok, MessageIcon::Information, {}});
    return false;
  }
  return form->second(dialog, dialogParent());
}

// Only an accepted dialog changes the request, and then only its fileName; after a cancel the
// request is as it was.
bool QtUIServices::chooseFile(FileDialogRequest& request) {
  QFileDialog dialog(dialogParent(), QString::fromStdString(request.title));
  dialog.setAcceptMode(request.open ? QFileDialog::AcceptOpen : QFileDialog::AcceptSave);
  dialog.setFileMode(request.open ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
  // The two lists run in parallel: the place of an entry in filters finds its suffix in
  // extensions.
  QStringList filters, extensions;
  for (const FileFilter& filter : request.filters) {
    filters << qtFilter(filter);
    extensions << extensionOf(QString::fromStdString(filter.pattern));
  }
  dialog.setNameFilters(filters);
  if (request.initialFilter >= 0 && request.initialFilter < filters.size())
    dialog.selectNameFilter(filters[request.initialFilter]);
  // The request's own extension applies until a type is picked in the list.
  dialog.setDefaultSuffix(QString::fromStdString(request.defaultExtension));
  // A name typed without an extension takes the one of the chosen type.
  QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog, [&dialog, filters, extensions](const QString& f) {
    const int i = filters.indexOf(f);
    // A type without an extension keeps the suffix set before: after "*.names" and then "*.*", a
    // typed "iris" still gets ".names".
    if (i >= 0 && !extensions[i].isEmpty()) dialog.setDefaultSuffix(extensions[i]);
  });
  // A proposed path starts the dialog in its folder (a document's Save As), else the
  // request's folder does; the name field holds a file name only.
  const QFileInfo proposed(QString::fromStdString(request.fileName));
  // "/data/iris.names" opens /data with "iris.names" in the name field; a bare "iris.names" opens
  // request.folder if that exists.
  const QString folder = !request.fileName.empty() && proposed.isAbsolute() ? proposed.absolutePath()
                                                                            : startFolder(request.folder);
  if (!folder.isEmpty()) dialog.setDirectory(folder);
  if (!request.fileName.empty()) dialog.selectFile(proposed.fileName());
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return false;
  request.fileName = dialog.selectedFiles().front().toStdString();
  return true;
}

// Qt hands back the chosen text, and the answer is the index of the first item with that text, so
// the items are expected to differ. A cancelled dialog gives -1.
int QtUIServices::chooseItem(const std::string& caption, const std::vector<std::string>& items) {
  QStringList names;
  for (const auto& item : items) names << QString::fromStdString(item);
  bool ok = false;
  const QString chosen = QInputDialog::getItem(dialogParent(), QString::fromStdString(caption),
                                               QString::fromStdString(caption), names, 0, false, &ok);
  return ok ? static_cast<int>(names.indexOf(chosen)) : -1;
}

// A command that the target does not handle is disabled. Choosing an entry only reports its
// command, with 0 for a menu closed without a choice; running it is left to the caller. The menu
// has to live until commandOf has read the chosen action.
unsigned QtUIServices::trackPopupMenu(const CMenuItemDef& popup, int x, int y, CCmdTarget& target) {
  const std::unique_ptr<QMenu> menu(qtmenu::build(popup, dialogParent(), [&target](CCmdUI& state) {
    if (!target.OnCmdMsg(state.GetID(), &state)) state.Enable(false);
  }));
  const QAction* chosen = menu->exec(QPoint(x, y));
  return chosen ? qtmenu::commandOf(chosen) : 0;
}

// Direct and Dialog succeed only if the job reports more than zero from PrintOn; for Preview the
// answer tells how the preview was closed.
bool QtUIServices::printView(const PrintRequest& request) {
  if (!request.job) return false;
  QPrinter printer(QPrinter::HighResolution);
  printer.setDocName(QString::fromStdString(request.title));
  switch (request.mode) {
    case PrintMode::Direct: return request.job->PrintOn(printer) > 0;
    case PrintMode::Dialog: {
      QPrintDialog choice(&printer, dialogParent());
      return choice.exec() == QDialog::Accepted && request.job->PrintOn(printer) > 0;
    }
    case PrintMode::Preview: {
      // The preview asks for the pages again when its settings change, so the job must be able to
      // print more than once.
      QPrintPreviewDialog preview(&printer, dialogParent());
      if (QWidget* owner = dialogParent()) preview.resize(owner->size());
      // Qt asks for the pages from inside the preview's event loop: nothing may escape there.
      QObject::connect(&preview, &QPrintPreviewDialog::paintRequested, &preview,
                       [&request](QPrinter* target) { runCommandGuarded([&] { request.job->PrintOn(*target); }); });
      return preview.exec() == QDialog::Accepted;
    }
  }
  return false;
}

// Qt keeps override cursors on a stack, so each beginWait needs its own endWait; a progress report
// puts its busy cursor on top and takes it off again.
void QtUIServices::beginWait() { QApplication::setOverrideCursor(Qt::WaitCursor); }

void QtUIServices::endWait() { QApplication::restoreOverrideCursor(); }

// The caller ends the report by destroying it, which also closes the dialog.
std::unique_ptr<ProgressReport> QtUIServices::beginProgress(const std::string& title) {
  return std::make_unique<QtProgressReport>(QString::fromStdString(title));
}

// The data is held by reference and must outlive the dialog. accept calls store without a check,
// so it must not be empty.
DataDialog::DataDialog(CDialogData& data, QWidget* parent, std::function<void()> store)
    : QDialog(parent), data_(data), store_(std::move(store)) {
  setWindowTitle(QString::fromStdString(data.GetCaption()));
}

// The width is checked on showing because a form adds its controls only after this base is
// constructed. The window is only ever widened, and its height is kept.
void DataDialog::showEvent(QShowEvent* event) {
  if (width() < QtUIServices::captionWidth(*this)) resize(QtUIServices::captionWidth(*this), height());
  QDialog::showEvent(event);
}

// Storing comes first because CheckEntries judges the data object, not the controls; after a
// refused OK the data therefore already holds the new entries.
void DataDialog::accept() {
  store_();
  if (data_.CheckEntries())
    QDialog::accept();
  else
    focusFailedField();
}

// The search goes by object name through nested children too. A name that no control carries
// leaves the focus where it is. The text is selected so that typing replaces the refused entry.
void DataDialog::focusFailedField() {
  if (data_.GetFailedField().empty()) return;
  auto* control = findChild<QWidget*>(QString::fromStdString(data_.GetFailedField()));
  if (!control) return;
  control->setFocus(Qt::OtherFocusReason);
  if (auto* edit = qobject_cast<QLineEdit*>(control)) edit->selectAll();
}

// The pattern also lets through an empty text, a lone "-" where negatives are allowed, and numbers
// too long for an int, so the form must still check the conversion. The edit owns its validator.
QLineEdit* DataDialog::integerEdit(const QString& text, QWidget* parent, bool allowNegative) {
  auto* edit = new QLineEdit(text, parent);
  const QRegularExpression digits(allowNegative ? "-?[0-9]*" : "[0-9]*");
  edit->setValidator(new QRegularExpressionValidator(digits, edit));
  return edit;
}
