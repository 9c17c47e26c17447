/*
 * Checks the pair of text files that stores a dataset: the schema in the NAME-file and the
 * examples in the DATA-file. The first tests work on streams through readNames, writeNames,
 * readData and writeData, the FileDSIOPair tests on real files in a temporary folder, where failed
 * saves must keep the old pair and failed reads must leave an empty dataset. The schema has to be
 * read first, because the values of an example are parsed by the types and codes of its features.
 * The last tests compare the handling of long texts with that of one line after another.
 */
#include "dataset/vekFileDSIO.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <filesystem>
#include <cstring>
#include <locale>
#include <random>
#include <sstream>
#include <stdexcept>

#include "dataset/vekLineReader.h"
#include "support/CommaLocale.h"
#include "support/FileSizeLimit.h"
#include "support/TempFolder.h"
#include "support/Unprivileged.h"

namespace {
namespace fs = std::filesystem;

const double missing = getMissingValue();

// Copies the values so that a whole example can be compared with ==. It does not suit an example
// with missing values, as NaN does not equal itself.
std::vector<double> row(const vekDataSet& data, std::size_t i) {
  const vekSample& s = data.getItem(i).sample;
  return std::vector<double>(s.data(), s.data() + s.size());
}

// The error text of what an action throws, or "" when it throws nothing.
template <class Action>
std::string errorOf(Action&& action) {
  // Catches std::runtime_error alone; an exception of another type passes through and fails the
  // test.
  try {
    action();
  } catch (const std::runtime_error& e) {
    return e.what();
  }
  return "";
}

// A schema text read into a fresh dataset; the error text, or "" when it read.
std::string readNamesError(const std::string& text, vekDataSet& data) {
  std::istringstream in(text);
  // The base path is empty because the text comes from the stream and no file is opened.
  return errorOf([&] { vekFileDSIO(data, "").readNames(in); });
}

std::string readNamesError(const std::string& text) {
  vekDataSet data;
  return readNamesError(text, data);
}

// The dataset of the worked examples: a visible continuous "sepal length" with two
// decimals, a hidden nominal "colour" of weight 0.5, a continuous "x" and the class "kind".
vekDataSet sampleDataset() {
  vekDataSet data;
  data.addFeature("sepal length", vekFeatureAttr::Continuous, 1.0)->setDecimals(2);
  data.addFeature("colour", vekFeatureAttr::Nominal, 0.5, std::make_unique<vekCodeList>(vekCodeList{"red", "dark blue"}));
  data.addFeature("x", vekFeatureAttr::Continuous, 0.25);
  data.addFeature("kind", vekFeatureAttr::Nominal, 1.0, std::make_unique<vekCodeList>(vekCodeList{"a,b", "c"}));
  data.getFeatures().hideFeature(1);
  data.setClassIndex(3);
  // Moves "x" in front of "sepal length". The order differs from the feature numbers this way, so
  // a written or read order cannot be right by chance.
  data.getFeatures().getOrder().placeAt(2, 0);
  // 3.14159265 has more digits than are written and 1e-7 needs an exponent; each of the first
  // three columns also has a missing value.
  const std::vector<std::vector<double>> rows{{5.1, 0, 3.14159265, 0}, {missing, 1, 1e-7, 1}, {4.25, missing, missing, 0}};
  for (const auto& r : rows) {
    vekSample s(4);
    for (std::size_t i = 0; i < 4; ++i) s[i] = r[i];
    // The weight of 0.5 has no place in the files, so a dataset read back has examples of weight
    // 1.
    data.addItem(s, r[3], 0.5);
  }
  return data;
}

// A blank inside a feature name is escaped, while a code stands on a line of its own and needs no
// escape. The class is written as hidden although just "colour" was hidden by hand, and neither of
// them appears in the orderings.
const char* const sampleNames =
    "#attributes\n"
    "sepal\\ length\tcontinuous\tvisible\t1\n"
    "colour\tnominal\thidden\t0.5\n"
    "#codes colour\nred\ndark blue\n#End of codes\n"
    "x\tcontinuous\tvisible\t0.25\n"
    "kind\tnominal\thidden\t1\n"
    "#codes kind\na,b\nc\n#End of codes\n"
    "#class\nkind\n"
    "#orderings\n2 \t0 \t\n";

// The first column keeps its two decimals (5.10), "x" has no decimals set and gets six significant
// digits. A blank or comma inside a code is escaped, as both also separate values.
const char* const sampleData =
    "5.10,red,3.14159,a\\,b,\n"
    "?,dark\\ blue,1e-07,c,\n"
    "4.25,?,?,a\\,b,\n";

TEST(vekFileDSIO, WritesTheSchemaText) {
  vekDataSet data = sampleDataset();
  std::ostringstream out;
  vekFileDSIO(data, "").writeNames(out);
  EXPECT_EQ(out.str(), sampleNames);
}

TEST(vekFileDSIO, WritesTheExamplesText) {
  vekDataSet data = sampleDataset();
  std::ostringstream out;
  const vekFileDSIO io(data, "");
  io.writeData(out);
  EXPECT_EQ(out.str(), sampleData);
  std::ostringstream one;
  io.writeExample(one, data.getItem(2));
  EXPECT_EQ(one.str(), "4.25,?,?,a\\,b,\n");
}

TEST(vekFileDSIO, WritesNoClassLineWithoutAClass) {
  vekDataSet data;
  data.addFeature("a", vekFeatureAttr::Continuous, 1.0);
  std::ostringstream out;
  vekFileDSIO(data, "").writeNames(out);
  EXPECT_EQ(out.str(), "#attributes\na\tcontinuous\tvisible\t1\n#noclass\n#orderings\n0 \t\n");
}

TEST(vekFileDSIO, ReadsTheSchemaText) {
  vekDataSet data;
  ASSERT_EQ(readNamesError(sampleNames, data), "");
  const vekFeatureAttrSet& schema = data.getFeatures();
  ASSERT_EQ(schema.getFeatureCount(), 4);
  EXPECT_EQ(schema.getFeature(0)->getName(), "sepal length");
  EXPECT_TRUE(schema.getFeature(1)->isHidden());
  EXPECT_EQ(schema.getFeature(1)->getWeight(), 0.5);
  EXPECT_EQ(schema.getFeature(1)->getCodes()->texts(), (std::vector<std::string>{"red", "dark blue"}));
  EXPECT_EQ(schema.getFeature(3)->getCodes()->texts(), (std::vector<std::string>{"a,b", "c"}));
  EXPECT_EQ(schema.getClassIndex(), 3);
  // The order holds the visible features alone: neither the hidden "colour" nor the class "kind"
  // is in it.
  EXPECT_EQ(schema.getOrder().indices(), (std::vector<vekFeatureIndex>{2, 0}));
}

TEST(vekFileDSIO, AShortFeatureLineGivesAVisibleFeatureOfWeightOne) {
  vekDataSet data;
  ASSERT_EQ(readNamesError("#attributes\na continuous\nb whatever\nc nominal visible 0.3\n", data), "");
  const vekFeatureAttrSet& schema = data.getFeatures();
  EXPECT_TRUE(schema.getFeature(0)->isContinuous());
  EXPECT_EQ(schema.getFeature(0)->getWeight(), 1.0);
  EXPECT_FALSE(schema.getFeature(0)->isHidden());
  EXPECT_TRUE(schema.getFeature(1)->isNominal());  // any type text but "continuous"
  // A nominal feature has a code list even without a #codes block, so that texts met in the
  // examples can be added to it.
  ASSERT_NE(schema.getFeature(1)->getCodes(), nullptr);
  EXPECT_EQ(schema.getFeature(2)->getWeight(), 0.3);
  EXPECT_FALSE(schema.hasClassFeature());
  EXPECT_EQ(schema.getOrder().indices(), (std::vector<vekFeatureIndex>{0, 1, 2}));
}

TEST(vekFileDSIO, EverySchemaErrorHasItsMessage) {
  // What may be left out differs by place. A feature line may end after its type, but once it says
  // visible or hidden a weight must follow. The #orderings section may be absent, but once its
  // heading is there a line must follow, though that line may be empty.
  struct Case {
    const char* text;
    const char* message;
  };
  const Case cases[] = {
      {"", "No #attributes statement found"},
      {"attributes\n", "No #attributes statement found"},
      {"#attributes\na continuous\n#codes b\n#End of codes\n", ".name file integrity error - feature cannot be found"},
      {"#attributes\na nominal\n#codes a\nx\n", "End of codifications section expected!"},
      {"#attributes\n,a continuous\n", "No feature name found"},
      {"#attributes\na\n", "No feature type found"},
      {"#attributes\na continuous hidden\n", "Weight expected"},
      {"#attributes\na continuous visible 1.5\n", "Weight must be in range [0, 1]"},
      {"#attributes\na continuous visible -0.1\n", "Weight must be in range [0, 1]"},
      {"#attributes\na continuous visible heavy\n", "Weight must be in range [0, 1]"},
      {"#attributes\na continuous\n#class\n", "No label name found"},
      {"#attributes\na continuous\n#class\n,\n", "No label name found"},
      {"#attributes\na continuous\n#class\nb\n", ".name file integrity error - feature cannot be found"},
      {"#attributes\na continuous\n#noclass\n#orderings\n", "couldn't locate the orderings"},
      {"#attributes\na continuous\n#noclass\n#orderings\n0 x\n", "Error reading the key"},
      {"#attributes\na continuous\n#noclass\n#orderings\n1\n", "Error reading the key"},
      {"#attributes\na continuous\n#noclass\n#orderings\n-1\n", "Error reading the key"},
      // The writer lists each feature once: a repeat marks a damaged file.
      {"#attributes\na continuous\nb continuous\n#noclass\n#orderings\n1 0 1\n", "Error reading the key"},
      {"#attributes\na continuous\nb continuous hidden 1\n#noclass\n#orderings\n1 1\n", "Error reading the key"},
  };
  for (const auto& c : cases) EXPECT_EQ(readNamesError(c.text), c.message) << c.text;
}

TEST(vekFileDSIO, OrderingsIgnoreHiddenAndClassFeaturesAndKeepTheRestAfterTheListed) {
  vekDataSet data;
  ASSERT_EQ(readNamesError("#attributes\n"
                           "a continuous\nb continuous hidden 1\nc continuous\nd continuous\ne continuous\n"
                           "#class\ne\n#orderings\n4 1 3\n",
                           data),
            "");
  // Of the listed 4 1 3, feature 4 is the class and 1 is hidden, so 3 alone counts. The visible
  // features not listed, 0 and 2, follow in the order of the schema.
  EXPECT_EQ(data.getFeatures().getOrder().indices(), (std::vector<vekFeatureIndex>{3, 0, 2}));
  EXPECT_TRUE(data.getFeatures().getFeature(1)->isHidden());
}

TEST(vekFileDSIO, ACodeBlockAndTheClassNameTheFirstFeatureOfTheirName) {
  vekDataSet data;
  ASSERT_EQ(readNamesError("#attributes\nx nominal\nx nominal\n#codes x\nred\n#End of codes\n#class\nx\n", data), "");
  // Names need not be unique in a schema. Both the block and the class line stop at feature 0, and
  // the second "x" keeps its empty list.
  EXPECT_EQ(data.getFeatures().getFeature(0)->getCodes()->texts(), (std::vector<std::string>{"red"}));
  EXPECT_TRUE(data.getFeatures().getFeature(1)->getCodes()->empty());
  EXPECT_EQ(data.getClassIndex(), 0);
}

TEST(vekFileDSIO, AnyOtherLineAfterTheClassEndsTheSchema) {
  vekDataSet data;
  EXPECT_EQ(readNamesError("#attributes\na continuous\nb continuous\n#noclass trailing\nsomething\n#orderings\n1\n",
                           data),
            "");
  // The line "something" stands where #orderings was expected, so reading stops without an error
  // and the later ordering, which would put feature 1 first, has no effect.
  EXPECT_EQ(data.getFeatures().getOrder().indices(), (std::vector<vekFeatureIndex>{0, 1}));
}

TEST(vekFileDSIO, CodeBlocksAddEachCodeOnceAndNeverAQuestionMark) {
  vekDataSet data;
  // "?" stands for a missing value in the examples, so as a code it could not be told apart. The
  // second "red" is dropped, as a repeated code would give one text two numbers.
  ASSERT_EQ(readNamesError("#attributes\ncolour nominal\n#codes colour\nred\n?\nred\n/ skipped\ngreen\n#End of codes\n",
                           data),
            "");
  EXPECT_EQ(data.getFeatures().getFeature(0)->getCodes()->texts(), (std::vector<std::string>{"red", "green"}));
}

class DataText : public ::testing::Test {
 protected:
  // Three continuous features x0..x2; the error text of reading the examples, or "".
  std::string read(const std::string& text, int nominalAt = -1) {
    // Adds three features at every call, so a test that reads more than once must clear the
    // dataset in between.
    for (int i = 0; i < 3; ++i)
      data.addFeature("x" + std::to_string(i), i == nominalAt ? vekFeatureAttr::Nominal : vekFeatureAttr::Continuous, 1);
    std::istringstream in(text);
    return errorOf([&] { vekFileDSIO(data, "").readData(in); });
  }
  vekDataSet data;
};

TEST_F(DataText, ExtraValuesAreIgnored) {
  ASSERT_EQ(read("1,2,3,4,\n"), "");
  EXPECT_EQ(row(data, 0), (std::vector<double>{1, 2, 3}));
  EXPECT_EQ(data.getItem(0).weight, 1.0);
}

TEST_F(DataText, AnEmptyFieldEndsTheValues) {
  // An empty field is not taken as a missing value, which has to be written as "?". Positions
  // count from 0.
  EXPECT_EQ(read("1,,3,\n"), "No value at position 1 was found");
}

// The two values fill positions 0 and 1, so the first one lacking is 2.
TEST_F(DataText, ATooShortLineNamesThePosition) { EXPECT_EQ(read("1 2\n"), "No value at position 2 was found"); }

TEST_F(DataText, AValueThatDoesNotParseNamesTheFeature) {
  EXPECT_EQ(read("1,abc,3\n"), "wrong digital value: abc  at position x1 was found");
}

TEST_F(DataText, NumbersReadExactlyAndAnythingAfterADigitMakesTheValueWrong) {
  struct Case {
    const char* field;
    double value;  // when the error is empty
    const char* error;
  };
  const Case cases[] = {
      {"0.1", 0.1, ""},
      {"-0", -0.0, ""},
      {"1.25e-3", 1.25e-3, ""},
      {"12345678901234567890123", 1.2345678901234568e22, ""},  // too long for the short form
      {"2.5e-310", 2.5e-310, ""},
      {"000000000000000000000.5", 0.5, ""},
      {"1.5x", 0, "wrong digital value: 1.5x  at position x1 was found"},
      {"1e", 0, "wrong digital value: 1e  at position x1 was found"},
      {"2\\,5", 0, "wrong digital value: 2,5  at position x1 was found"},
      {"1e400", 0, "wrong digital value: 1e400  at position x1 was found"},
  };
  // Digits followed by anything else are refused as a whole and not read up to the first odd
  // character. 1e400 is refused instead of becoming infinity, while 2.5e-310, below the normal
  // range of a double, is still read.
  for (const auto& c : cases) {
    // Removes the features of the last round too, so that read can add its three again and the bad
    // value is still at x1.
    data.clear();
    const std::string error = read(std::string("7,") + c.field + ",9,\n");
    EXPECT_EQ(error, c.error) << c.field;
    if (*c.error) continue;
    ASSERT_EQ(data.getItemCount(), 1u) << c.field;
    const double value = data.getItem(0).sample[1];
    // Needed beside the plain comparison because -0.0 == 0.0 holds.
    EXPECT_EQ(std::signbit(value), std::signbit(c.value)) << c.field;
    EXPECT_EQ(value, c.value) << c.field;
    // The value after the tested one shows that parsing went on at the right place.
    EXPECT_EQ(data.getItem(0).sample[2], 9) << c.field;
  }
}

TEST_F(DataText, AMessageQuotesAtMostEightyCharactersOfABadValue) {
  const std::string eighty(80, 'x');
  // The field is 1,000,080 characters long. The message keeps the first 80 and marks the cut with
  // "...", so a damaged file cannot produce a message of its own size.
  EXPECT_EQ(read("1," + eighty + std::string(1'000'000, 'y') + ",3\n"),
            "wrong digital value: " + eighty + "...  at position x1 was found");
}

TEST_F(DataText, SlashLinesAreSkippedHashLinesAreDataAndTheEndMarkStops) {
  ASSERT_EQ(read("/ a comment\n#x,1,2\n1 2 3\n#end of examples\n9,9,9\n", 0), "");
  ASSERT_EQ(data.getItemCount(), 2u);
  EXPECT_EQ(data.getFeatures().getFeature(0)->getCodes()->texts(), (std::vector<std::string>{"#x", "1"}));
}

TEST_F(DataText, TheLastLineNeedsNoLineEnd) {
  // Also shows that a CR before the line end is not part of the last value and that semicolons
  // separate values as commas do.
  ASSERT_EQ(read("1,2,3\r\n4;5;6"), "");
  EXPECT_EQ(row(data, 1), (std::vector<double>{4, 5, 6}));
}

TEST_F(DataText, ANominalTextMetFirstInTheExamplesBecomesACode) {
  ASSERT_EQ(read("1,b,3\n1,a,3\n1,b,3\n", 1), "");
  EXPECT_EQ(data.getFeatures().getFeature(1)->getCodes()->texts(), (std::vector<std::string>{"b", "a"}));
  // Codes are numbered in the order they are met, b = 0 and a = 1, and the third line finds the
  // existing b again. The schema written afterwards has to list them in the same order, or the
  // numbers would change their meaning.
  EXPECT_EQ(data.getItem(2).sample[1], 0);
  std::ostringstream names;
  vekFileDSIO(data, "").writeNames(names);
  EXPECT_NE(names.str().find("#codes x1\nb\na\n#End of codes\n"), std::string::npos);
}

TEST_F(DataText, ReadExampleValuesFillsASample) {
  // Reads no example; the call is made for the three features it adds.
  read("");
  vekSample s(3);
  vekFileDSIO(data, "").readExampleValues("7 ? 9", s);
  EXPECT_EQ(s[0], 7);
  EXPECT_TRUE(vekValue::isMissing(s[1]));
  vekFileDSIO(data, "").readExample("1,2,3");
  // readExampleValues filled the caller's sample without adding it, so the dataset holds just the
  // example added here.
  EXPECT_EQ(data.getItemCount(), 1u);
}

TEST_F(DataText, ACalibratedDatasetIndexesItsLabels) {
  data.addFeature("c", vekFeatureAttr::Nominal, 1);
  data.setClassIndex(0);
  std::istringstream in("a\nb\na\n");
  vekFileDSIO(data, "").readData(in);
  // The class feature starts without codes, and both labels come from the examples. They are
  // counted after the reading without a further call.
  EXPECT_EQ(data.getLabelCount(), 2);
}

class FileDSIOPair : public ::testing::Test {
 protected:
  // The path has no extension; read and write add those of the two partners themselves.
  std::string base(const std::string& name = "iris") const { return folder.file(name); }
  // Reads the pair at a base path; the error text, or "".
  std::string readPair(vekDataSet& data, const std::string& basePath) {
    try {
      vekFileDSIO(data, basePath).read();
    } catch (const std::runtime_error& e) {
      return e.what();
    }
    return "";
  }
  // The flag picks the extension case for partners that do not exist yet.
  std::string writePair(vekDataSet& data, const std::string& basePath, bool lower = false) {
    try {
      vekFileDSIO(data, basePath, lower).write();
    } catch (const std::runtime_error& e) {
      return e.what();
    }
    return "";
  }
  // Empty means without a schema too, and with the name back at its default, so no trace of the
  // old dataset or of a half-read one remains.
  void expectEmpty(const vekDataSet& data) {
    EXPECT_EQ(data.getFeatureCount(), 0);
    EXPECT_EQ(data.getItemCount(), 0u);
    EXPECT_EQ(data.getName(), "unknown");
  }

