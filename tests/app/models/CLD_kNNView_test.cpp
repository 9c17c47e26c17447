/*
 * Drives the form that edits k: text is put into the line edit, Apply is clicked, and the model,
 * the text, the messages and the hints to other views are checked. The fixture learns from 40
 * examples and attaches two views to the document, the form and a recorder, so a change made in
 * one can be seen to reach the other. The last test builds the form by hand on a document that has
 * no model.
 */
#include "app/models/CLD_kNNView.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QValidator>

#include "ModelFixture.h"
#include "app/models/CLD_kNNDoc.h"
#include "learn/vekKNNLD.h"
#include "support/QtApplication.h"

namespace {

// Records the hints a view of the document hears.
class HintRecorder : public CView {
 public:
  void OnUpdate(CView*, long hint, CObject*) override { hints.push_back(hint); }
  std::vector<long> hints;
};

class KnnViewTest : public ModelTest {
 protected:
  void SetUp() override {
    ModelTest::SetUp();
    qtApplication();
    start();
    CDSDocument* source = dataSetDocument(generatedDataSet(40), "garden");
    model = CLD_kNNDoc::LearnFrom(*source);
    ASSERT_NE(model, nullptr);
    show(*model);
  }
  void TearDown() override {
    // Both views are fixture members, so they are detached before the base class closes things.
    // The pointer stays null if SetUp stopped before show().
    if (shown) {
      shown->RemoveView(&view);
      shown->RemoveView(&recorder);
    }
    ModelTest::TearDown();
  }
  void show(CDocument& document) {
    view.CreateWidget(&parent);
    document.AddView(&view);
    document.AddView(&recorder);
    shown = &document;
    view.OnInitialUpdate();
    // The two widgets are found by name under the parent, so the view must have created them
    // first.
    k = parent.findChild<QLineEdit*>("k");
    apply = parent.findChild<QPushButton*>("apply");
    ASSERT_TRUE(k && apply);
  }
  // Before the widgets below: each test may be the first of its program.
  QApplication& qt = qtApplication();
  CLD_kNNDoc* model = nullptr;
  CDocument* shown = nullptr;
  QWidget parent;
  CLD_kNNView view;
  HintRecorder recorder;
  QLineEdit* k = nullptr;
  QPushButton* apply = nullptr;
};

}  // namespace

TEST_F(KnnViewTest, ApplyStoresANewKAndTellsTheOtherViews) {
  EXPECT_EQ(parent.findChild<QLineEdit*>("trainingSource")->text(), "garden");
  EXPECT_EQ(k->text(), "5");
  EXPECT_TRUE(apply->isEnabled());
  k->setText("7");
  apply->click();
  EXPECT_EQ(model->GetKNNLD()->getK(), 7);
  // One click gives exactly one hint, with value 1. The new k does not mark the document as
  // modified.
  EXPECT_EQ(recorder.hints, std::vector<long>{1});
  EXPECT_FALSE(model->IsModified());
  EXPECT_TRUE(ui.messages().empty());
}

TEST_F(KnnViewTest, AKOutsideOneToTheTrainingSizeIsRefusedAndTheOldKStays) {
  // Below the range, empty, one above the 40 training examples, and a number too large even for 64
  // bits. Each is refused with the same message and the edit goes back to 5.
  for (const char* text : {"0", "", "41", "99999999999999999999"}) {
    ui.clearRecords();
    k->setText(text);
    apply->click();
    EXPECT_EQ(model->GetKNNLD()->getK(), 5) << text;
    EXPECT_EQ(k->text(), "5") << text;
    EXPECT_EQ(ui.messageTexts(), std::vector<std::string>{CLD_kNNView::RangeMessage(40)}) << text;
  }
  // The training size itself is still allowed.
  k->setText("40");
  apply->click();
  EXPECT_EQ(model->GetKNNLD()->getK(), 40);
  // The four refused values sent no hint, so the only one recorded comes from 40.
  EXPECT_TRUE(recorder.hints.size() == 1u);
  // The edit takes digits only.
  for (QString text : {QString("-3"), QString("3x"), QString("2.5")}) {
    // validate() takes the text and the cursor position by reference, so both must be variables.
    int position = 0;
    EXPECT_EQ(k->validator()->validate(text, position), QValidator::Invalid) << text.toStdString();
  }
}

// Based on ModelTest, since the other fixture's SetUp always learns a model.
TEST_F(ModelTest, TheKnnFormOfADocumentWithoutAModelShowsNoKAndCannotApply) {
  qtApplication();
  start();
  CLD_kNNDoc document;
  QWidget parent;
  CLD_kNNView view;
  view.CreateWidget(&parent);
  document.AddView(&view);
  view.OnInitialUpdate();
  EXPECT_TRUE(parent.findChild<QLineEdit*>("k")->text().isEmpty());
  EXPECT_FALSE(parent.findChild<QPushButton*>("apply")->isEnabled());
  // The view is destroyed before the document, so it must be taken off the list first.
  document.RemoveView(&view);
}
