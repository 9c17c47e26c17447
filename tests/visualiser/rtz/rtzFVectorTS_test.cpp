/*
 * Loads training sets from NAME and DATA pairs written to a temporary folder and checks features,
 * value codes, class labels and error texts. The class is split off from the other values: an item
 * holds the features alone, and the class is read through its label or as the last feature.
 * Nominal values are stored as indices into a list of codes, filled from the schema first and then
 * from the data. A set can also be written as text and read back, and the scaled variant maps
 * continuous values to 0 to 1 and remembers their range.
 */
#include "visualiser/rtz/rtzFVectorTS.h"

#include <gtest/gtest.h>

#include <sstream>

#include "visualiser/support/FailureText.h"
#include "visualiser/support/KnowledgeBase.h"
#include "visualiser/rtz/rtzFNVectorTS.h"

using visualiserTest::failureOf;
using visualiserTest::writeKnowledgeBase;

namespace {
// Precedes the faults found inside the two files; a file that cannot be opened is reported without
// it.
const std::string knowledgeBaseError = "Error reading the knowledge base:\n";
}

TEST(rtzFVectorTS, TheClassMovesLastAndValuesIndexTheirLists) {
  TempFolder folder;
  // The first data line ends in a comma, which must not count as a fourth value. The question mark
  // stands for an unknown value.
  const std::string base = writeKnowledgeBase(
      folder, "#attributes\na continuous\nc nominal\nb continuous\n#class\nc\n", "1.5,x,2,\n?,y,3\n3,x,?\n");
  const rtzFVectorTS set(base);
  EXPECT_EQ(set.getName(), base);
  EXPECT_EQ(set.getState() & rtzVectorTS::knowledgeBaseLoaded, rtzVectorTS::knowledgeBaseLoaded);
  ASSERT_EQ(set.getFeatureCount(), 3u);
  EXPECT_EQ(set.getFeatureName(0), "a");
  EXPECT_EQ(set.getFeatureName(1), "b");
  EXPECT_EQ(set.getFeatureName(2), "c");
  // This is the column the class had in the files, while getFeatureName numbers it 2, after the
  // others.
  EXPECT_EQ(set.getClassIndex(), 1);
  EXPECT_EQ(set.getItemSize(), 2u);
  // The columns are 1.5, x, 2; without the class x the item is {1.5, 2}, and x becomes label 0 as
  // the first class met.
  EXPECT_EQ(set.getItem(0), (rtzItem{1.5, 2}));
  EXPECT_EQ(set.getLabel(0), 0u);
  EXPECT_EQ(set.getLabel(1), 1u);
  EXPECT_EQ(set.getCodeCount(2), 2u);
  EXPECT_EQ(set.getCode(2, 0), "x");
  EXPECT_EQ(set.getLabelName(1), "y");
  EXPECT_EQ(set.getLabelName(rtzUnknownLabel), "?");
  EXPECT_EQ(set.getValueName(0, set.getItem(1)[0]), "?");
  EXPECT_EQ(set.getValueName(1, 2.5), "2.5");
  EXPECT_EQ(set.getCode(0, 0), "");
  // Value names cover the item's positions 0 and 1 only; a class name comes from getLabelName.
  EXPECT_EQ(failureOf([&] { set.getValueName(2, 0); }), "Out of range. No feature at position 2");
}

TEST(rtzFVectorTS, FindCodeLooksAValueNameUpWithoutAddingIt) {
  TempFolder folder;
  const rtzFVectorTS set(writeKnowledgeBase(folder, "#attributes\na nominal\nc nominal\n#class\nc\n", "p,x\nq,y\n"));
  EXPECT_EQ(set.findCode(0, "q"), std::optional<std::size_t>(1));
  EXPECT_EQ(set.findCode(1, "y"), std::optional<std::size_t>(1));  // the class
  EXPECT_EQ(set.findCode(0, "r"), std::nullopt);
  // The failed search for "r" must leave the list as it was: p and q.
  EXPECT_EQ(set.getCodeCount(0), 2u);
}