  TempFolder folder;
};

TEST_F(FileDSIOPair, APairWrittenAndReadBackIsTheSameDataset) {
  vekDataSet data = sampleDataset();
  ASSERT_EQ(writePair(data, base()), "");
  EXPECT_EQ(folder.listing(), "iris.DATA iris.NAME");
  EXPECT_EQ(folder.read("iris.NAME"), sampleNames);
  EXPECT_EQ(folder.read("iris.DATA"), sampleData);

  vekDataSet back;
  // Reading has to replace the schema, not extend it: with this feature kept there would be five.
  back.addFeature("leftover", vekFeatureAttr::Continuous, 1);
  ASSERT_EQ(readPair(back, base()), "");
  EXPECT_EQ(back.getName(), "IRIS");
  const vekFeatureAttrSet& a = data.getFeatures();
  const vekFeatureAttrSet& b = back.getFeatures();
  ASSERT_EQ(b.getFeatureCount(), 4);
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(b.getFeature(i)->getName(), a.getFeature(i)->getName());
    EXPECT_EQ(b.getFeature(i)->getType(), a.getFeature(i)->getType());
    EXPECT_EQ(b.getFeature(i)->isHidden(), a.getFeature(i)->isHidden());
    EXPECT_EQ(b.getFeature(i)->getWeight(), a.getFeature(i)->getWeight());
    EXPECT_EQ(b.getFeature(i)->getCodeCount(), a.getFeature(i)->getCodeCount());
  }
  EXPECT_EQ(b.getClassIndex(), 3);
  EXPECT_EQ(b.getOrder().indices(), a.getOrder().indices());
  ASSERT_EQ(back.getItemCount(), 3u);
  EXPECT_EQ(back.getItem(0).sample[0], 5.1);
  EXPECT_EQ(back.getItem(0).sample[2], 3.14159);  // six significant digits
  EXPECT_EQ(back.getItem(1).sample[1], 1);
  EXPECT_TRUE(vekValue::isMissing(back.getItem(1).sample[0]));
  EXPECT_EQ(back.getItem(2).sample[3], 0);
  EXPECT_EQ(back.getItem(0).weight, 1.0);  // weights are not stored
  EXPECT_FALSE(back.isClassIndexValid());
}

