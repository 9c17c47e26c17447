#include "app/QtUIServices.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFont>
#include <QFontMetrics>
#include <QLineEdit>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrintPreviewWidget>
#include <QPushButton>
#include <QTimer>
#include <QValidator>
#include <filesystem>

#include "app/dialogs/CInputDialog.h"
#include "app/dialogs/RiseForms.h"
#include "app/dialogs/StandardForms.h"
#include "support/ModalDialog.h"
#include "support/PagesView.h"
#include "support/QtApplication.h"
#include "support/TempFolder.h"

namespace {

// Plays the user of whatever modal window is on top: a message box is read and closed, the
// dialog is handed to the next step.
class ModalUser {
 public:
  using Step = std::function<void(QDialog&, ModalUser&)>;
  // Each tick gives at most one step its turn, in list order. The steps must between them close
  // the dialog: once they are used up, a dialog still open is left alone and the modal call does
  // not return.
  explicit ModalUser(std::vector<Step> steps) : steps_(std::move(steps)) {
    QObject::connect(&timer_, &QTimer::timeout, [this] { act(); });
    timer_.start(5);
  }
  const QStringList& messages() const { return messages_; }
  // Queued, so that a message box it opens is run after the timer's call returned (a timer
  // does not fire again while its own call runs); the dialog waits until the press is over.
  void pressOk(QDialog& dialog) {
    // Set before the click is queued, or a tick in between could hand the still unanswered dialog
    // to the next step.
    pressing_ = true;
    QPushButton* ok = dialog.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok);
    QMetaObject::invokeMethod(
        ok,
        [this, ok] {
          // Returns only after the dialog has dealt with the press, including any message box it
          // opened, which act() closes meanwhile.
          ok->click();
          pressing_ = false;
        },
        Qt::QueuedConnection);
  }

 private:
  void act() {
    QWidget* top = QApplication::activeModalWidget();
    // A QMessageBox is also a QDialog, so it is tested first; otherwise it would use up a step. It
    // is answered even during a press, because the click is waiting for it.
    if (auto* box = qobject_cast<QMessageBox*>(top)) {
      messages_ << box->text();
      box->done(QMessageBox::Ok);
    } else if (auto* dialog = qobject_cast<QDialog*>(top); dialog && !pressing_ && next_ < steps_.size()) {
      steps_[next_++](*dialog, *this);
    }
  }

  std::vector<Step> steps_;
  std::size_t next_ = 0;
  bool pressing_ = false;
  QStringList messages_;
  QTimer timer_;
};


class QtUIServicesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    qtApplication();
    registerStandardForms(services);
    UIServices::install(&services);
  }
  // Uninstalls the services before the member they point to is destroyed.
  void TearDown() override { UIServices::install(nullptr); }
  QtUIServices services;
};

}  // namespace

TEST_F(QtUIServicesTest, ARefusedEntryKeepsTheDialogOpenWithTheFocusOnTheControlAtFault) {
  CInputDialog data;
  data.digitsOnly = true;
  data.value = "3";
  // For "0" the left side is false, so Fail supplies the message, the field at fault and the
  // check's refusing result.
  data.AddCheck([&data] { return data.value != "0" || data.Fail("Not zero", CInputDialog::valueField); });
  QString focusedText;
  ModalUser user({[](QDialog& dialog, ModalUser& user) {
                    dialog.findChild<QLineEdit*>(CInputDialog::valueField)->setText("0");
                    user.pressOk(dialog);
                  },
                  [&focusedText](QDialog& dialog, ModalUser& user) {
                    auto* edit = dialog.findChild<QLineEdit*>(CInputDialog::valueField);
                    // Stays empty if the focus is elsewhere. The expected "0" means the whole
                    // refused text is selected, so that typing replaces it.
                    if (dialog.focusWidget() == edit) focusedText = edit->selectedText();
                    edit->setText("7");
                    user.pressOk(dialog);
                  }});
  EXPECT_TRUE(services.runDialog(data));
  EXPECT_EQ(user.messages(), QStringList{"Not zero"});
  EXPECT_EQ(focusedText, "0");
  EXPECT_EQ(data.value, "7");
  EXPECT_TRUE(data.GetFailedField().empty());
}

TEST_F(QtUIServicesTest, IntegerEditsTakeDigitsAndASignOnlyWhereNegativesAreAllowed) {
  struct Case {
    const char* text;
    bool unsignedTakes;
    bool signedTakes;
  };
  const Case cases[] = {{"120", true, true}, {"-3", false, true}, {"-", false, true}, {"3-", false, false},
                        {"1.5", false, false}, {"1e3", false, false}, {"+4", false, false}, {" 4", false, false}};
  QWidget parent;
  QLineEdit* unsignedEdit = DataDialog::integerEdit("1", &parent);
  QLineEdit* signedEdit = DataDialog::integerEdit("1", &parent, true);
  const auto takes = [](QLineEdit* edit, const char* text) {
    QString input(text);
    int position = 0;
    // Anything but Invalid counts as taken, since a lone "-" must be let through on the way to
    // "-3".
    return edit->validator()->validate(input, position) != QValidator::Invalid;
  };
  for (const Case& c : cases) {
    EXPECT_EQ(takes(unsignedEdit, c.text), c.unsignedTakes) << c.text;
    EXPECT_EQ(takes(signedEdit, c.text), c.signedTakes) << c.text;
  }
}

