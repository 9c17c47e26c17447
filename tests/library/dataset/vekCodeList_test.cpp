/*
 * Checks that a vekCodeList look-up by text gives the first position holding that text, or -1, and
 * stays right after appends, renames, erasures, clearing and copying.
 */
#include "dataset/vekCodeList.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(vekCodeList, FindsTheFirstEqualCode) {
  vekCodeList codes{"b", "a"};
  EXPECT_EQ(codes.size(), 2u);
  EXPECT_EQ(codes.find("a"), 1);
  EXPECT_EQ(codes.find("A"), -1);  // case-sensitive
  EXPECT_EQ(codes.push_back("b"), 2);
  EXPECT_EQ(codes.find("b"), 0);
  EXPECT_EQ(codes[2], "b");
}

TEST(vekCodeList, RenameAndEraseKeepTheLookUpInStep) {
  vekCodeList codes(std::vector<std::string>{"x", "y", "z"});
  codes.rename(0, "w");
  EXPECT_EQ(codes.find("x"), -1);
  EXPECT_EQ(codes.find("w"), 0);
  codes.erase(1);
  EXPECT_EQ(codes.texts(), (std::vector<std::string>{"w", "z"}));
  EXPECT_EQ(codes.find("z"), 1);
  EXPECT_EQ(codes.find("y"), -1);
  codes.clear();
  EXPECT_TRUE(codes.empty());
  EXPECT_EQ(codes.find("w"), -1);
}

TEST(vekCodeList, ManyCodesWithRepeatsAreFoundAtTheirFirstPosition) {
  vekCodeList codes;
  // The texts repeat every 1000 pushes, so code_5 sits at 5, 1005 and 2005 and must be found at 5.
  for (int i = 0; i < 3000; ++i) codes.push_back("code_" + std::to_string(i % 1000));
  for (int i = 0; i < 1000; ++i) ASSERT_EQ(codes.find("code_" + std::to_string(i)), i) << i;
  EXPECT_EQ(codes.find("code_1000"), -1);
  EXPECT_EQ(codes.find(""), -1);
  // Erasing shifts later positions down by one: the next code_0 moves from 1000 to 999, and code_1
  // from 1 to 0.
  codes.erase(0);
  EXPECT_EQ(codes.find("code_0"), 999);
  EXPECT_EQ(codes.find("code_1"), 0);
  EXPECT_EQ(vekCodeList().find("a"), -1);
}

TEST(vekCodeList, CopiesAreIndependent) {
  vekCodeList codes{"a"};
  vekCodeList copy = codes;
  copy.push_back("b");
  EXPECT_EQ(codes.find("b"), -1);
  EXPECT_EQ(copy.find("b"), 1);
}

}  // namespace
