// The dataset's own text record (vekDataSet::write / vekDataSet::read).
#include <gtest/gtest.h>

#include <sstream>
#include <stdexcept>

#include "dataset/vekDataSet.h"

namespace {

const double missing = getMissingValue();

// Features: x (continuous), colour (nominal), class (nominal, the class).
class DataSetRecord : public ::testing::Test {
 protected:
  void SetUp() override { makeSchema(data); }

  // Static and given its target, so that a second dataset can get the same schema for reading
  // back. The code order fixes the numbers used below: red 0, blue 1, yes 0, no 1. The class index
  // is set last, once feature 2 exists.
  static void makeSchema(vekDataSet& d) {
    d.addFeature("x", vekFeatureAttr::Continuous, 1.0);
    d.addFeature("colour", vekFeatureAttr::Nominal, 1.0, std::make_unique<vekCodeList>(vekCodeList{"red", "blue"}));
    d.addFeature("class", vekFeatureAttr::Nominal, 1.0, std::make_unique<vekCodeList>(vekCodeList{"yes", "no"}));
    d.setClassIndex(2);
  }
  void add(double x, double colour, double label, double weight) {
    vekSample s(3);
    s[0] = x;
    s[1] = colour;
    // s[2] is not set here: the label passed to addItem is what the record later shows in the
    // class column.
    data.addItem(s, label, weight);
  }
  // Reads a record into a dataset of the same schema; the error text, or "" on success.
  std::string readInto(vekDataSet& target, const std::string& text) {
    std::istringstream in(text);
    try {
      // Only runtime_error becomes text; another exception type would fail the test.
      target.read(in);
    } catch (const std::runtime_error& e) {
      return e.what();
    }
    return "";
  }
  std::string readBack(const std::string& text) {
    vekDataSet fresh;
    makeSchema(fresh);
    return readInto(fresh, text);
  }