TEST(rtzFVectorTS, ReadsTheWorkbenchsPairShowingEveryFeatureAtWeightOne) {
  TempFolder folder;
  // The hidden flag, the weight 0.5, the code block of an undeclared feature and the #orderings
  // section must all be accepted without effect on the loaded set.
  const std::string base = writeKnowledgeBase(folder,
                                              "#attributes\n"
                                              "a\tcontinuous\thidden\t0.5\n"
                                              "colour\tnominal\tvisible\t1\n"
                                              "#codes colour\nred,dark\nblue\n#End of codes\n"
                                              "#codes nobody\nx\n#End of codes\n"
                                              "k\tnominal\tvisible\t1\n"
                                              "#class\nk\n#orderings\n0\t1\t\n",
                                              "1,blue,yes,\n2,red\\,dark,no,\n");
  const rtzFVectorTS set(base);
  EXPECT_EQ(set.getFeatureWeight(0), 1.0);
  EXPECT_EQ(set.getFeatureType(0), rtzVectorTS::continuousType);
  // The code line is one value; the examples write it escaped.
  EXPECT_EQ(set.getCodeCount(1), 2u);
  EXPECT_EQ(set.getCode(1, 0), "red,dark");
  // Codes follow the order of the code block, not of the data: blue is met first in the examples
  // but is code 1.
  EXPECT_EQ(set.getItem(1)[1], 0.0);
  EXPECT_EQ(set.getItem(0)[1], 1.0);
}

TEST(rtzFVectorTS, ACodeBlockAppliesOnlyToTheFirstFeatureItsLineNamesWhole) {
  TempFolder folder;
  // "red wine" is written unescaped on its codes line: its first word names another feature.
  const std::string base = writeKnowledgeBase(folder,
                                              "#attributes\nred nominal\nred\\ wine nominal\nred nominal\nk nominal\n"
                                              "#codes red wine\nrose\n#End of codes\n#codes red\npink\n#End of codes\n"
                                              "#class\nk\n",
                                              "a,b,c,yes\n");
  const rtzFVectorTS set(base);
  // "pink" comes from the block and "a" from the data line.
  EXPECT_EQ(set.getCodeCount(0), 2u);
  EXPECT_EQ(set.getCode(0, 0), "pink");
  EXPECT_EQ(set.getCodeCount(1), 1u);
  // "rose" reaches neither feature: the unescaped name on its line does not match "red wine", and
  // it is not given to "red" either.
  EXPECT_EQ(set.getCode(1, 0), "b");
  // The second feature named red gets no block and holds just "c" from the data.
  EXPECT_EQ(set.getCodeCount(2), 1u);
}

TEST(rtzFVectorTS, FailuresNameTheProblemAndLeaveNoSet) {
  struct Case {
    std::string schema, examples, message;
  };
  const std::string schema = "#attributes\na continuous\nb nominal\nc nominal\n#class\nc\n";
  // Positions in the messages count data columns from 0, so "1,2" under three attributes lacks
  // position 2. Schema faults need no examples, because they are found before the data is read.
  const Case cases[] = {
      {"#attribute\n", "", "no #attributes statement found"},
      {"#attributes\na\n", "", "no attribute type found"},
      {"#attributes\na nominal\n#codes a\nx\n", "", "no attribute type found"},
      {"#attributes\n#codes\n", "", "no attribute name found"},
      {"#attributes\na nominal\n#class\n", "", "no class name found"},
      {"#attributes\na nominal\n#class\nz\n", "", "no real feature under the #class statement found"},
      {"#attributes\na nominal\n#noclass\n", "", "no attribute type found"},
      {"#attributes\na continuous\n#codes a\n1x\n#End\n", "", "wrong value: 1x"},
      {schema, "1,2\n", "no value at position 2 found"},
      {schema, "1.5x,u,v\n", "wrong value: 1.5x  at position 0 found"},
      // A continuous class takes whole class numbers below a bound that keeps the models'
      // per-class tables small.
      {"#attributes\na continuous\nk continuous\n#class\nk\n", "1,-1\n", "wrong value: -1  at position 1 found"},
      {"#attributes\na continuous\nk continuous\n#class\nk\n", "1,65536\n",
       "wrong value: 65536  at position 1 found"},
      {"#attributes\na continuous\nk continuous\n#class\nk\n", "1,2000000000\n",
       "wrong value: 2000000000  at position 1 found"},
      {"#attributes\na continuous\nb continuous\n", "1,2\n",
       "Out of range. No feature at position 1  at position 1 found"},
  };
  for (const Case& c : cases) {
    TempFolder folder;
    const std::string base = writeKnowledgeBase(folder, c.schema, c.examples);
    // The constructor itself has to throw, so no half-loaded set is left. The schema is printed to
    // tell which case failed.
    EXPECT_EQ(failureOf([&] { rtzFVectorTS set(base); }), knowledgeBaseError + c.message) << c.schema;
  }
  TempFolder empty;
  EXPECT_EQ(failureOf([&] { rtzFVectorTS set(empty.file("none")); }), "Error opening the NAME-file");
  // The schema is valid, so the NAME file passes and the failure comes from the absent DATA file.
  empty.write("half.NAME", schema);
  EXPECT_EQ(failureOf([&] { rtzFVectorTS set(empty.file("half")); }), "Error opening the DATA-file");
}

