/*
 * Carries learned SNMC models through six stream texts and back, then checks that the reopened
 * model classifies and writes as expected. store and restore do the round trip: the creator text
 * makes the model, the two structures follow, and the metric, transform and prototypes are read
 * after them because they are checked against the structure. The error tests replace or alter one
 * text of a good set and compare the exact message. Learning is seeded in learned, so the texts
 * are repeatable.
 */
#include "learn/snmc/SNMCLDStreamIO.h"

#include <gtest/gtest.h>

#include <sstream>

#include "learn/snmc/SNMCParaList.h"
#include "learn/snmc/SNMCVariantParaLists.h"
#include "library/learn/snmc/SNMCTestData.h"
#include "transform/vekFeatDiscretize.h"

using namespace vekTest;
using snmcTest::model;

namespace {

// The six stream texts of a model.
struct Stored {
  std::string creator, structure, modifiedStructure, metric, transform, prototypes;
};

// The index into texts follows the fields of Stored, not the order of the calls: the modified
// structure is written before the structure but belongs in place 2. Changing an index would hand a
// text to the wrong reader.
Stored store(vekSNMCLD& ld) {
  SNMCLDStreamIO io(&ld);
  std::ostringstream texts[6];
  io.writeCreator(texts[0]);
  io.writeModifiedStructure(texts[2]);
  io.writeStructure(texts[1]);
  io.writeMetric(texts[3]);
  io.writeTransform(texts[4]);
  io.writePrototypes(texts[5]);
  return {texts[0].str(), texts[1].str(), texts[2].str(), texts[3].str(), texts[4].str(), texts[5].str()};
}

// readCreator gives the new model to the caller, while io goes on filling it through its own
// pointer. The model must therefore outlive the remaining reads, and their order here has to stay.
std::unique_ptr<vekSNMCLD> restore(const Stored& s) {
  SNMCLDStreamIO io;
  std::istringstream creator(s.creator), structure(s.structure), modified(s.modifiedStructure), metric(s.metric),
      transform(s.transform), prototypes(s.prototypes);
  auto ld = io.readCreator(creator);
  EXPECT_EQ(io.getLearnedData(), ld.get());
  io.readStructure(structure);
  io.readModifiedStructure(modified);
  io.readMetric(metric);
  io.readTransform(transform);
  io.readPrototypes(prototypes);
  return ld;
}

// The message a reading of the stored texts fails with.
std::string restoreError(const Stored& s) {
  // An empty result means that reading succeeded. Exceptions other than std::runtime_error pass
  // through and fail the test, so the kind of error is checked along with its text.
  try {
    restore(s);
  } catch (const std::runtime_error& e) {
    return e.what();
  }
  return "";
}

// A fixed seed directly before learn makes two calls with equal lists and data give the same
// model. The list may also be one of the variant lists, whose createLearnedData decides the form
// of the model.
std::unique_ptr<vekSNMCLD> learned(const FactoryParams::SNMCParaList& list, vekDataSet& data) {
  auto ld = list.createLearnedData();
  crt::srand(11);
  ld->learn(data);
  return ld;
}

Stored storedDefault(vekDataSet& data, int iterations = 3) {
  FactoryParams::SNMCParaList list;
  list.kMeansIterations.set(iterations);
  return store(*learned(list, data));
}

}  // namespace

TEST(SNMCLDStreamIO, TheDefaultCreatorText) {
  FactoryParams::SNMCParaList list;
  auto ld = list.createLearnedData();
  std::ostringstream out;
  SNMCLDStreamIO(ld.get()).writeCreator(out);
  // The last two lines are the mark for a transformation, 0 for none, and the number of k-means
  // iterations, 5.
  EXPECT_EQ(out.str(), "OM\n2\n0\nODC1\n0\nODDVDM\n1\n0\n5\n");
}

