/*
 * Checks the two overlay distances, which give 0 for equal codes, 1 for different ones and a fixed
 * value when either side is missing. They learn nothing and have no parameters, so their factories
 * write empty records and an object made by createEmpty() is ready to use.
 */
#include "distance/vekOverlayDistance.h"

#include <gtest/gtest.h>

#include <sstream>

#include "library/distance/DistanceTestData.h"

namespace {

using testdata::missing;

// A missing value costs 0.5 under ODD1 and 1 under ODD2. Two missing values do not count as equal:
// they cost the same as one.
TEST(OverlayDistance, EqualOrNotAndTheMissingValue) {
  vekOverlayDistance1 pessimistic;
  vekOverlayDistance2 optimistic;
  struct Case {
    double a, b, one, two;
  } cases[] = {{1, 1, 0, 0}, {0, 2, 1, 1}, {missing, 1, 0.5, 1}, {2, missing, 0.5, 1}, {missing, missing, 0.5, 1}};
  for (const Case& c : cases) {
    EXPECT_EQ(pessimistic.distance(c.a, c.b), c.one) << c.a << " " << c.b;
    EXPECT_EQ(optimistic.distance(c.a, c.b), c.two) << c.a << " " << c.b;
  }
  EXPECT_EQ(pessimistic.kind(), vekDistance::ObservedCentre);
}

TEST(OverlayDistanceFactory, NamesCreatorsAndEmptyRecords) {
  const auto& odd1 = DistanceUtils::OverlayFactoryOf<vekOverlayDistance1>::instance();
  const auto& odd2 = DistanceUtils::OverlayFactoryOf<vekOverlayDistance2>::instance();
  EXPECT_EQ(odd1.getShortName(), "ODD1");
  EXPECT_EQ(odd1.getLongName(), "Overlay Distance, Pesimistic");
  EXPECT_EQ(odd2.getShortName(), "ODD2");
  EXPECT_EQ(odd2.getLongName(), "Overlay Distance, Optimistic");
  EXPECT_EQ(odd1.getParent(), &vekDDistance::Factory::instance());
  EXPECT_EQ(odd1.createDefaultParams()->getCount(), 0);

  auto creator = creatorAs<vekDistance::Creator>(odd2.createCreator(*odd2.createDefaultParams()));
  std::ostringstream out;
  odd2.writeCreator(out, *creator);
  auto distance = creator->createEmpty();
  odd2.writeObject(out, *distance);
  EXPECT_EQ(out.str(), "");
  EXPECT_EQ(&distance->getFactory(), &odd2);
  EXPECT_EQ(distance->distance(missing, 0), 1);

  // Reading an empty record must leave the stream untouched, or the next field of a surrounding
  // record would be lost.
  std::istringstream in("next");
  EXPECT_EQ(&odd1.readCreator(in)->getFactory(), &odd1);
  std::string rest;
  in >> rest;
  EXPECT_EQ(rest, "next");

  vekDataSet data;
  testdata::nominal(data, "n", {"a"});
  testdata::continuous(data, "x");
  EXPECT_TRUE(creator->accepts(*data.getFeatures().getFeature(0)));
  EXPECT_FALSE(creator->accepts(*data.getFeatures().getFeature(1)));
}

}  // namespace
