#pragma once
#include <memory>

#include "dataset/TSHistogram.h"
#include "dataset/vekDataSet.h"
#include "docview/CDocument.h"
#include "views3d/CDSViewSource.h"

// A document that owns a dataset and its histogram table for the 3D views away from the
// workbench (the snapshot tool, the benchmarks and the tests).
class CDataSetViewDocument : public CDocument, public CDSViewSource {
 public:
  // Computes the table of the dataset, if any.
  explicit CDataSetViewDocument(std::unique_ptr<vekDataSet> dataset);

  vekDataSet* GetDataSet() const override { return data_.get(); }
  TSHistogram* GetHistogram() const override { return data_ ? histogram_.get() : nullptr; }
  int GetCurrentExample() const override { return current_; }
  void SetCurrentExample(CView* sender, int example) override;

 private:
  std::unique_ptr<vekDataSet> data_;
  std::unique_ptr<TSHistogram> histogram_ = std::make_unique<TSHistogram>();
  int current_ = -1;
};