TEST(SNMCLDStreamIO, AModelOfEveryDiscretizationReadsBackAndClassifiesAlike) {
  auto data = snmcTest::generated(41, 160, 3, 1, 3, 0.03);
  auto test = snmcTest::generated(42, 80, 3, 1, 3, 0.03);
  // The leading null stands for no discretization, so the loop covers that case together with the
  // registered kinds; at least three of those are expected. The transform text is empty for the
  // null entry and for no other.
  std::vector<const FactoryBase*> kinds{nullptr};
  vekColumnDiscretizerGroup::instance().collectConcrete(kinds);
  ASSERT_GE(kinds.size(), 4u);
  for (const FactoryBase* kind : kinds) {
    FactoryParams::SNMCParaList list;
    list.discretization.select(kind);
    auto original = learned(list, *data);
    const Stored texts = store(*original);
    EXPECT_EQ(texts.transform.empty(), kind == nullptr);
    auto back = restore(texts);
    const std::string name = kind ? kind->getShortName() : "none";
    EXPECT_EQ(snmcTest::predictions(*back, *test), snmcTest::predictions(*original, *test)) << name;
    EXPECT_EQ(snmcTest::predictions(*back, *data), snmcTest::predictions(*original, *data)) << name;
    // Nothing is lost: the reopened model writes the same texts.
    const Stored again = store(*back);
    EXPECT_EQ(again.creator, texts.creator) << name;
    EXPECT_EQ(again.structure, texts.structure) << name;
    EXPECT_EQ(again.modifiedStructure, texts.modifiedStructure) << name;
    EXPECT_EQ(again.metric, texts.metric) << name;
    EXPECT_EQ(again.transform, texts.transform) << name;
    EXPECT_EQ(again.prototypes, texts.prototypes) << name;
  }
}

TEST(SNMCLDStreamIO, CentresKeepTheirPrecisionWhateverTheDisplayFormat) {
  auto data = makeDataSet({continuous("x"), nominal("class", {"a", "b"})}, {{0.4, 0}, {0.6, 0}, {7.7, 1}, {8.0, 1}}, 1);
  // Zero decimals would show the centres 0.5 and 7.85 as whole numbers, so a writer that used the
  // display format would lose their fractions. The centres are compared for exact equality below.
  data->getFeatures().getFeature(0)->setDecimals(0);
  FactoryParams::SNMCParaList list;
  auto original = learned(list, *data);
  auto back = restore(store(*original));
  ASSERT_EQ(back->getPrototypeCount(), 2);
  for (std::size_t i = 0; i < 2; ++i)
    EXPECT_EQ(back->getStore().at(i).getCentre()[0], original->getStore().at(i).getCentre()[0]);
  vekSample x(2);
  // Nearer 0.5 than 7.85, but not 0 (or 1) than 8: the centres shown without decimals.
  x[0] = 4.1;
  x[1] = missing();
  // 4.1 is 3.6 away from 0.5 and 3.75 away from 7.85, so class 0 is right. With centres cut to 0
  // and 8 the distances would be 4.1 and 3.9, and the class would change.
  EXPECT_EQ(original->classify(x), 0);
  EXPECT_EQ(back->classify(x), 0);
}

TEST(SNMCLDStreamIO, ThePrototypesText) {
  auto data = makeDataSet({continuous("x"), continuous("y"), nominal("class", {"a", "b"})},
                          {{0, 1, 0}, {1, 1, 0}, {10, 1.5, 1}}, 2);
  // Without refinement each class here has one prototype, the mean of its examples: (0, 1) and (1,
  // 1) give 0.5,1 for class a, and b keeps its single example. The number on the second line is
  // the count of prototypes.
  const Stored texts = storedDefault(*data, 0);
  EXPECT_EQ(texts.prototypes,
            "{3 2 \n2\n"
            "0 2\t2\t0\t0.5,1,a,\n"
            "1 1\t1\t0\t10,1.5,b,\n"
            "}( < ?  3 3 0 > < 0  2 2 0 > < 1  1 1 0 > )");
  // The "creator" text of a model without refinement ends with its 0.
  EXPECT_EQ(texts.creator.substr(texts.creator.size() - 5), "\n0\n0\n");
  auto back = restore(texts);
  // Three entries for two classes: the one under "?" covers all three examples, and the others
  // hold 2 for class a and 1 for class b.
  EXPECT_EQ(back->getClassTable().size(), 3u);
  EXPECT_EQ(back->getPrototypeCounters()[1].size, 1);
  EXPECT_EQ(back->getPrototypeCounters()[0].right, 2);
  EXPECT_EQ(back->getStore().at(1).number, 1);
  EXPECT_EQ(back->getStore().at(1).spread, 0.0);
  EXPECT_EQ(back->getKMeansIterations(), 0);
}