TEST_F(QtUIServicesTest, AFormIsAtLeastAsWideAsItsCaption) {
  CRiseParams params;  // a column of check boxes, narrower than "RISE Parameters" in a title bar
  params.PresetDefaults();
  whenShown([](QDialog& dialog) {
    QFont bold = dialog.font();
    bold.setBold(true);
    // The width is measured in bold, as a title bar may draw it, with more than 100 pixels to
    // spare: a caption of 180 needs a form of at least 281.
    EXPECT_GT(dialog.width(), QFontMetrics(bold).horizontalAdvance(dialog.windowTitle()) + 100);
    dialog.reject();
  });
  EXPECT_FALSE(runRiseParamsDialog(params, nullptr));
}

TEST_F(QtUIServicesTest, AMessageBoxIsAtLeastAsWideAsItsCaption) {
  int width = 0, captionWidth = 0;
  whenShown([&](QDialog& box) {
    QFont bold = box.font();
    bold.setBold(true);
    width = box.width();
    captionWidth = QFontMetrics(bold).horizontalAdvance(box.windowTitle());
    box.done(QMessageBox::Ok);
  });
  services.showMessage({"Short!", MessageButtons::Ok, MessageIcon::Warning, "2D-Velt Visualizator"});
  EXPECT_GT(width, captionWidth + 100);
}

TEST_F(QtUIServicesTest, PrintPreviewShowsEveryPageOfTheJob) {
  PagesView view{{PrintMode::Preview}};
  CPrintJob job(view, PrintMode::Preview);
  // Stays -1 if no preview widget is found, which differs from a preview without pages.
  int shownPages = -1;
  whenShown([&](QDialog& dialog) {
    if (auto* preview = dialog.findChild<QPrintPreviewWidget*>()) shownPages = preview->pageCount();
    dialog.reject();
  });
  EXPECT_FALSE(services.printView({"pages", PrintMode::Preview, &view, &job}));  // closed without printing
  EXPECT_EQ(shownPages, 3);
  // The preview itself draws the job, so a full run is recorded although printView returns false.
  EXPECT_EQ(view.calls, (std::vector<std::string>{"begin", "page 1", "page 2", "page 3", "end"}));
}

TEST_F(QtUIServicesTest, ACancelledPrintDialogPrintsNothing) {
  PagesView view{{PrintMode::Dialog}};
  CPrintJob job(view, PrintMode::Dialog);
  bool printDialog = false;
  whenShown([&](QDialog& dialog) {
    printDialog = qobject_cast<QPrintDialog*>(&dialog) != nullptr;
    dialog.reject();
  });
  EXPECT_FALSE(services.printView({"pages", PrintMode::Dialog, &view, &job}));
  EXPECT_TRUE(printDialog);
  // Not even "begin" may be recorded, so the job must not start before the dialog is accepted.
  EXPECT_TRUE(view.calls.empty());
}

TEST_F(QtUIServicesTest, AFileChooserStartsInTheProposedFilesFolderOrTheAskedOneAndNamesNoFolder) {
  const TempFolder folder;
  std::filesystem::create_directory(folder.path() / "data");
  const std::string data = folder.file("data");
  // The folder the dialog shows ("" where the dialog's own choice stands) and its name field.
  const struct {
    std::string fileName, startFolder, directory, name;
  } cases[] = {
      {"", data, data, ""},
      {data + "/orchard.name", "", data, "orchard.name"},
      {"", folder.file("knowledge"), "", ""},  // a folder that is not there
      {"summary.txt", "", "", "summary.txt"},
  };
  for (const auto& each : cases) {
    std::string directory, name;
    whenShown([&](QDialog& dialog) {
      auto& chooser = static_cast<QFileDialog&>(dialog);
      directory = chooser.directory().absolutePath().toStdString();
      name = chooser.findChild<QLineEdit*>("fileNameEdit")->text().toStdString();
      chooser.reject();
    });
    FileDialogRequest request{false, "Save As", {{"Data files (*.name)", "*.name"}}, 0, "name", each.fileName, 0,
                              each.startFolder};
    EXPECT_FALSE(services.chooseFile(request));
    if (!each.directory.empty()) {
      EXPECT_EQ(directory, each.directory) << each.fileName << each.startFolder;
    }
    EXPECT_EQ(name, each.name) << each.fileName << each.startFolder;
  }
}