TEST_F(FileDSIOPair, MissingFilesFailAndLeaveTheDatasetEmpty) {
  vekDataSet data = sampleDataset();
  // The dataset was full before the call, so a failed open costs the caller the old contents as
  // well. With both files absent, the NAME-file is the one reported.
  EXPECT_EQ(readPair(data, base()), "Error opening the NAME-file");
  expectEmpty(data);

  folder.write("iris.NAME", sampleNames);
  vekDataSet other = sampleDataset();
  // The schema file is good here, yet its features must not stay behind when the examples cannot
  // be opened.
  EXPECT_EQ(readPair(other, base()), "Error opening the DATA-file");
  expectEmpty(other);
}

TEST_F(FileDSIOPair, AReadErrorIsWrappedAndLeavesTheDatasetEmpty) {
  folder.write("iris.NAME", "#attributes\na continuous\n");
  folder.write("iris.DATA", "1\nx\n");
  vekDataSet data;
  // The first line parsed well, but the example from it goes too. Errors in the contents get this
  // heading, unlike errors in opening, which stand alone.
  EXPECT_EQ(readPair(data, base()), "Error reading the files:\nwrong digital value: x  at position a was found");
  expectEmpty(data);

  folder.write("iris.NAME", "nothing\n");
  EXPECT_EQ(readPair(data, base()), "Error reading the files:\nNo #attributes statement found");
  expectEmpty(data);
}