TEST(SNMCLDStreamIO, ASavedVariantReadsBackInTheDefaultForm) {
  auto data = snmcTest::generated(43, 150, 2, 1, 2);
  for (int variant = 0; variant < 2; ++variant) {
    std::unique_ptr<vekSNMCLD> original;
    if (variant == 0) {
      FactoryParams::SNMCFWParaList list;
      original = learned(list, *data);
    } else {
      FactoryParams::SNMCDispParamList list;
      original = learned(list, *data);
    }
    auto back = restore(store(*original));
    // The variant itself is not kept: weights come back as 1 and the feature lists empty.
    // Predictions may then differ from the original's, so they are checked against a search done
    // here and not against the original model.
    EXPECT_EQ(back->getVariant(), 0);
    EXPECT_EQ(back->getPrototypeCount(), original->getPrototypeCount());
    for (const auto& p : back->getStore()) {
      EXPECT_EQ(p->weight, 1.0);
      EXPECT_TRUE(p->features.empty());
    }
    // It classifies as a default-form model does with the same prototypes: by the metric.
    for (const auto& item : data->items()) {
      const SNMCNearest nearest = back->findNearestPrototype(item, false);
      double best = 0;
      const SNMCPrototype* chosen = nullptr;
      // Searches by plain metric distance. At equal distance the larger prototype wins, and when
      // the sizes are equal too the earlier one stays, because the comparison is strict.
      for (const auto& p : back->getStore()) {
        const double d = back->getMetric()->distance(p->centreExample(), item);
        if (!chosen || d < best || (d == best && chosen->size < p->size)) chosen = p.get(), best = d;
      }
      EXPECT_EQ(nearest.prototype, chosen);
    }
  }
}

TEST(SNMCLDStreamIO, CreatorTextErrors) {
  auto data = makeDataSet({continuous("x"), nominal("class", {"a", "b"})}, {{0, 0}, {1, 1}}, 1);
  // The other five texts stay good, so a failure can come only from the creator text. A negative
  // iteration count and a missing one give the same message, and a transformation mark other than
  // 0 or 1 is refused.
  const Stored good = storedDefault(*data);
  const struct {
    std::string creator, message;
  } cases[] = {
      {"OX\n2\n0\nODC1\n0\nODDVDM\n1\n0\n5\n", "Couldn't locate the needed factory. Check the version of the file!"},
      {"OM\n2\n0\nODC1\n0\nODDVDM\n1\n2\n5\n", "Couldn't locate the transformation existennce mark!"},
      {"OM\n2\n0\nODC1\n0\nODDVDM\n1\n1\nOMX\nOCTDL\n3\n5\n",
       "Couldn't locate the needed factory. Check the version of the file!"},
      {"OM\n2\n0\nODC1\n0\nODDVDM\n1\n0\n-1\n", "Invalid parameter 'KMeans iterations' read."},
      {"OM\n2\n0\nODC1\n0\nODDVDM\n1\n0\n", "Invalid parameter 'KMeans iterations' read."},
      {"OM\n2\n0\nODX\n0\nODDVDM\n1\n0\n5\n", "Couldn't locate the factory"},
  };
  for (const auto& c : cases) {
    Stored s = good;
    s.creator = c.creator;
    EXPECT_EQ(restoreError(s), c.message) << c.creator;
  }
  // Names are looked up without regard to case; "om" below the metric factory is itself.
  Stored lower = good;
  lower.creator = "om\n2\n0\nodc1\n0\nODDVDM\n1\n0\n0\n";
  EXPECT_EQ(restoreError(lower), "");
}