  vekDataSet data;
};

TEST_F(DataSetRecord, WritesStateCalibratedMarkValuesLabelsAndWeights) {
  data.setState(3);
  add(1.5, 0, 1, 1.0);
  add(missing, 1, 0, 0.25);
  std::ostringstream out;
  data.write(out);
  // The label appears twice, as the class value inside the vector and again after its closing
  // bracket, followed by the weight. A missing value is written as a question mark.
  EXPECT_EQ(out.str(),
            "#state\n3\n\ncalibrated\n\n#items, labels and weights\n<\n"
            " < 1.5\tred\tno\t> no 1\n"
            " < ?\tblue\tyes\t> yes 0.25\n"
            ">\n");
}

TEST_F(DataSetRecord, AnUncalibratedRecordHasNoMarkAndNoLabels) {
  // Without a class, the two-argument addItem is used and only the weight follows the vector;
  // column 2 is still written as an ordinary value.
  data.setNoClass();
  vekSample s(3);
  s[0] = 2;
  s[1] = 1;
  s[2] = 0;
  data.addItem(s, 1.0);
  std::ostringstream out;
  data.write(out);
  EXPECT_EQ(out.str(), "#state\n0\n\n#items, labels and weights\n<\n < 2\tblue\tyes\t> 1\n>\n");
}

TEST_F(DataSetRecord, ReadsBackWhatItWrote) {
  data.setState(7);
  add(1.5, 0, 1, 1.0);
  add(missing, 1, 0, 0.25);
  std::ostringstream out;
  data.write(out);

  vekDataSet back;
  makeSchema(back);
  back.getFeatures().getFeature(1)->dropCodes();  // a missing code list is made afresh
  ASSERT_EQ(readInto(back, out.str()), "");
  EXPECT_EQ(back.getState(), 7);
  ASSERT_EQ(back.getItemCount(), 2u);
  EXPECT_EQ(back.getItem(0).sample[0], 1.5);
  EXPECT_EQ(back.getItem(0).sample[2], 1);
  EXPECT_TRUE(vekValue::isMissing(back.getItem(1).sample[0]));
  EXPECT_EQ(back.getItem(1).sample[1], 1);  // codes in the order first met
  // Red is met before blue, so the fresh list gives both their old numbers.
  EXPECT_EQ(back.getFeatures().getFeature(1)->getCodes()->texts(), (std::vector<std::string>{"red", "blue"}));
  EXPECT_EQ(back.getItem(1).weight, 0.25);
  EXPECT_TRUE(back.isClassIndexValid());
  EXPECT_EQ(back.getLabelCount(), 2);
}

TEST_F(DataSetRecord, TheCalibratedMarkIsOptionalAndAnyCase) {
  // The record is read as words split by white space, so one line will do. The last case shows
  // that # lines are skipped and that an empty block is valid.
  EXPECT_EQ(readBack("5\nCaLiBrAtEd\n< < 1 red yes > no 1 >"), "");
  EXPECT_EQ(readBack("5\n< < 1 red yes > no 1 >"), "");
  EXPECT_EQ(readBack("#comment\n5\n# another\n<\n>"), "");
}

TEST_F(DataSetRecord, TheLabelOverridesTheClassValueOfTheVector) {
  // The vector says yes (0) and the label says no (1).
  std::istringstream in("0 < < 1 red yes > no 0.5 >");
  data.read(in);
  EXPECT_EQ(data.getItem(0).sample[2], 1);  // "no"
}

TEST_F(DataSetRecord, EveryReadErrorNamesItsCause) {
  const std::string tail = "\nError reading the data set";
  struct Case {
    const char* text;
    std::string message;
  };
  // The cases follow the reading order: state, mark, opening bracket, vector, label, weight. Items
  // and positions are counted from 0, so 2x in the second vector is item 1, position 2.
  const Case cases[] = {
      {"#state\nx\n", "Error reading the data set's state"},
      {"", "Error reading the data set's state"},
      {"0\n", "End of file reached. A possibly recoverable formatting or conversion error. "
              "Error checking if the data set is calibrated or not"},
      {"0\ncalibrated\n", "Error reading the data set items"},
      {"0 [ ]", "Error reading the data set items"},
      {"0 < < 1 red > no 1 >", "Error reading the item 0"},
      {"0 < < 1 red yes no 1 >", "Error reading the item 0"},
      {"0 < < 1 red yes > no 1 < 1 red", "Error reading the item 1"},
      {"0 < < 1 red yes > no 1", "Error reading the item 1"},
      {"0 < < abc red yes > no 1 >",
       "Error reading the item 0  - wrong digital value: abc  at position 0 found"},
      {"0 < < 1 red 0 > 0 1 < 1 red 2x > 0 1 >",
       "Error reading the item 1  - wrong digital value: 2x  at position 2 found"},
      {"0 < < 1 red yes >", "Error reading the label 0"},
      {"0 < < 1 red yes > no x >", "Error reading the weight 0"},
      {"0 < < 1 red yes > no >", "Error reading the weight 0"},
  };
  // The class feature is continuous here so that a label text can fail to parse.
  for (const auto& c : cases) {
    vekDataSet target;
    target.addFeature("x", vekFeatureAttr::Continuous, 1.0);
    // No code lists are given, so the nominal texts read become new codes.
    target.addFeature("colour", vekFeatureAttr::Nominal, 1.0);
    target.addFeature("class", c.message.find("position 2") != std::string::npos ? vekFeatureAttr::Continuous
                                                                                 : vekFeatureAttr::Nominal,
                      1.0);
    target.setClassIndex(2);
    EXPECT_EQ(readInto(target, c.text), c.message + tail) << c.text;
    // Leaves open whether an item read before the error is kept.
    EXPECT_EQ(target.getItemCount() <= 1, true);
  }
}

TEST_F(DataSetRecord, ALabelThatDoesNotParseFails) {
  vekDataSet target;
  target.addFeature("x", vekFeatureAttr::Continuous, 1.0);
  // The class is the continuous feature itself, so abc must parse as a number; a nominal class
  // would take it as a code.
  target.setClassIndex(0);
  EXPECT_EQ(readInto(target, "0 < < 1 > abc 1 >"), "Error reading the label 0\nError reading the data set");
}

TEST_F(DataSetRecord, TheWriterRefusesCodesThatCannotBeReadBack) {
  // White space would split a code into two words, an empty one would leave no word, and a leading
  // > would look like the end of the vector.
  for (const char* code : {"two words", "tab\there", "", ">x"}) {
    vekDataSet d;
    d.addFeature("c", vekFeatureAttr::Nominal, 1.0, std::make_unique<vekCodeList>(vekCodeList{code}));
    vekSample s(1);
    s[0] = 0;
    d.addItem(s, 1.0);
    std::ostringstream out;
    try {
      d.write(out);
      // Reached only if write did not throw; the loop then goes on to the remaining codes.
      ADD_FAILURE() << code;
    } catch (const std::runtime_error& e) {
      EXPECT_NE(std::string(e.what()).find("cannot be stored in the data set record"), std::string::npos);
      EXPECT_NE(std::string(e.what()).find("feature c"), std::string::npos);
    }
  }
}

}  // namespace
