#pragma once
#include <stdexcept>
#include <string>

#include "dataset/CVEKRecordset.h"
#include "dataset/vekDataSet.h"

// Fills a dataset from the rows of a record source: one feature per field (continuous
// for real fields, nominal otherwise), one example of weight 1 per row, each value parsed
// by its feature; a field named exactly "class" becomes the class. The caller attaches
// and opens the source held inside the reader, reads, then closes it.
template <class RecordSource>
class vekDAOVectorDSReader {
 public:
  explicit vekDAOVectorDSReader(vekDataSet& dataset) : dataset_(dataset) {}
  virtual ~vekDAOVectorDSReader() { close(); }
  vekDAOVectorDSReader(const vekDAOVectorDSReader&) = delete;
  vekDAOVectorDSReader& operator=(const vekDAOVectorDSReader&) = delete;

  virtual void close() { source_.release(); }
  RecordSource& getRecordSource() { return source_; }

  // A failure leaves the dataset empty and throws "Error reading the files:" with the
  // reason on the next line.
  void read() {
    dataset_.clear();
    close();
    try {
      readStructure();
      readRecords();
      dataset_.setState(dataset_.getState() | 1);
    } catch (const std::exception& e) {
      dataset_.clear();
      close();
      throw std::runtime_error(std::string("Error reading the files:\n") + e.what());
    }
  }

  void readStructure() {
    vekFeatureAttrSet& schema = dataset_.getFeatures();
    vekFeatureIndex classCandidate = -1;
    if (source_.isAttached()) {
      const int count = source_.getFieldCount();
      for (int i = 0; i < count; ++i) {
        const std::string name = source_.getFieldName(i);
        const int type = source_.getFieldType(i) == CVEKRecordset::Real ? vekFeatureAttr::Continuous : vekFeatureAttr::Nominal;
        const vekFeatureIndex index = schema.addFeature(name, type, 1.0);
        if (name == "class") classCandidate = index;
      }
    }
    if (classCandidate >= 0) dataset_.setClassIndex(classCandidate);
    else dataset_.setNoClass();
    for (int i = 0; i < schema.getFeatureCount(); ++i)
      if (schema.getFeature(i)->isNominal()) schema.getFeature(i)->prepareCodes();
  }

  void readRecords() {
    if (!source_.moveFirst()) return;
    do readRecord();
    while (source_.moveNext());
  }

  void readRecord() {
    vekFeatureAttrSet& schema = dataset_.getFeatures();
    const int count = schema.getFeatureCount();
    vekSample sample(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
      vekFeatureAttr* feature = schema.getFeature(i);
      try {
        sample[static_cast<std::size_t>(i)] = feature->parseValue(source_.getFieldValue(i));
      } catch (const std::exception& e) {
        throw std::runtime_error(std::string(e.what()) + "  at position " + feature->getName() + " was found");
      }
    }
    dataset_.addItem(sample, 1.0);
  }

 private:
  RecordSource source_;
  vekDataSet& dataset_;
};
