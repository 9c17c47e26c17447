// The grid commands on real windows: right clicks on the headers of a grid widget, and
// typing into the test grid's cell editors.
#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>

#include "MainWindowFixture.h"
#include "GridMenuScript.h"
#include "app/CBrannView.h"
#include "app/CMainFrame.h"
#include "app/ResourceIds.h"
#include "app/dialogs/CLDSelectDlg.h"
#include "app/models/CLD_SNMCDoc.h"
#include "learn/snmc/vekSNMCLD.h"
#include "library/learn/snmc/SNMCTestData.h"
#include "gridkit/GridWidget.h"
#include "support/QtApplication.h"

namespace {

// Opens the orchard sample in a real window and gives the tests the means to use its grid as a
// user would: right clicks on headers, typing into cell editors, and the command that creates a
// test grid.
class GridWindowTest : public MainWindowAppTest {
 protected:
  void SetUp() override {
    MainWindowAppTest::SetUp();
    // A failed assertion in SetUp makes googletest skip the test body, so the tests can use
    // document and view without checking them.
    document = open(copyExample("orchard"));
    ASSERT_NE(document, nullptr);
    view = dynamic_cast<CBrannView*>(document->GetFrames()[0]->GetActiveView());
    ASSERT_NE(view, nullptr);
    settle();
  }
  static void rightClickHeader(GridWidget& widget, Qt::Orientation orientation, int section) {
    QHeaderView* header = orientation == Qt::Horizontal ? widget.horizontalHeader() : widget.verticalHeader();
    // The middle of the section in viewport coordinates, which take scrolling into account: a
    // section at 200 with a size of 80 gives 240. The other coordinate, 2, lies just inside the
    // header.
    const int middle = header->sectionViewportPosition(section) + header->sectionSize(section) / 2;
    const QPoint at = orientation == Qt::Horizontal ? QPoint(middle, 2) : QPoint(2, middle);
    emit header->customContextMenuRequested(at);
  }
  // Opens the editor of a cell, gives it the text and presses Return; the editor while it
  // stays open.
  static QPointer<QWidget> typeInto(GridWidget& widget, int row, int column, const QString& text) {
    const QModelIndex index = widget.model()->index(row, column);
    widget.setCurrentIndex(index);
    widget.edit(index);
    // The editor is looked up at the cell first; the widget with the focus is the fallback.
    QWidget* editor = widget.indexWidget(index);
    if (!editor) editor = QApplication::focusWidget();
    EXPECT_NE(editor, nullptr);
    // The check above does not end the function, because googletest's fatal assertions cannot be
    // used where a value is returned.
    if (!editor) return nullptr;
    if (auto* list = qobject_cast<QComboBox*>(editor))
      list->setCurrentText(text);
    else
      qobject_cast<QLineEdit*>(editor)->setText(text);
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    // Made before the key is sent, because Return may close and delete the editor. The caller then
    // gets null, or the editor if the value was refused.
    QPointer<QWidget> open(editor);
    QApplication::sendEvent(editor, &press);
    settle();
    return open;
  }

  // "Create Test View" on the sample: the test document and its grid view.
  CDSDocument* createTestView() {
    view->OnCmdMsg(cmd::CreateTestView, nullptr);
    settle();
    std::vector<CDocument*> documents;
    app->GetDataSetDocuments(documents);
    // Test documents come after the other data sets in this list, so the new one is last. Had the
    // command created nothing, this would be the sample itself.
    return dynamic_cast<CDSDocument*>(documents.back());
  }
  static CBrannView& gridOf(CDSDocument& document) {
    return *dynamic_cast<CBrannView*>(document.GetFrames()[0]->GetActiveView());
  }

  // Both belong to the application and are valid while the sample's window is open.
  CDSDocument* document = nullptr;
  CBrannView* view = nullptr;
};

}  // namespace

TEST_F(GridWindowTest, RightClickingAColumnHeaderOpensTheColumnMenu) {
  GridWidget& widget = *view->GetGridWidget();
  std::vector<std::string> shown;
  // The choice is queued first, since the click opens the menu at once. The call also collects the
  // entries shown.
  pickFromMenu(ui, cmd::SetAsClass, &shown);
  rightClickHeader(widget, Qt::Horizontal, 3);  // colour
  ASSERT_FALSE(shown.empty());
  EXPECT_EQ(shown[4], "Convert to continuous");
  EXPECT_EQ(document->GetDataSet()->getClassIndex(), 3);
  settle();
  // The grid shows the class column last: colour keeps index 3 in the data set but moves to
  // position 4 on screen, where ripeness was.
  EXPECT_EQ(widget.model()->headerData(4, Qt::Horizontal).toString(), "colour");

  pickFromMenu(ui, 0, &shown);
  rightClickHeader(widget, Qt::Vertical, 1);
  EXPECT_EQ(shown, std::vector<std::string>{"Remove"});
  EXPECT_TRUE(ui.unexpected().empty());
}

