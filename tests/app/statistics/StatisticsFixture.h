#pragma once
#include "library/support/vekTestData.h"

// Six examples worked through by hand: x continuous, colour nominal, the class kind.
//   x  colour  kind
//   1  red     a
//   3  green   a
//   ?  red     a
//   4  blue    b
//   6  ?       b
//   2  green   b
inline std::unique_ptr<vekDataSet> handDataSet(bool withClass = true) {
  const double m = vekTest::missing();
  return vekTest::makeDataSet(
      {vekTest::continuous("x"), vekTest::nominal("colour", {"red", "green", "blue"}), vekTest::nominal("kind", {"a", "b"})},
      {{1, 0, 0}, {3, 1, 0}, {m, 0, 0}, {4, 2, 1}, {6, m, 1}, {2, 1, 1}}, withClass ? 2 : -1);
}
