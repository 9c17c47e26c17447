/*
 * Checks a distance between nominal values that compares how their training examples spread over
 * the classes: half the sum, over the classes, of the difference in shares raised to the power q.
 * A fixture with eight examples keeps the numbers small enough to work out by hand. Values that
 * training did not see, and empty slots of the table, are answered from the row of the missing
 * value. The remaining tests feed stored records to read, good and malformed, compare the answers
 * with the full table over many pairs, and follow the factory from parameters to stored distance.
 */
#include "distance/vekMVDMDistance.h"

#include <gtest/gtest.h>

#include <sstream>

#include "library/distance/DistanceTestData.h"

namespace {

using testdata::missing;

// These are positions in the code list of the fixture, held as doubles because that is what
// distance takes.
constexpr double x = 0, y = 1;

// Feature 0 with values x and y, class feature 1 with labels p (0) and n (1): x holds
// classes (3, 1) and y (1, 3).
struct TwoValues : ::testing::Test {
  TwoValues() {
    testdata::nominal(data, "v", {"x", "y"});
    testdata::nominal(data, "c", {"p", "n"});
    testdata::rows(data, {{x, 0}, {x, 0}, {x, 0}, {x, 1}, {y, 0}, {y, 1}, {y, 1}, {y, 1}});
    data.setClassIndex(1);
  }
  // A third argument of 0.0 to train leaves the power given to the constructor in force.
  vekMVDMDistance trained(double q) {
    vekMVDMDistance d(q);
    d.train(0, data, 0.0);
    return d;
  }
  vekDataSet data;
};

TEST_F(TwoValues, WorkedExample) {
  // The shares are (0.75, 0.25) for x and (0.25, 0.75) for y, so both classes differ by 0.5. With
  // q = 1 this gives 0.5 * (0.5 + 0.5) = 0.5, with q = 2 it gives 0.5 * (0.25 + 0.25) = 0.25.
  EXPECT_DOUBLE_EQ(trained(1).distance(x, y), 0.5);
  EXPECT_DOUBLE_EQ(trained(2).distance(x, y), 0.25);
  EXPECT_DOUBLE_EQ(trained(2).distance(y, x), 0.25);
}

TEST_F(TwoValues, GivenPowerOverridesWithoutChangingTheStoredOne) {
  vekMVDMDistance d(1);
  d.train(0, data, 2.0);
  EXPECT_DOUBLE_EQ(d.distance(x, y), 0.25);
  // The table was built with 2, yet the distance still reports its own power.
  EXPECT_EQ(d.getQ(), 1);
}

TEST_F(TwoValues, EqualValuesAreNoDistance) {
  auto d = trained(1);
  EXPECT_EQ(d.distance(x, x), 0);
  EXPECT_EQ(d.distance(missing, missing), 0);
}

TEST_F(TwoValues, WithoutMissingValuesTheMissingValueIsFarFromEverything) {
  auto d = trained(1);
  // With no missing value in the training data there are no shares to compare, so the largest
  // distance, 1, is used.
  EXPECT_EQ(d.distance(x, missing), 1);
  EXPECT_EQ(d.distance(missing, y), 1);
  const vekVDMTable table = d.getTable();
  EXPECT_EQ(table.missingRow->missingDistance, 0);
}

TEST_F(TwoValues, UnseenValuesUseTheMissingValuesRow) {
  auto d = trained(1);
  EXPECT_EQ(d.distance(7, x), d.distance(missing, x));
  EXPECT_EQ(d.distance(-3, y), d.distance(missing, y));
  EXPECT_EQ(d.distance(x, 7), 1);  // x's row at an unseen value: x's distance to the missing value
  EXPECT_EQ(d.distance(7, 9), 0);  // the missing value's row, at the missing value
}

TEST_F(TwoValues, MissingValuesInTrainingAreAValueOfTheirOwn) {
  testdata::rows(data, {{missing, 0}, {missing, 1}});
  auto d = trained(1);
  // missing holds (1, 1): shares (0.5, 0.5) against x's (0.75, 0.25).
  EXPECT_DOUBLE_EQ(d.distance(missing, x), 0.25);
  // The shares of y are (0.25, 0.75), again 0.25 off in both classes: 0.5 * (0.25 + 0.25) = 0.25.
  EXPECT_DOUBLE_EQ(d.distance(y, missing), 0.25);
}

TEST_F(TwoValues, AMissingLabelCountsAsAClass) {
  testdata::rows(data, {{x, missing}});
  auto d = trained(1);
  // x: (missing 1, p 3, n 1) of 5; y: (0, 1, 3) of 4.
  EXPECT_DOUBLE_EQ(d.distance(x, y), 0.5 * (0.2 + std::fabs(0.6 - 0.25) + std::fabs(0.2 - 0.75)));
}

TEST(MVDMDistance, WithoutAClassValuesCompareByFrequency) {
  vekDataSet data;
  testdata::nominal(data, "v", {"x", "y"});
  testdata::rows(data, {{x}, {x}, {x}, {y}, {missing}});
  for (double q : {1.0, 2.0}) {
    vekMVDMDistance d(q);
    d.train(0, data, 0.0);
    // Without classes the shares are taken of all five examples: x has 3/5 and y 1/5, a difference
    // of 2/5. That gives 0.2 for q = 1 and 0.08 for q = 2.
    EXPECT_DOUBLE_EQ(d.distance(x, y), 0.5 * std::pow(2.0 / 5, q)) << q;
    // The missing value's share is its own: all of its examples are in the one class.
    EXPECT_DOUBLE_EQ(d.distance(missing, y), 0.5 * std::pow(1 - 1.0 / 5, q)) << q;
  }
}

TEST_F(TwoValues, StoredRecord) {
  std::ostringstream out;
  trained(1).write(out);
  // The power comes first, then the row of the missing value: its distance to itself, the number
  // of entries and the entries. The row count follows, and each row, marked r, has the same
  // layout, led by its distance to the missing value.
  EXPECT_EQ(out.str(), "{1\n{0 2{1 1 }}\n2{r{1 2{0 0.5 }}\n\nr{1 2{0.5 0 }}\n\n}}");

  vekMVDMDistance read;
  std::istringstream in(out.str());
  read.read(in);
  EXPECT_EQ(read.getQ(), 1);
  EXPECT_DOUBLE_EQ(read.distance(x, y), 0.5);
  EXPECT_EQ(read.distance(x, missing), 1);
  EXPECT_EQ(read.distance(5, x), 1);
}

TEST(MVDMDistance, EmptySlotsAndMarkedEntries) {
  vekMVDMDistance d;
  // Blanks between the parts are free. Slots 0 and 2 are empty, marked by a dash, and only code 1
  // has a row, with 0.7 as its distance to the missing value.
  std::istringstream in("{ 2 {0.5 1 {0.3}} 3 { - r {0.7 3 {0.1 -1 0.2}} - } }");
  d.read(in);
  EXPECT_EQ(d.getQ(), 2);
  EXPECT_DOUBLE_EQ(d.distance(1, 0), 0.1);
  EXPECT_DOUBLE_EQ(d.distance(1, 2), 0.2);
  // The entry stored for this pair is -1, but equal values are 0 whatever the table says.
  EXPECT_DOUBLE_EQ(d.distance(1, 1), 0);
  EXPECT_DOUBLE_EQ(d.distance(1, missing), 0.7);
  EXPECT_DOUBLE_EQ(d.distance(1, 5), 0.7);
  EXPECT_DOUBLE_EQ(d.distance(0, 2), 0.5);  // empty slot: the missing value's row, past its entries
  EXPECT_DOUBLE_EQ(d.distance(missing, 0), 0.3);
  EXPECT_DOUBLE_EQ(d.distance(2, 0), 0.3);
}

// Only integral values inside the table are codes: anything else, including a value
// between -1 and 0 (which truncates to code 0), takes the missing value's row or entry,
// whether the table is stored, learned or has no rows and no entries at all.
TEST(MVDMDistance, OnlyIntegralCodesInsideTheTableAreLookedUp) {
  // The second record has a row and an entry for code 0 that hold 0.6 and 0.3, so a value such as
  // -0.5 or 0.5 wrongly cut to code 0 would show up as a number other than 0.4.
  for (const char* record : {"{ 1 {0.4 0 {}} 0 {} }", "{ 1 {0.4 1 {0.3}} 1 { r {0.6 1 {0.5}} } }"}) {
    vekMVDMDistance d;
    std::istringstream in(record);
    d.read(in);
    for (double odd : {-0.5, 0.5, 1.0, 7.0, -3.0}) {
      EXPECT_DOUBLE_EQ(d.distance(odd, missing), 0.4) << record << " " << odd;
      EXPECT_DOUBLE_EQ(d.distance(missing, odd), 0.4) << record << " " << odd;
    }
  }
  vekDataSet data;
  testdata::nominal(data, "v", {"x"});
  testdata::nominal(data, "c", {"p", "n"});
  testdata::rows(data, {{missing, 0}, {missing, 1}});
  data.setClassIndex(1);
  vekMVDMDistance none;
  none.train(0, data, 1.0);
  // The two values differ, but both are treated as missing, and the missing value is 0 from
  // itself.
  EXPECT_EQ(none.distance(-0.5, 0.5), 0);
  testdata::rows(data, {{x, 0}});
  vekMVDMDistance one;
  one.train(0, data, 1.0);
  EXPECT_EQ(one.distance(-0.5, x), one.distance(missing, x));
  EXPECT_EQ(one.distance(0.5, x), one.distance(missing, x));
}

TEST(MVDMDistance, MalformedRecords) {
  // The records go wrong at different depths. Several share one message, so the record itself is
  // printed to tell them apart.
  struct Case {
    const char* record;
    const char* message;
  } cases[] = {
      {"x", "{ expected! during MVDM loading"},
      {"{1 x", "{ expected! during MVDM table row loading"},
      {"{1 {0 1 x", "{ expected! during MVDM table row loading"},
      {"{1 {0 2 {1}}", "} expected! during MVDM table row loading"},
      {"{1 {0 1 {1 x", "} expected! during MVDM table row loading"},
      {"{1 {0 1 {1} x", "} expected! during MVDM table row loading"},
      {"{1 {0 0 {}} 1 x", "{ expected! during MVDM table loading"},
      {"{1 {0 0 {}} 1 { x", "Row specification charactar 'r' or '-' expected"},
      {"{1 {0 0 {}} 1 { r {0 0 x", "{ expected! during MVDM table row loading"},
      {"{1 {0 0 {}} 1 { - x", "} expected! during MVDM table loading"},
      {"{1 {0 0 {}} 1 { - } x", "} expected! during MVDM loading"},
      {"{1 {0 0 {}} 1 { - }", "} expected! during MVDM loading"},
      {"{1 {0 -1 {}} 0 {} }", "Invalid number of MVDM table row entries"},
      {"{1 {0 0 {}} -2 {} }", "Invalid number of MVDM table rows"},
      // A count far beyond the record ends at the record's end, without reserving for it.
      {"{1 {0 2000000000 {1 2}} 0 {} }", "} expected! during MVDM table row loading"},
      {"{1 {0 0 {}} 2000000000 { - - }}", "Row specification charactar 'r' or '-' expected"},
  };
  for (const Case& c : cases) {
    vekMVDMDistance d;
    std::istringstream in(c.record);
    try {
      d.read(in);
      ADD_FAILURE() << c.record;
    } catch (const std::runtime_error& e) {
      EXPECT_STREQ(e.what(), c.message) << c.record;
    }
    // A failed read must not leave a half-filled table behind, even when some rows were already
    // read.
    EXPECT_TRUE(d.isEmpty()) << c.record;
  }
}

// Every distance the profile answers equals the one the full table holds, in the small
// (dense) and the large (on demand) form, and after a stored round trip.
TEST(MVDMDistance, ProfileAgreesWithTheFullTable) {
  for (int values : {6, 300}) {
    vekDataSet data;
    // The code list stays empty, so the rows of the table have to come from the codes found in the
    // examples.
    data.addFeature("v", vekFeatureAttr::Nominal, 1.0, std::make_unique<vekCodeList>());
    testdata::nominal(data, "c", {"a", "b", "c"});
    for (int i = 0; i < values * 4; ++i) {
      // Codes 0..values-1 except every fifth, some missing, three classes unevenly.
      double v = (i * 7) % values;
      // Codes 4, 9, 14 and so on never occur and leave gaps in the table. With 6 values the codes
      // 0, 1, 2, 3 and 5 remain, which is the 6 - 6 / 5 = 5 rows expected below.
      if (static_cast<int>(v) % 5 == 4) v = missing;
      testdata::rows(data, {{v, static_cast<double>((i * i) % 3)}});
    }
    data.setClassIndex(1);
    vekMVDMDistance d(1.5);
    d.train(0, data, 0.0);
    const vekVDMTable table = d.getTable();
    std::stringstream record;
    d.write(record);
    vekMVDMDistance read;
    read.read(record);
    // The codes with a row, as the full table holds them, without making it.
    std::vector<double> rowCodes;
    for (std::size_t code = 0; code < table.rows.size(); ++code)
      if (table.rows[code]) rowCodes.push_back(static_cast<double>(code));
    EXPECT_EQ(d.rowCodes(), rowCodes);
    EXPECT_EQ(read.rowCodes(), rowCodes);
    EXPECT_EQ(rowCodes.size(), static_cast<std::size_t>(values - values / 5));
    // Here -1 stands for the missing value, and the two steps past the last code ask for values
    // that were never trained.
    for (int a = -1; a <= values + 1; ++a)
      for (int b = -1; b <= values + 1; ++b) {
        const double va = a == -1 ? missing : a, vb = b == -1 ? missing : b;
        const double expected = isSameValue(va, vb) ? 0.0 : table.lookup(va, vb);
        ASSERT_EQ(d.distance(va, vb), expected) << values << ": " << a << " " << b;
        // The record keeps six significant digits, so the distance read back may differ slightly,
        // while the trained one above has to match exactly.
        ASSERT_NEAR(read.distance(va, vb), expected, 1e-5) << values << ": " << a << " " << b;
      }
  }
}

TEST_F(TwoValues, CloneAndClear) {
  auto d = trained(2);
  auto copy = d.clone();
  d.clear();
  EXPECT_TRUE(d.isEmpty());
  // The copy holds on to its table after the source is cleared.
  EXPECT_DOUBLE_EQ(copy->distance(x, y), 0.25);
  EXPECT_EQ(copy->kind(), vekDistance::MVDMCentre);
  // An empty distance has no table to store, so writing it is an error and not an empty record.
  EXPECT_THROW(d.write(std::cout), std::runtime_error);
}

TEST(MVDMDistance, Reports) {
  vekMVDMDistance d;
  std::ostringstream out;
  d.printTable(out);
  EXPECT_EQ(out.str(), "");
  d.printReport(out);
  // Without a table the report is just its heading, and printTable adds nothing.
  EXPECT_EQ(out.str(), "#MVDM distance: the VDM table\n");
}

TEST_F(TwoValues, FactoryListCreatorAndRecords) {
  const auto& factory = MVDMUiliities::Factory::instance();
  EXPECT_EQ(factory.getShortName(), "ODDVDM");
  EXPECT_EQ(factory.getLongName(), "MVDM Distance");
  EXPECT_EQ(factory.getParent(), &vekDDistance::Factory::instance());

  auto list = factory.createDefaultParams();
  auto& params = dynamic_cast<FactoryParams::MVDMList&>(*list);
  EXPECT_EQ(params.q.getName(), "q ( MVDM power )");
  EXPECT_EQ(params.q.getDescription(), "Power of the MVDMDistance");
  EXPECT_EQ(params.q.getValue(), 1.0);
  EXPECT_EQ(params.q.getMin(), 1.0);
  EXPECT_EQ(params.q.getMax(), std::numeric_limits<double>::max());
  // The power must be set before the creator is made from the list, as the creator is then
  // expected to report 2.
  params.q.set(2);
  auto creator = creatorAs<MVDMUiliities::Creator>(factory.createCreator(params));
  EXPECT_EQ(creator->getQ(), 2);
  EXPECT_DOUBLE_EQ(creator->createTrained(0, data)->distance(x, y), 0.25);
  EXPECT_TRUE(creator->accepts(*data.getFeatures().getFeature(0)));

  std::ostringstream out;
  factory.writeCreator(out, *creator);
  EXPECT_EQ(out.str(), "2\n");
  std::istringstream in("1.5");
  EXPECT_EQ(dynamic_cast<MVDMUiliities::Creator&>(*factory.readCreator(in)).getQ(), 1.5);

  auto trainedDistance = creator->createTrained(0, data);
  std::stringstream object;
  factory.writeObject(object, *trainedDistance);
  // The empty distance gets its table from the record alone, and 0.25 shows that the table was
  // built with power 2.
  auto empty = creator->createEmpty();
  factory.readObject(object, *empty);
  EXPECT_DOUBLE_EQ(empty->distance(x, y), 0.25);
}

}  // namespace
