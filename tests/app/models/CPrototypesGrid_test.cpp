/*
 * Fills the prototype grid from a model trained directly, without a document, and checks titles,
 * cells, the context menu and weight editing. Row 0 and column 0 hold headings; then comes one row
 * per prototype and a summary row marked R. Columns start with the features, followed by the
 * statistics that are switched on, so a statistic's column number depends on which others are
 * shown. Edits go straight into the learned model.
 */
#include "app/models/CPrototypesGrid.h"

#include "ModelFixture.h"
#include "app/ResourceIds.h"
#include "app/models/CLD_SNMCDoc.h"
#include "app/models/CPrototypesGridRow.h"
#include "learn/snmc/SNMCPrototype.h"
#include "learn/snmc/SNMCVariantParaLists.h"
#include "learn/snmc/vekSNMC.h"
#include "learn/snmc/vekSNMCLD.h"

namespace {

// A model learned from the generated set, with a feature every example shares.
std::unique_ptr<vekSNMCLD> learnedModel(int variant = 0) {
  auto data = generatedDataSet(240);
  data->addFeature("constant", vekFeatureAttr::Continuous, 1.0);
  // The dataset already has four columns, 0 to 3 with the class last, so the added feature is
  // sample 4. One value in every example is what makes the summary row call it obsolete.
  for (vekExample& example : data->items()) example.sample[4] = 1.0;
  auto learned = createSNMCParaList(variant)->createLearnedData();
  vekSNMC().train(*learned, *data);
  return learned;
}

std::vector<std::string> headers(CPrototypesGrid& grid) {
  std::vector<std::string> titles;
  // Column 0 holds the row headings, so the titles run from 1 up to and including the column
  // count.
  for (long c = 1; c <= grid.GetColCount(); ++c) titles.push_back(cellTextOf(grid, 0, c));
  return titles;
}

bool ticked(CPrototypesGrid& grid, unsigned id) {
  // Passing a CCmdUI asks for the menu item's state instead of switching the column.
  CCmdUI state(id);
  grid.OnCmdMsg(id, &state);
  return state.GetCheck() != 0;
}

}  // namespace

TEST_F(AppTest, AFreshPrototypesGridShowsTheFeaturesSizeAndWeightAndTheSummaryRow) {
  start();
  auto learned = learnedModel();
  CPrototypesGrid grid;
  // The grid gets a bare pointer. The model is declared first and so outlives the grid.
  grid.SetLearnedData(learned.get());
  const long n = learned->getPrototypeCount();
  ASSERT_EQ(grid.GetRowCount(), n + 1);
  // The class "kind" has no column, so "constant" is column 4, Size 5 and Weight 6.
  EXPECT_EQ(headers(grid), (std::vector<std::string>{"width", "height", "shade", "constant", "Size", "Weight"}));
  EXPECT_EQ(cellTextOf(grid, 1, 0), "1");
  EXPECT_EQ(cellTextOf(grid, n + 1, 0), "R");

  // The summary row: the agreed feature is obsolete, the others grey, the statistics empty.
  CGridStyle style;
  grid.GetStyleRowCol(n + 1, 4, style);
  EXPECT_EQ(style.value, "Obsolete");
  EXPECT_EQ(style.interior, (RGBColour{255, 128, 128}));
  // Reset before the next cell, so a value or colour left over from the obsolete one cannot be
  // mistaken for this cell's own.
  style = {};
  grid.GetStyleRowCol(n + 1, 1, style);
  EXPECT_EQ(style.value, "");
  EXPECT_EQ(style.interior, (RGBColour{192, 192, 192}));
  EXPECT_EQ(cellTextOf(grid, n + 1, 5), "");

  // Prototype rows: the centre's values and the counters.
  std::vector<const SNMCPrototype*> prototypes;
  // Grid row 1, prototype 0 and counter 0 all belong together; the grid keeps the model's order.
  learned->getPrototypes(prototypes);
  const SNMCPrototype& first = *prototypes[0];
  EXPECT_EQ(cellTextOf(grid, 1, 1), learned->getTransformedStructure()->getFeatures().getFeature(0)->formatValue(
                                        first.getCentre()[0]));
  EXPECT_EQ(cellTextOf(grid, 1, 5), std::to_string(learned->getPrototypeCounters()[0].size));
  EXPECT_EQ(cellTextOf(grid, 1, 6), "1");

  EXPECT_TRUE(ticked(grid, cmd::PrototypeWeight));
  EXPECT_TRUE(ticked(grid, cmd::PrototypeWeight + 2));  // Size
  EXPECT_FALSE(ticked(grid, cmd::PrototypeVariance));
}