TEST(SNMCLDStreamIO, PrototypesTextErrors) {
  auto data = makeDataSet({continuous("x"), continuous("y"), nominal("class", {"a", "b"})},
                          {{0, 1, 0}, {1, 1, 0}, {10, 1.5, 1}}, 2);
  const Stored good = storedDefault(*data, 0);
  // A class table that follows the closing brace in many cases, so that reading fails at the flaw
  // placed before it. Cases about the table itself leave it out or bring their own.
  const std::string table = "( < ? 3 3 0 > )";
  // Positions in the messages count from 0: "0.5,1," lacks its third value, which is reported as
  // position 2. An unreadable number is reported with the name of its feature instead, here y.
  const struct {
    std::string prototypes, message;
  } cases[] = {
      {"3 2 \n0\n}" + table, "'{' expected!"},
      {"{3 x\n0\n}" + table, "Error reading the key"},
      {"{3 2 \n-1\n}" + table, "Unexpected number of prototypes"},
      {"{3 2 \n0\n)" + table, "'}' expected!"},
      {"{3 2 \n0\n}", "Error reading the set"},
      {"{3 2 \n0\n}( < ? 3 >", "Error Info"},
      // Shapes that do not fit the structures read before.
      {"{4 2 \n0\n}" + table, "The prototypes do not fit the model's structure"},
      {"{3 1 \n0\n}" + table, "The prototypes do not fit the model's structure"},
      {"{3 -1 \n0\n}" + table, "The prototypes do not fit the model's structure"},
      // A count far beyond the lines given fails at their end, allocating nothing for it.
      {"{3 2 \n2000000000\n0 2\t2\t0\t0.5,1,a,\n}" + table, "Error reading the prototypes"},
      {"{3 2 \n1\n0 2\t-2\t0\t0.5,1,a,\n}" + table, "Error reading the prototypes"},
      {"{3 2 \n1\n0 2\t2\t0\t0.5,1,\n}" + table, "No value at position 2 was found"},
      {"{3 2 \n1\n0 2\t2\t0\t0.5,x,a,\n}" + table, "wrong digital value: x  at position y was found"},
      // Labels that are no code of the class.
      {"{3 2 \n1\n2 2\t2\t0\t0.5,1,a,\n}" + table, "Error reading the prototypes"},
      {"{3 2 \n1\n-1 2\t2\t0\t0.5,1,a,\n}" + table, "Error reading the prototypes"},
      {"{3 2 \n1\n0.5 2\t2\t0\t0.5,1,a,\n}" + table, "Error reading the prototypes"},
      {"{3 2 \n1\n1e300 2\t2\t0\t0.5,1,a,\n}" + table, "Error reading the prototypes"},
      {"{3 2 \n0\n}( < 7 3 3 0 > )", "Error reading the set"},
      {"{3 2 \n0\n}( < -1e300 3 3 0 > )", "Error reading the set"},
  };
  for (const auto& c : cases) {
    Stored s = good;
    s.prototypes = c.prototypes;
    EXPECT_EQ(restoreError(s), c.message) << c.prototypes;
  }
}

TEST(SNMCLDStreamIO, MetricAndTransformTextsAreCheckedAgainstTheStructure) {
  auto data = snmcTest::generated(44, 60, 2, 0, 2);
  FactoryParams::SNMCParaList list;
  list.discretization.select(vekColumnDiscretizerGroup::instance().firstConcrete());
  const Stored good = store(*learned(list, *data));

  // A metric column beyond the three features.
  Stored s = good;
  // The search is asserted first, because replace with npos would throw instead of testing the
  // reader. Column 7 lies outside the three columns, two continuous features and the class.
  const std::size_t at = s.metric.find("d 1 ");
  ASSERT_NE(at, std::string::npos);
  s.metric.replace(at, 4, "d 7 ");
  EXPECT_EQ(restoreError(s), "Error reading the key");

  // A column transform keyed beyond them.
  s = good;
  // The text starts with three characters, "2", a line break and "{", so the first key is at index
  // 3. Checking this start makes sure that the replacement hits the key and nothing else.
  ASSERT_EQ(s.transform.compare(0, 3, "2\n{"), 0);
  s.transform.replace(3, 1, "9");
  EXPECT_EQ(restoreError(s), "Error reading the key");

  // The prototypes read before the structures.
  SNMCLDStreamIO io;
  std::istringstream creator(good.creator), prototypes(good.prototypes);
  // ld has to be held although it is not used again: io keeps working on this model, and dropping
  // the pointer would destroy it before readPrototypes runs.
  auto ld = io.readCreator(creator);
  EXPECT_THROW(io.readPrototypes(prototypes), std::runtime_error);
}

// Until readCreator has made a model there is nothing to fill, so a fresh object must refuse with
// an exception.
TEST(SNMCLDStreamIO, ReadingNeedsTheCreatorFirst) {
  SNMCLDStreamIO io;
  std::istringstream in("{3 2 \n0\n}( )");
  EXPECT_THROW(io.readPrototypes(in), std::runtime_error);
}