TEST_F(GridWindowTest, ANewExampleIsTypedIntoTheTestGrid) {
  CDSDocument* test = createTestView();
  ASSERT_TRUE(test && test->IsTestDocument());
  GridWidget& widget = *gridOf(*test).GetGridWidget();
  // The empty row for a new example is the only one.
  ASSERT_EQ(widget.model()->rowCount(), 1);

  typeInto(widget, 0, 0, "6.25");
  // The first value made row 0 an example and added a new empty row below it; this one completes
  // the same example and creates no other.
  typeInto(widget, 0, 3, "red");
  ASSERT_EQ(test->GetDataSet()->getItemCount(), 1u);
  EXPECT_EQ(widget.model()->rowCount(), 2);
  EXPECT_EQ(widget.model()->data(widget.model()->index(0, 0)).toString(), "6.25");
  EXPECT_EQ(widget.model()->data(widget.model()->index(0, 3)).toString(), "red");
  EXPECT_EQ(widget.model()->data(widget.model()->index(1, 0)).toString(), "?");

  // The text stays in the editor for correction, while the cell keeps its missing value.
  const QPointer<QWidget> editor = typeInto(widget, 0, 1, "heavy");  // refused: the editor stays open
  EXPECT_EQ(ui.messageTexts(), std::vector<std::string>{"wrong digital value: heavy"});
  EXPECT_EQ(widget.model()->data(widget.model()->index(0, 1)).toString(), "?");
  ASSERT_TRUE(editor);
  EXPECT_EQ(qobject_cast<QLineEdit*>(editor.data())->text(), "heavy");
}

TEST_F(GridWindowTest, TypingIntoACellReplacesTheMissingValueItOpensWith) {
  GridWidget& widget = *gridOf(*createTestView()).GetGridWidget();
  // The first key opens the editor and goes into it, as when the user starts typing.
  for (const auto& [column, text] : {std::pair{3, QString("red")}, std::pair{0, QString("6.5")}}) {
    const QModelIndex index = widget.model()->index(0, column);
    widget.setCurrentIndex(index);
    QWidget* editor = nullptr;
    for (const QChar key : text) {
      QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(key));
      // The first key goes to the grid, which opens the editor; the later ones go to the editor.
      // For "red" the grid gets "r" and the editor "e" and "d". If the "?" were not replaced, it
      // would still be in the text.
      QApplication::sendEvent(editor ? editor : static_cast<QWidget*>(&widget), &press);
      if (!editor) editor = widget.indexWidget(index);
      ASSERT_NE(editor, nullptr) << column;
    }
    auto* list = qobject_cast<QComboBox*>(editor);
    const QString typed = list ? list->currentText() : qobject_cast<QLineEdit*>(editor)->text();
    EXPECT_EQ(typed.toStdString(), text.toStdString()) << column;
  }
}

TEST_F(GridWindowTest, TheModelColumnsShowInTheTestGridsWindow) {
  std::unique_ptr<vekDataSet> training(document->GetDataSet()->clone());
  training->makeItemsUnique();
  auto learned = snmcTest::model(2);
  learned->learn(*training);
  // Moving the pointer into the document does not move the model, so this reference can still be
  // used for the comparison below.
  vekSNMCLD& model = *learned;
  ASSERT_NE(CLD_SNMCDoc::CreateLDDocument(std::move(learned), "orchard"), nullptr);
  CDSDocument* test = createTestView();
  CBrannView& grid = gridOf(*test);
  GridWidget& widget = *grid.GetGridWidget();
  // One typed value is enough for an example; its class stays missing, which is why Proper is
  // empty at the end.
  typeInto(widget, 0, 0, "7.7");
  ui.scriptDialogOf<CLDSelectDlg>([](CLDSelectDlg& dialog) {
    dialog.chosen = 0;
    return true;
  });
  grid.OnCmdMsg(cmd::AddTestColumn, nullptr);
  settle();
  const QAbstractItemModel& cells = *widget.model();
  // Five features and three model columns. The widget's model counts from 0, so the model columns
  // are 5, 6 and 7.
  ASSERT_EQ(cells.columnCount(), 8);
  EXPECT_EQ(cells.headerData(5, Qt::Horizontal).toString(), "SNMC");
  EXPECT_EQ(cells.headerData(6, Qt::Horizontal).toString(), "Winner");
  EXPECT_EQ(cells.headerData(7, Qt::Horizontal).toString(), "Proper");
  const vekExample& example = test->GetDataSet()->getItem(0);
  const vekFeatureAttr& label = *test->GetDataSet()->getFeatures().getClassFeature();
  EXPECT_EQ(cells.data(cells.index(0, 5)).toString().toStdString(), label.formatValue(model.classify(example.sample)));
  EXPECT_TRUE(cells.data(cells.index(0, 6)).toString().startsWith("P"));
  EXPECT_EQ(cells.data(cells.index(0, 7)).toString(), "");  // no class value yet
}
