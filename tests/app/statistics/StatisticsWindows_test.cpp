/*
 * Opens the statistics windows over a dataset document and checks what their Qt models show, how
 * they are laid out and how they follow the document. The fixture starts the workbench and makes
 * the document; a test then changes a control or the dataset and reads the window's model again. A
 * reference to the model is taken once and used after such changes, so a window has to refill its
 * model, not replace it. Changes of the dataset are announced with UpdateAllViews and a hint. The
 * tests never delete a window: they close it or its document, and where the end matters they run
 * the event loop until a QPointer turns null.
 */
#include "app/statistics/StatisticsWindows.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFontMetrics>
#include <QLineEdit>
#include <QPointer>
#include <QTableView>

#include "../AppFixture.h"
#include "StatisticsFixture.h"
#include "app/statistics/CFeatureSelectCombo.h"
#include "app/statistics/FeatureListWnds.h"
#include "support/EventLoop.h"
#include "support/QtApplication.h"

namespace {

std::string cellOf(const QAbstractItemModel& model, int row, int column) {
  return model.data(model.index(row, column)).toString().toStdString();
}

std::string headerOf(const QAbstractItemModel& model, int column) {
  return model.headerData(column, Qt::Horizontal).toString().toStdString();
}

}  // namespace

class StatisticsWindowTest : public AppTest {
 protected:
  void SetUp() override {
    AppTest::SetUp();
    qtApplication();
    start();
    auto data = handDataSet();
    // A second nominal feature sorts before "colour".
    data->addFeature("area", vekFeatureAttr::Nominal, 1.0, std::make_unique<vekCodeList>(std::vector<std::string>{"n", "s"}));
    // Index 3 follows x, colour and kind. The codes alternate between n (0) and s (1), so area has
    // no missing value and the dataset's count of them stays 2.
    for (std::size_t i = 0; i < data->getItemCount(); ++i) data->getItem(i).sample[3] = double(i % 2);
    document = CDSDocument::CreateDataSetDocument("hand", data);
    ASSERT_NE(document, nullptr);
  }
  // The fixture never deletes this, and no test touches it again after OnCloseDocument.
  CDSDocument* document = nullptr;
};

TEST_F(StatisticsWindowTest, TheCentresWindowShowsItsTableAndClosesWithTheDocument) {
  QPointer<CAvgStatisticDlg> window = new CAvgStatisticDlg(*document);
  window->show();
  const QAbstractItemModel& model = window->tableModel();
  ASSERT_EQ(model.rowCount(), 6);
  EXPECT_EQ(headerOf(model, 1), "x");
  EXPECT_EQ(cellOf(model, 0, 1), "2");
  // Row 5 is the last of the pairs for a, b and Total, the deviation of x over all classes.
  EXPECT_EQ(cellOf(model, 5, 1), "1.72047");
  window->resize(300, 200);
  auto* list = window->findChild<QTableView*>("list");
  // The list keeps 5 pixels free at the left, top and right, and 43 below it: 300 - 2 * 5 = 290
  // and 200 - 5 - 43 = 152.
  EXPECT_EQ(list->geometry(), QRect(5, 5, 290, 152));
  EXPECT_GE(list->columnWidth(0), 40);

  document->OnCloseDocument();
  // The window's deletion may wait for the event loop, so the test pumps events instead of
  // checking at once.
  EXPECT_TRUE(pumpUntil([&] { return window.isNull(); }));
}

TEST_F(StatisticsWindowTest, TheCentresWindowShowsLongClassValuesAndCentresWhole) {
  // These diameters give centres and deviations with many digits: for unripe the deviation is
  // (0.7211 - 0.113) / 2 = 0.30405.
  auto data = vekTest::makeDataSet({vekTest::continuous("diameter"), vekTest::nominal("ripeness", {"unripe", "overripe"})},
                                   {{0.113, 0}, {0.7211, 0}, {0.3307, 1}, {0.9413, 1}}, 1);
  CDSDocument* orchard = CDSDocument::CreateDataSetDocument("orchard", data);
  ASSERT_NE(orchard, nullptr);
  QPointer<CAvgStatisticDlg> window = new CAvgStatisticDlg(*orchard);
  window->show();
  const QAbstractItemModel& model = window->tableModel();
  auto* list = window->findChild<QTableView*>("list");
  // The widths are measured in the list's own font; another font would make the comparison below
  // meaningless.
  const QFontMetrics metrics(list->font());
  // Not cut to "unr..." or "0.304...".
  for (int r = 0; r < model.rowCount(); ++r)
    for (int c = 0; c < model.columnCount(); ++c)
      EXPECT_GT(list->columnWidth(c), metrics.horizontalAdvance(QString::fromStdString(cellOf(model, r, c)))) << cellOf(model, r, c);
  window->close();
}

TEST_F(StatisticsWindowTest, TheMissingValuesWindowRebuildsWhenTheFeaturesChange) {
  QPointer<CMissingValueStatistics> window = new CMissingValueStatistics(*document);
  window->show();
  const QAbstractItemModel& model = window->tableModel();
  // Class, the four features and Total; removing area below leaves five.
  EXPECT_EQ(model.columnCount(), 6);
  EXPECT_EQ(cellOf(model, 2, 5), "2 (33.3333%)");
  EXPECT_EQ(window->findChild<QLineEdit*>("totalCount")->text(), "2");
  EXPECT_EQ(window->findChild<QLineEdit*>("totalPercent")->text(), "33.3333%");

  document->GetDataSet()->removeFeature(3);
  document->UpdateAllViews(nullptr, CDSViewSource::HintStructure);
  EXPECT_EQ(model.columnCount(), 5);
  window->close();
  // Waits for the deletion itself, not just for the window to hide, so that the update below would
  // reach a dead view if the window had not left the document's list.
  EXPECT_TRUE(pumpUntil([&] { return window.isNull(); }));
  document->UpdateAllViews(nullptr, CDSViewSource::HintStructure);  // nobody left to tell
}