TEST_F(FileDSIOPair, PartnerFilesAreFoundInAnyCaseTheExactNameFirst) {
  // Needs a file system that tells cases apart: further down, iris.data and iris.DATA exist side
  // by side.
  folder.write("iris.name", "#attributes\na continuous\n");
  folder.write("iris.data", "1\n2\n");
  vekDataSet data;
  ASSERT_EQ(readPair(data, base()), "");
  EXPECT_EQ(data.getItemCount(), 2u);
  EXPECT_EQ(data.getName(), "IRIS");

  folder.write("iris.DATA", "7\n");  // the exact name wins over the other case
  ASSERT_EQ(readPair(data, base()), "");
  EXPECT_EQ(data.getItemCount(), 1u);

  folder.write("Mixed.nAmE", "#attributes\na continuous\n");
  folder.write("Mixed.Data", "3\n");
  ASSERT_EQ(readPair(data, base("Mixed")), "");
  EXPECT_EQ(data.getName(), "MIXED");
  ASSERT_EQ(readPair(data, base("MIXED")), "");  // the whole name is matched in any case
  EXPECT_EQ(data.getName(), "MIXED");
  // Case is ignored, but the name has to match in full: "mix" does not find "Mixed".
  EXPECT_EQ(readPair(data, base("mix")), "Error opening the NAME-file");
}