TEST(rtzFVectorTS, NamedTextFormReadsBackTheSameValueTexts) {
  TempFolder folder;
  const std::string base =
      writeKnowledgeBase(folder, "#attributes\na continuous\nb nominal\nc nominal\n#class\nc\n", "1.5,u,no\n?,v,yes\n");
  const rtzFVectorTS set(base);
  std::ostringstream out;
  set.write(out);
  EXPECT_EQ(out.str().substr(0, 6), "#name\n");

  rtzFVectorTS back;
  std::istringstream in(out.str());
  back.read(in);
  EXPECT_EQ(back.getName(), base);
  ASSERT_EQ(back.getItemCount(), 2u);
  // Texts are compared instead of stored numbers, as the names are what must survive, whatever
  // index they get. The class is not part of the item and is checked through its label.
  for (std::size_t n = 0; n < 2; ++n) {
    for (std::size_t p = 0; p < 2; ++p)
      EXPECT_EQ(back.getValueName(p, back.getItem(n)[p]), set.getValueName(p, set.getItem(n)[p]));
    EXPECT_EQ(back.getLabelName(back.getLabel(n)), set.getLabelName(set.getLabel(n)));
  }

  std::string broken = out.str();
  broken.replace(broken.find("1.5"), 3, "1.5x");
  std::istringstream bad(broken);
  // The set already holds data from the first read. The message runs from the inner cause to the
  // outer one, with the item before the whole training set.
  EXPECT_EQ(failureOf([&] { back.read(bad); }),
            "Error reading the item 0  - wrong value: 1.5x  at position 0 found\nError reading the training set");
}

TEST(rtzFNVectorTS, ContinuousFeaturesAreScaledAndTheirRangeKept) {
  TempFolder folder;
  const std::string base = writeKnowledgeBase(folder, "#attributes\nx continuous\nlost continuous\nk nominal\n#class\nk\n",
                                              "2,?,a\n4,?,b\n6,?,a\n?,?,b\n");
  const rtzFNVectorTS set(base);
  EXPECT_EQ(set.getMin(0), 2.0);
  EXPECT_EQ(set.getMax(0), 6.0);
  EXPECT_EQ(set.getItem(0)[0], 0.0);
  // (4 - 2) / (6 - 2) = 0.5; the unknown x of the last line takes no part in the range and stays
  // unknown.
  EXPECT_EQ(set.getItem(1)[0], 0.5);
  EXPECT_EQ(set.getItem(2)[0], 1.0);
  EXPECT_TRUE(rtzIsUnknownValue(set.getItem(3)[0]));
  // A feature without a known value has no range, so both ends are set to 0.5.
  EXPECT_EQ(set.getMin(1), 0.5);
  EXPECT_EQ(set.getMax(1), 0.5);
  // The class has no range either: getMin answers -1 for it, whereas calcMin, which goes through
  // the items, refuses its position.
  EXPECT_EQ(set.getMin(2), -1.0);
  EXPECT_EQ(failureOf([&] { set.calcMin(2); }), "Out of range. No feature at position 2");
}