TEST_F(StatisticsWindowTest, TheDistributionWindowFollowsItsFeatureAndDisplayType) {
  QPointer<CFeatureDistribsDlg> window = new CFeatureDistribsDlg(*document);
  window->show();
  CFeatureSelectCombo& features = window->featureBox();
  // Only area and colour qualify: x is continuous and kind is the class. The position in the box
  // is not the feature index, as area is feature 3 but item 0.
  ASSERT_EQ(features.count(), 2);
  EXPECT_EQ(features.itemText(0), "area");
  EXPECT_EQ(features.currentText(), "area");
  const QAbstractItemModel& model = window->list().tableModel();
  EXPECT_EQ(headerOf(model, 0), "Feat\\Class");
  // Area has no missing values and so no ? row, which puts its first value in row 1. Colour has
  // one, so red stands in row 2.
  EXPECT_EQ(cellOf(model, 1, 0), "n");

  features.setCurrentIndex(1);
  EXPECT_EQ(cellOf(model, 2, 0), "red");
  EXPECT_EQ(cellOf(model, 2, 2), "2");
  window->typeBox().setCurrentIndex(2);
  EXPECT_EQ(window->list().GetType(), 2);
  // Type 2 is the share within the class: two of the three examples of a are red.
  EXPECT_EQ(cellOf(model, 2, 2), "66.667");

  // Another dataset in the document: the window follows it.
  document->SetDataSet(handDataSet());
  // The hint speaks of values, yet the feature list has to be refilled too: the new dataset has no
  // area, and colour moves from item 1 to item 0.
  document->UpdateAllViews(nullptr, CDSViewSource::HintValuesChanged);
  ASSERT_EQ(features.count(), 1);
  EXPECT_EQ(cellOf(model, 2, 0), "red");
  window->close();
  EXPECT_TRUE(pumpUntil([&] { return window.isNull(); }));
}

TEST_F(StatisticsWindowTest, TheFeatureBoxSortsTheNamesRegardlessOfCase) {
  vekFeatureAttrSet schema;
  for (const char* name : {"Zed", "beta", "alpha", "Beta"})
    schema.addFeature(name, vekFeatureAttr::Nominal, 1.0, std::make_unique<vekCodeList>(vekCodeList{"p", "q"}));
  CFeatureSelectCombo box;
  box.Fill(schema, CFeatureSelectCombo::visibleNominal);
  std::vector<std::string> texts;
  for (int i = 0; i < box.count(); ++i) texts.push_back(box.itemText(i).toStdString());
  // A comparison by case would put Beta and Zed first. The two names that differ only in case
  // stand here in schema order.
  EXPECT_EQ(texts, (std::vector<std::string>{"alpha", "beta", "Beta", "Zed"}));
  // The first item, alpha, is selected after Fill, yet it is feature 2 of the schema; the box must
  // map its sorted position back.
  EXPECT_EQ(box.GetSelectedFeature(schema), schema.getFeature(2));
}

TEST_F(StatisticsWindowTest, TheMVDMPowerShowsWholeInTheNarrowestWindow) {
  QPointer<CMVDMTableDlg> window = new CMVDMTableDlg(*document);
  window->show();
  window->resize(window->minimumSizeHint());
  // Lets pending resize and layout events run before the width is read.
  QCoreApplication::processEvents();
  auto* power = window->findChild<QLineEdit*>("power");
  EXPECT_GE(power->width(), power->fontMetrics().horizontalAdvance("10.0000"));
  window->close();
}

TEST_F(StatisticsWindowTest, TheMVDMWindowTakesAPowerInRangeAndItsMode) {
  QPointer<CMVDMTableDlg> window = new CMVDMTableDlg(*document);
  window->show();
  window->featureBox().setCurrentIndex(1);
  const QAbstractItemModel& model = window->list().tableModel();
  EXPECT_EQ(headerOf(model, 2), "red");
  EXPECT_EQ(cellOf(model, 1, 3), "0.5");

  window->powerEdit().setText("0.05");
  // Setting the text from code does not emit editingFinished, so the handler is called by hand.
  window->OnPowerEdited();
  EXPECT_EQ(ui.messageTexts(), std::vector<std::string>{CMVDMTableDlg::rangeMessage});
  // A refused power leaves the table at the old one, still 0.5 for red to green.
  EXPECT_EQ(cellOf(model, 1, 3), "0.5");
  window->powerEdit().setText("2");
  window->OnPowerEdited();
  EXPECT_EQ(cellOf(model, 1, 3), "0.25");
  window->modeBox().setChecked(true);
  EXPECT_TRUE(window->list().GetMode());
  EXPECT_EQ(cellOf(model, 1, 1), "0.277778");  // red and ? with q = 2: (4/9 + 1/9) / 2
  document->OnCloseDocument();
  EXPECT_TRUE(pumpUntil([&] { return window.isNull(); }));
}

TEST_F(StatisticsWindowTest, WithoutAClassTheFeatureWindowsShowNoTable) {
  // The class goes before the windows open, so this checks that they can be built without one, not
  // just updated.
  document->GetDataSet()->setNoClass();
  document->UpdateAllViews(nullptr, CDSViewSource::HintClassRemoved);
  auto* distribution = new CFeatureDistribsDlg(*document);
  auto* mvdm = new CMVDMTableDlg(*document);
  EXPECT_EQ(distribution->list().tableModel().rowCount(), 0);
  EXPECT_EQ(mvdm->list().tableModel().rowCount(), 0);
  distribution->close();
  mvdm->close();
}