TEST_F(AppTest, TheContextMenuSwitchesTheStatisticColumnsInTheirOrder) {
  start();
  auto learned = learnedModel();
  CPrototypesGrid grid;
  grid.SetLearnedData(learned.get());
  // The command ids are consecutive, seven in all. Each choice is queued before the menu is
  // opened, and each one flips its column: Weight and Size start on, the other five off.
  for (unsigned id = cmd::PrototypeWeight; id <= cmd::PrototypeVariance; ++id) {
    ui.choosePopupCommand(id);
    ASSERT_TRUE(grid.OnGridMenu(0, 0));
  }
  // Size and Weight went off, the others on.
  EXPECT_EQ(headers(grid), (std::vector<std::string>{"width", "height", "shade", "constant", "Correct", "Incorrect",
                                                     "Typicality", "Radius", "Variance"}));
  ASSERT_EQ(ui.popupsShown().size(), 7u);
  EXPECT_EQ(ui.popupsShown()[0].items.size(), 7u);
  EXPECT_EQ(ui.popupsShown()[0].items[5].text, "Typycality");
  const SNMCPrototypeCounter& counter = learned->getPrototypeCounters()[0];
  // The share of right answers among those counted, for example 3 right and 1 wrong give 0.75. A
  // prototype that was never counted gets 1, which also avoids dividing 0 by 0.
  const double typicality =
      counter.right + counter.wrong == 0 ? 1.0 : double(counter.right) / double(counter.right + counter.wrong);
  // A stream at its default precision gives at most six significant digits, the form expected in
  // the cell. Typicality is column 7 here: four features, Correct, Incorrect, then this.
  std::ostringstream expected;
  expected << typicality;
  EXPECT_EQ(cellTextOf(grid, 1, 7), expected.str());
}

TEST_F(AppTest, AWeightMustBeANumberOfZeroOrMore) {
  start();
  auto learned = learnedModel();
  CPrototypesGrid grid;
  grid.SetLearnedData(learned.get());
  std::vector<const SNMCPrototype*> prototypes;
  learned->getPrototypes(prototypes);
  const long weight = 6;
  // A negative number, a word and an empty text are each refused with one message, and the
  // prototype's weight stays at 1.
  for (const char* refused : {"-1", "heavy", ""}) {
    EXPECT_FALSE(grid.StoreEdit(1, weight, refused)) << refused;
    EXPECT_EQ(prototypes[0]->weight, 1.0);
  }
  EXPECT_EQ(ui.messages().size(), 3u);
  EXPECT_TRUE(grid.StoreEdit(1, weight, "0.5"));
  // These pointers were fetched before the edit, so seeing 0.5 through them shows that the grid
  // changed the model's own prototype.
  EXPECT_EQ(prototypes[0]->weight, 0.5);
  EXPECT_EQ(cellTextOf(grid, 1, weight), "0.5");
}

TEST_F(AppTest, AFeatureWeightingModelShowsAWeightBesideEachFeature) {
  start();
  // Variant 2 is the feature weighting one, so each feature title is followed by that of its
  // weight.
  auto learned = learnedModel(2);
  CPrototypesGrid grid;
  grid.SetLearnedData(learned.get());
  const auto titles = headers(grid);
  ASSERT_GE(titles.size(), 2u);
  EXPECT_EQ(titles[0], "width");
  EXPECT_EQ(titles[1], "width weight");
  // A null model empties the grid completely, headings included.
  grid.SetLearnedData(nullptr);
  EXPECT_EQ(grid.GetRowCount(), 0);
  EXPECT_EQ(grid.GetColCount(), 0);
}