TEST_F(FileDSIOPair, ANewPairTakesTheExtensionCaseTheUserTyped) {
  vekDataSet data = sampleDataset();
  ASSERT_EQ(writePair(data, base("lower"), true), "");
  ASSERT_EQ(writePair(data, base("upper"), false), "");
  EXPECT_EQ(folder.listing(), "lower.data lower.name upper.DATA upper.NAME");
}

TEST_F(FileDSIOPair, AnExistingPartnerOfAnyCaseIsOverwrittenInPlace) {
  folder.write("iris.Name", "old");
  folder.write("iris.data", "old");
  vekDataSet data = sampleDataset();
  ASSERT_EQ(writePair(data, base()), "");
  // The found files keep their own spelling. Writing iris.NAME beside iris.Name would leave two
  // schemas for one base path, and a later read would have to choose between them.
  EXPECT_EQ(folder.listing(), "iris.Name iris.data");
  EXPECT_EQ(folder.read("iris.Name"), sampleNames);
  EXPECT_EQ(folder.read("iris.data"), sampleData);
}

TEST_F(FileDSIOPair, AFullDiskFailsTheSaveAndLeavesTheOldPairWhole) {
  folder.write("iris.NAME", "old names");
  folder.write("iris.DATA", "old data");
  vekDataSet data = sampleDataset();
  // Each copy adds a line of 23 bytes, about 46,000 in all, while the schema text stays well below
  // 1024 bytes.
  for (int i = 0; i < 2000; ++i) data.addItem(data.getItem(0));  // examples text far over the limit
  {
    // The schema fits under this limit and the examples do not. The old NAME-file must survive all
    // the same, so no file may be replaced before both texts are complete; a new schema beside old
    // examples would misread them.
    const FileSizeLimit limit(1024);
    EXPECT_EQ(writePair(data, base()), "Error writing the DATA-file\n" + base() + ".DATA\nFile too large");
  }
  {
    // Now the schema itself is too long, so the save fails at its first file.
    const FileSizeLimit limit(16);
    EXPECT_EQ(writePair(data, base()), "Error writing the NAME-file\n" + base() + ".NAME\nFile too large");
  }
  EXPECT_EQ(folder.read("iris.NAME"), "old names");
  EXPECT_EQ(folder.read("iris.DATA"), "old data");
  // No temporary file may stay behind after either failure.
  EXPECT_EQ(folder.listing(), "iris.DATA iris.NAME");
}

TEST_F(FileDSIOPair, AFailedRenameLeavesTheOldPairWhole) {
  folder.write("iris.NAME", "old names");
  // A folder that is not empty stands where the DATA-file belongs, and a file cannot be renamed
  // over it. Both texts can be written in full, so the failure comes at the very last step.
  fs::create_directories(folder.path() / "iris.DATA" / "in the way");
  vekDataSet data = sampleDataset();
  EXPECT_EQ(writePair(data, base()), "Error writing the DATA-file\n" + base() + ".DATA\nIs a directory");
  EXPECT_EQ(folder.read("iris.NAME"), "old names");
  EXPECT_EQ(folder.listing(), "iris.DATA iris.NAME");
}

TEST_F(FileDSIOPair, OpenFailuresAreReported) {
  vekDataSet data = sampleDataset();
  // The message has three lines: what failed, the path with its extension, and the reason given by
  // the system.
  EXPECT_EQ(writePair(data, folder.file("no such folder/iris")),
            "Error opening the NAME-file\n" + folder.file("no such folder/iris.NAME") + "\nNo such file or directory");
  // A partner that links into a folder that does not exist cannot get a temporary sibling.
  fs::create_symlink("/nonexistent-folder/iris.DATA", folder.path() / "iris.DATA");
  EXPECT_EQ(writePair(data, base()), "Error opening the DATA-file\n" + base() + ".DATA\nNo such file or directory");
  // The listed entry is the link itself. No iris.NAME was left, although nothing stood in the way
  // of that half of the pair.
  EXPECT_EQ(folder.listing(), "iris.DATA");
}

