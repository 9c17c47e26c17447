#include "app/dialogs/Views3dForms.h"

#include <gtest/gtest.h>

#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <cfloat>

#include "app/QtUIServices.h"
#include "docview/ScriptedUIServices.h"
#include "support/ModalDialog.h"
#include "support/QtApplication.h"
#include "views3d/CHistogramDialog.h"
#include "views3d/COptionsGLDlg.h"
#include "views3d/CVEKHistogramWnd.h"
#include "views3d/GLViewOptions.h"

namespace {

// Runs the dialog's form, handing the shown dialog to the user's actions.
template <class Data>
bool runForm(Data& data, std::function<void(QDialog&)> user) {
  qtApplication();
  QtUIServices services;
  registerViews3dForms(services);
  workModalDialog(user);
  return services.runDialog(data);
}

std::vector<QString> texts(const QList<QLineEdit*>& edits) {
  std::vector<QString> out;
  for (const QLineEdit* edit : edits) out.push_back(edit->text());
  return out;
}

}  // namespace

TEST(Views3dFormsTest, TheOptionsFormShowsTheSettingsAndStaysOpenOnAValueOutOfRange) {
  ScriptedUIServices messages;
  COptionsGLDlg data;
  data.Load(GLViewOptions(), 2, 9);
  const bool accepted = runForm(data, [](QDialog& dialog) {
    EXPECT_EQ(dialog.windowTitle(), "View Options");
    const QList<QLineEdit*> edits = dialog.findChildren<QLineEdit*>();
    ASSERT_EQ(edits.size(), 6);
    EXPECT_EQ(texts(edits), (std::vector<QString>{"3", "30", "130", "2", "2", "2"}));
    edits[1]->setText("2");  // nX below 3
    // The refusal comes from accept(), not from typing. The dialog stays usable, so corrected
    // values go through in the same run and just one message is recorded.
    dialog.accept();
    EXPECT_TRUE(dialog.isVisible());
    edits[1]->setText("12");
    edits[5]->setText("5");
    dialog.accept();
    EXPECT_FALSE(dialog.isVisible());
  });
  EXPECT_TRUE(accepted);
  EXPECT_EQ(data.nX, 12u);
  EXPECT_EQ(data.exampleNo, 5);
  EXPECT_EQ(messages.messageTexts(), std::vector<std::string>{"Please enter an integer between 3 and 200."});
}

TEST(Views3dFormsTest, TheHistogramFormShowsTheRowAndTheBoundaries) {
  ScriptedUIServices messages;
  CHistogramDialog data;
  data.row = {0.25, 1.0, 0.0};
  data.cuts = std::vector<double>{-DBL_MAX, 2.0, 5.0, 7.5, DBL_MAX};
  const bool closed = runForm(data, [](QDialog& dialog) {
    EXPECT_EQ(dialog.windowTitle(), "Histogram");
    const auto* histogram = dialog.findChild<CVEKHistogramWnd*>();
    ASSERT_NE(histogram, nullptr);
    EXPECT_EQ(histogram->GetHistogram(), (std::vector<double>{0.25, 1.0, 0.0}));
    const QList<QLineEdit*> edits = dialog.findChildren<QLineEdit*>();
    EXPECT_EQ(texts(edits), (std::vector<QString>{"2.000000", "7.500000", "2.000000"}));
    EXPECT_TRUE(edits[0]->isReadOnly() && edits[1]->isReadOnly() && !edits[2]->isReadOnly());
    // The plot stands clear of the Min/Max row.
    EXPECT_GE(edits[0]->geometry().top() - histogram->geometry().bottom(), dialog.fontMetrics().height());
    // The boundary buttons do nothing; Close ends the dialog.
    for (QPushButton* button : dialog.findChildren<QPushButton*>())
      if (button->text() != "Close") button->click();
    EXPECT_TRUE(dialog.isVisible());
    for (QPushButton* button : dialog.findChildren<QPushButton*>())
      if (button->text() == "Close") button->click();
  });
  EXPECT_TRUE(closed);
  EXPECT_TRUE(messages.messages().empty());
}
