/*
 * Runs vekDAOVectorDSReader over an in-memory table and checks the dataset it fills. A test sets
 * fields and rows on the source inside the reader, calls read(), then inspects the dataset bound
 * to that reader. The cases cover the choice of feature kinds and of the class, a number that does
 * not parse, and a source that is unattached or has no rows.
 */
#include "dataset/vekDAOVectorDSReader.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// A record source over a table held in memory: field names and kinds, rows of texts.
class TableSource : public CVEKRecordset {
 public:
  struct Field {
    std::string name;
    int kind;
  };
  std::vector<Field> fields;
  std::vector<std::vector<std::string>> rows;
  bool attached = true;
  int released = 0;

  bool isAttached() const override { return attached; }
  int getFieldCount() override { return static_cast<int>(fields.size()); }
  std::string getFieldName(int i) override { return fields[static_cast<std::size_t>(i)].name; }
  int getFieldType(int i) override { return fields[static_cast<std::size_t>(i)].kind; }
  // With no rows this returns false, and getFieldValue must not follow, as rows[0] would not
  // exist.
  bool moveFirst() override {
    row_ = 0;
    return !rows.empty();
  }
  // The position advances before the test, so three rows give true, true, false and leave row_ at
  // 3, past the last row.
  bool moveNext() override { return ++row_ < rows.size(); }
  std::string getFieldValue(int i) override { return rows[row_][static_cast<std::size_t>(i)]; }
  void release() override { ++released; }

 private:
  std::size_t row_ = 0;
};

struct Read {
  vekDataSet dataset;
  // Declared after dataset because members are built in that order and the reader is bound to it.
  vekDAOVectorDSReader<TableSource> reader{dataset};
  TableSource& source() { return reader.getRecordSource(); }
};

std::string text(const vekDataSet& data, std::size_t item, int feature) {
  return data.getFeatures().getFeature(feature)->formatValue(data.getItem(item).sample[static_cast<std::size_t>(feature)]);
}

}  // namespace

TEST(vekDAOVectorDSReader, MakesOneFeaturePerFieldAndTheClassFromAFieldNamedClass) {
  Read read;
  read.source().fields = {{"Name", CVEKRecordset::Text}, {"Age", CVEKRecordset::Real},
                          {"Class", CVEKRecordset::Text}, {"class", CVEKRecordset::Text}};
  read.source().rows = {{"ann", "31.5", "x", "yes"}, {"bob", "?", "y", "no"}, {"ann", "40", "x", "yes"}};
  read.reader.read();
  const vekDataSet& data = read.dataset;
  ASSERT_EQ(data.getFeatureCount(), 4);
  EXPECT_TRUE(data.getFeatures().getFeature(0)->isNominal());
  EXPECT_TRUE(data.getFeatures().getFeature(1)->isContinuous());
  EXPECT_EQ(data.getClassIndex(), 3);  // "Class" does not count: case matters
  ASSERT_EQ(data.getItemCount(), 3u);
  EXPECT_EQ(data.getItem(0).weight, 1.0);
  EXPECT_EQ(data.getItem(0).sample[1], 31.5);
  EXPECT_TRUE(vekValue::isMissing(data.getItem(1).sample[1]));
  // Codes in the order of first appearance.
  EXPECT_EQ(data.getItem(0).sample[0], 0.0);
  EXPECT_EQ(data.getItem(1).sample[0], 1.0);
  EXPECT_EQ(data.getItem(2).sample[0], 0.0);
  EXPECT_EQ(text(data, 1, 3), "no");
  EXPECT_EQ(data.getState() & 1, 1);
}

TEST(vekDAOVectorDSReader, AWrongNumberEmptiesTheDatasetAndSaysWhere) {
  Read read;
  read.source().fields = {{"Name", CVEKRecordset::Text}, {"Age", CVEKRecordset::Real}};
  read.source().rows = {{"ann", "31"}, {"bob", "abc"}};
  try {
    read.reader.read();
    FAIL() << "the read went through";
  } catch (const std::runtime_error& error) {
    EXPECT_STREQ(error.what(), "Error reading the files:\nwrong digital value: abc  at position Age was found");
  }
  // The row for ann was valid, yet nothing of it or of the features remains after the failure on
  // bob.
  EXPECT_EQ(read.dataset.getFeatureCount(), 0);
  EXPECT_EQ(read.dataset.getItemCount(), 0u);
  EXPECT_EQ(read.source().released, 2);  // before the read and after its failure
}

TEST(vekDAOVectorDSReader, ASourceWithoutFieldsOrRowsGivesAnEmptyDataset) {
  Read read;
  read.source().attached = false;
  read.source().fields = {{"Name", CVEKRecordset::Text}};
  read.reader.read();
  // The field list is filled, but an unattached source must yield no feature at all.
  EXPECT_EQ(read.dataset.getFeatureCount(), 0);
  EXPECT_FALSE(read.dataset.isCalibrated());
  Read noRows;
  noRows.source().fields = {{"Name", CVEKRecordset::Text}};
  noRows.reader.read();
  // Fields alone are enough for the features; the rows only add examples.
  EXPECT_EQ(noRows.dataset.getFeatureCount(), 1);
  EXPECT_EQ(noRows.dataset.getItemCount(), 0u);
}