TEST_F(FileDSIOPair, AReadOnlyFileOfThePairIsRefusedAndKept) {
  folder.write("iris.NAME", "old names");
  folder.write("iris.DATA", "old data");
  // The folder is open to all, so the refusal must come from the file's own permissions. Replacing
  // a file by a rename needs rights on the folder alone and would get past a read-only mark.
  openToEveryone(folder.path().string());
  // The DATA-file stays writable for the user who saves, which leaves the NAME-file as the one
  // reason to refuse.
  giveToUnprivilegedUser(folder.file("iris.DATA"));
  fs::permissions(folder.file("iris.NAME"), fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  vekDataSet data = sampleDataset();
  // Runs without privileges because root is not held back by permission bits.
  EXPECT_EQ(asUnprivilegedUser([&] { return writePair(data, base()); }),
            "Error opening the NAME-file\n" + base() + ".NAME\nPermission denied");
  EXPECT_EQ(folder.read("iris.NAME"), "old names");
  EXPECT_EQ(folder.read("iris.DATA"), "old data");
  EXPECT_EQ(folder.listing(), "iris.DATA iris.NAME");
}

TEST_F(FileDSIOPair, APairWithANameOf250BytesSavesAndReadsBack) {
  // Many file systems allow 255 bytes for a name. These 250 leave room for just five more, so a
  // temporary name made by adding a longer ending would not fit.
  const std::string name(245, 'n');  // and ".NAME"
  vekDataSet data = sampleDataset();
  ASSERT_EQ(writePair(data, base(name)), "");
  EXPECT_EQ(folder.listing(), name + ".DATA " + name + ".NAME");
  vekDataSet back;
  ASSERT_EQ(readPair(back, base(name)), "");
  EXPECT_EQ(back.getItemCount(), data.getItemCount());
}

TEST_F(FileDSIOPair, AnIncompleteRecordOnTheSecondSaveKeepsTheFirstSave) {
  vekDataSet data = sampleDataset();
  ASSERT_EQ(writePair(data, base()), "");
  // Changes the dataset between two saves, so that finding the new text shows that the second save
  // took the place of the first.
  data.getFeatures().getFeature(1)->getCodes()->rename(0, "changed");
  ASSERT_EQ(writePair(data, base()), "");
  EXPECT_NE(folder.read("iris.NAME").find("changed"), std::string::npos);
  EXPECT_EQ(folder.listing(), "iris.DATA iris.NAME");
}

TEST_F(FileDSIOPair, ADatasetWithoutAVisibleFeatureReopens) {
  // Only a class, or every feature hidden: the ordering line is written empty.
  vekDataSet onlyClass;
  onlyClass.addFeature("kind", vekFeatureAttr::Nominal, 1.0, std::make_unique<vekCodeList>(vekCodeList{"a", "b"}));
  onlyClass.setClassIndex(0);
  onlyClass.addItem(vekSample(1), 0.0, 1.0);
  vekDataSet allHidden = sampleDataset();
  // "colour" is hidden already and "kind" is the class, so hiding these two leaves no visible
  // feature.
  allHidden.getFeatures().hideFeature(0);
  allHidden.getFeatures().hideFeature(2);
  for (vekDataSet* data : {&onlyClass, &allHidden}) {
    ASSERT_EQ(writePair(*data, base()), "");
    // The empty line has to be there: a heading with nothing after it is refused when the schema
    // is read.
    EXPECT_NE(folder.read("iris.NAME").find("#orderings\n\n"), std::string::npos);
    vekDataSet back;
    ASSERT_EQ(readPair(back, base()), "");
    EXPECT_EQ(back.getFeatureCount(), data->getFeatureCount());
    EXPECT_EQ(back.getFeatures().getVisibleFeatureCount(), 0);
    EXPECT_EQ(back.getClassIndex(), data->getClassIndex());
    EXPECT_EQ(back.getItemCount(), data->getItemCount());
  }
}

TEST_F(FileDSIOPair, ACodeThatWouldNotReadBackIsRefusedAndTheOldPairStays) {
  folder.write("iris.NAME", "old names");
  folder.write("iris.DATA", "old data");
  const struct {
    const char* code;
    const char* reason;
  } cases[] = {
      {"", "it is empty"},
      {"/slash", "it starts with \"/\""},
      {" red", "it starts or ends with a blank"},
      {"red\t", "it starts or ends with a blank"},
      {"two\nlines", "it holds a line end"},
      {"?", "\"?\" stands for a missing value"},
      {"#End of codes", "it is the line that ends the codes"},
  };
  for (const auto& c : cases) {
    // A fresh dataset for each case, because the rename would otherwise carry over to the next
    // one.
    vekDataSet data = sampleDataset();
    // Each of these codes would come back changed or not at all. "/slash" would be skipped as a
    // comment, and "#End of codes" would close the block early.
    data.getFeatures().getFeature(1)->getCodes()->rename(1, c.code);
    EXPECT_EQ(writePair(data, base()),
              std::string("The code \"") + c.code + "\" of the feature colour cannot be saved: " + c.reason);
    std::ostringstream stream;
    EXPECT_THROW(vekFileDSIO(data, "").writeNames(stream), std::runtime_error);
    // The codes are checked before the first byte goes out, so a refusal leaves no half-written
    // schema in the stream.
    EXPECT_EQ(stream.str(), "");
  }
  EXPECT_EQ(folder.read("iris.NAME"), "old names");
  EXPECT_EQ(folder.read("iris.DATA"), "old data");
  EXPECT_EQ(folder.listing(), "iris.DATA iris.NAME");

  // Blanks, slashes and marks inside a code read back as they are.
  vekDataSet data = sampleDataset();
  // The same characters do no harm inside a code, as they have a meaning just at the start of a
  // line or as the whole line.
  data.getFeatures().getFeature(1)->getCodes()->rename(1, "a / b? #codes x");
  ASSERT_EQ(writePair(data, base()), "");
  vekDataSet back;
  ASSERT_EQ(readPair(back, base()), "");
  EXPECT_EQ(back.getFeatures().getFeature(1)->getCodes()->texts(),
            (std::vector<std::string>{"red", "a / b? #codes x"}));
  EXPECT_EQ(back.getItem(1).sample[1], 1);
}

TEST(vekFileDSIOPaths, BasePathsAndDatasetNames) {
  bool lower = false;
  EXPECT_EQ(vekFileDSIO::basePathOf("/data/iris.name", &lower), "/data/iris");
  EXPECT_TRUE(lower);
  EXPECT_EQ(vekFileDSIO::basePathOf("/data/iris.Data", &lower), "/data/iris");
  // The flag reports an extension wholly in lower case; ".Data" does not count.
  EXPECT_FALSE(lower);
  // A dot in a folder name starts no extension. The flag may be left out.
  EXPECT_EQ(vekFileDSIO::basePathOf("/da.ta/iris"), "/da.ta/iris");
  EXPECT_EQ(vekFileDSIO::basePathOf("my.iris.NAME"), "my.iris");

  EXPECT_EQ(vekFileDSIO::datasetNameOf("/home/user/iris"), "IRIS");
  EXPECT_EQ(vekFileDSIO::datasetNameOf("C:\\data\\Glass"), "GLASS");
  EXPECT_EQ(vekFileDSIO::datasetNameOf("mixed\\path/Wine"), "WINE");
  // Both kinds of slash separate folders, even mixed, and the last one of either kind ends the
  // path.
  EXPECT_EQ(vekFileDSIO::datasetNameOf("/a\\b/c\\Zoo"), "ZOO");
  EXPECT_EQ(vekFileDSIO::datasetNameOf("plain"), "PLAIN");
}

TEST(vekFileDSIOClearName, ClearNameErasesTheBasePath) {
  vekDataSet data;
  vekFileDSIO io(data, "/no/such/base");
  io.clearName();
  EXPECT_THROW(io.read(), std::runtime_error);
}

// Files read and write "2.5" whatever the process locale.
class CommaLocalePair : public CommaLocaleTest<FileDSIOPair> {};

TEST_F(CommaLocalePair, NumbersInTheFilesUseAPoint) {
  vekDataSet data;
  data.addFeature("v", vekFeatureAttr::Continuous, 0.5);
  // A thousand more features bring the number 1000 into the orderings, the first one that a locale
  // with digit grouping would write with a separator.
  for (int i = 1; i < 1001; ++i) data.addFeature("f" + std::to_string(i), vekFeatureAttr::Continuous, 1);
  vekSample s(1001);
  s[0] = 2.5;
  for (std::size_t i = 1; i < 1001; ++i) s[i] = 1000.0 * static_cast<double>(i);
  data.addItem(s, 1.0);
  ASSERT_EQ(writePair(data, base()), "");
  const std::string names = folder.read("iris.NAME");
  EXPECT_NE(names.find("v\tcontinuous\tvisible\t0.5\n"), std::string::npos);
  EXPECT_NE(names.find(" \t1000 \t"), std::string::npos);  // no digit grouping in the orderings
  // Both dangers in one line: the decimal point of 2.5 and the ungrouped 1000.
  EXPECT_EQ(folder.read("iris.DATA").substr(0, 10), "2.5,1000,2");

  vekDataSet back;
  ASSERT_EQ(readPair(back, base()), "");
  EXPECT_EQ(back.getFeatures().getFeature(0)->getWeight(), 0.5);
  EXPECT_EQ(back.getItem(0).sample[0], 2.5);
  EXPECT_EQ(back.getFeatures().getOrder().indexAt(1000), 1000);

  // Streams made under the comma locale by a caller are lent the classic one too.
  std::ostringstream out;
  vekFileDSIO(back, "").writeNames(out);
  EXPECT_NE(out.str().find("v\tcontinuous\tvisible\t0.5\n"), std::string::npos);
  // writeNames must give the stream its own locale back, so the caller's next number has a comma
  // again.
  out << 2.5;
  EXPECT_EQ(out.str().substr(out.str().size() - 3), "2,5");
}

// Examples texts long enough to be cut into many runs of lines, which are written and read
// on several threads; the results must be what one example after another gives.
class ManyRuns : public ::testing::Test {
 protected:
  // 12411 examples: three lots of 4096 and a short one of 123, so that the last run is not a full
  // one.
  static constexpr int examples = 3 * 4096 + 123;

  // Continuous features of several magnitudes and decimals, nominal ones whose codes need
  // escaping, about 3% missing values; the last nominal feature is the class. The reading
  // schema holds only the first two colours, so the others become codes as they are met:
  // "new 0" to "new 6" every 97th example, "late colour" first in the last run.
  static void addSchema(vekDataSet& data, bool allColours) {
    std::vector<std::string> colours{"red", "dark blue"};
    // With the flag, the codes follow in a fixed order: 2 and 3 are the ones that need escaping, 4
    // to 10 are "new 0" to "new 6", and 11 is "late colour".
    if (allColours)
      colours.insert(colours.end(), {"a,b", "x\\y", "new 0", "new 1", "new 2", "new 3", "new 4", "new 5", "new 6",
                                     "late colour"});
    data.addFeature("small", vekFeatureAttr::Continuous, 1.0);
    data.addFeature("fixed", vekFeatureAttr::Continuous, 1.0)->setDecimals(3);
    data.addFeature("colour", vekFeatureAttr::Nominal, 1.0, std::make_unique<vekCodeList>(colours));
    data.addFeature("large", vekFeatureAttr::Continuous, 1.0);
    data.addFeature("kind", vekFeatureAttr::Nominal, 1.0, std::make_unique<vekCodeList>(vekCodeList{"k0", "k1", "k2"}));
    data.setClassIndex(4);
  }

  static vekDataSet randomDataset() {
    vekDataSet data;
    addSchema(data, true);
    // The seed is fixed, and the tests rely on it: with another one, example 12295 could lose its
    // colour to a missing value, and "late colour" would not occur at all.
    std::mt19937 random(15);
    std::uniform_real_distribution<double> unit(-1, 1);
    for (int i = 0; i < examples; ++i) {
      vekSample s(5);
      s[0] = unit(random) * 1e-3;
      s[1] = unit(random) * 100;
      s[2] = static_cast<double>(random() % 4);
      // Example 5 gets code 4 + 5 = 9, "new 5", and example 102 gets 4 + 4 = 8, "new 4". The new
      // codes are thus met in another order than they are numbered here.
      if (i % 97 == 5) s[2] = 4 + i % 7;
      if (i == 3 * 4096 + 7) s[2] = 11;
      s[3] = unit(random) * 1e12;
      s[4] = static_cast<double>(random() % 3);
      // The class at position 4 is left out, so every example keeps its label. One value in 32
      // gives the 3%.
      for (std::size_t f = 0; f < 4; ++f)
        if (random() % 32 == 0) s[f] = missing;
      data.addItem(s, s[4], 1.0);
    }
    return data;
  }

  // The examples text of the random dataset, with comments and CR LF line ends mixed in.
  static std::string randomText() {
    vekDataSet data = randomDataset();
    std::string text;
    for (std::size_t i = 0; i < data.getItemCount(); ++i) {
      std::ostringstream line;
      vekFileDSIO(data, "").writeExample(line, data.getItem(i));
      std::string l = line.str();
      if (i % 1000 == 0) text += "/ a comment\n";
      // Puts the CR before the line feed that ends the line.
      if (i % 10 == 3) l.insert(l.size() - 1, "\r");
      text += l;
    }
    return text;
  }

  // The text read by readData into a dataset of the reading schema; the error text, or "".
  static std::string readWhole(const std::string& text, vekDataSet& data) {
    // The reading schema lacks ten of the colours, so they must be numbered while the text is
    // read.
    readySchema(data);
    std::istringstream in(text);
    return errorOf([&] { vekFileDSIO(data, "").readData(in); });
  }

  // The same, one line after another through readExample.
  static std::string readLineByLine(const std::string& text, vekDataSet& data) {
    // The reference for readWhole: here a new code gets its number strictly in the order of the
    // lines.
    readySchema(data);
    std::istringstream in(text);
    vekLineReader lines(in);
    std::string_view line;
    return errorOf([&] {
      while (lines.next(line)) vekFileDSIO(data, "").readExample(line);
    });
  }

  static void readySchema(vekDataSet& data) { addSchema(data, false); }

  static void expectSame(vekDataSet& a, vekDataSet& b) {
    ASSERT_EQ(a.getItemCount(), b.getItemCount());
    // Compares the bytes, because == would call two missing values different. The codes of both
    // datasets must also carry the same numbers, not just the same texts.
    for (std::size_t i = 0; i < a.getItemCount(); ++i)
      ASSERT_EQ(std::memcmp(a.getItem(i).sample.data(), b.getItem(i).sample.data(), 5 * sizeof(double)), 0) << i;
    for (int f : {2, 4})
      EXPECT_EQ(a.getFeatures().getFeature(f)->getCodes()->texts(), b.getFeatures().getFeature(f)->getCodes()->texts());
    EXPECT_EQ(a.getLabelCount(), b.getLabelCount());
  }
};

TEST_F(ManyRuns, TheExamplesTextIsTheLinesOfTheExamplesInOrder) {
  vekDataSet data = randomDataset();
  std::ostringstream whole, lineByLine;
  vekFileDSIO(data, "").writeData(whole);
  for (const auto& item : data.items()) vekFileDSIO(data, "").writeExample(lineByLine, item);
  EXPECT_EQ(whole.str(), lineByLine.str());
}

TEST_F(ManyRuns, ReadingGivesTheExamplesAndCodesOfOneLineAfterAnother) {
  const std::string text = randomText();
  vekDataSet whole, lineByLine;
  ASSERT_EQ(readWhole(text, whole), "");
  ASSERT_EQ(readLineByLine(text, lineByLine), "");
  // The two known colours and ten met in the text. Numbers handed out by whichever thread came
  // first would change the order from run to run.
  EXPECT_EQ(whole.getFeatures().getFeature(2)->getCodes()->size(), 12u);
  EXPECT_EQ(whole.getFeatures().getFeature(2)->getCodes()->texts().back(), "late colour");
  expectSame(whole, lineByLine);
}

TEST_F(ManyRuns, TheFirstBadLineInTheFileStopsTheReading) {
  const std::string text = randomText();
  const auto lineStart = [&text](std::size_t n) {
    // Steps over n line ends and returns the offset of line n, counted from 0, with comment lines
    // included.
    std::size_t at = 0;
    for (std::size_t i = 0; i < n; ++i) at = text.find('\n', at) + 1;
    return at;
  };
  // Late bad lines alone, and after an earlier one in another run or in the same run.
  const std::vector<std::vector<std::size_t>> badLines{{12300}, {40, 9000}, {8200, 8201}, {4095, 4096}};
  for (const auto& bad : badLines) {
    std::string broken = text;
    // Inserts from the last position to the first, so that an earlier insertion does not shift the
    // lines still to be placed.
    for (auto it = bad.rbegin(); it != bad.rend(); ++it)
      broken.insert(lineStart(*it), "1,?,bad\\ line,x" + std::to_string(*it) + "\n");
    vekDataSet whole, lineByLine;
    const std::string error = readWhole(broken, whole);
    EXPECT_EQ(error, "wrong digital value: x" + std::to_string(bad[0]) + "  at position large was found");
    EXPECT_EQ(readLineByLine(broken, lineByLine), error) << bad[0];
    // The examples ahead of the bad line stay in the dataset. The bad line also brings the unknown
    // colour "bad line" before its wrong number, so the code lists must agree on that text as
    // well.
    expectSame(whole, lineByLine);
  }
}

}  // namespace
