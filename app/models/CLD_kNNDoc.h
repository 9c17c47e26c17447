#pragma once
#include <memory>

#include "app/models/CUnstoredLDDocument.h"

class vekKNNLD;

// The document of a kNN model; nothing of it is stored in its ".knn" file.
class CLD_kNNDoc : public CUnstoredLDDocument {
 public:
  CLD_kNNDoc();
  ~CLD_kNNDoc() override;

  // Learns a 5-nearest-neighbour model (Euclidean distance without normalisation for
  // continuous features, MVDM with q = 1 for nominal ones, power 2) from the source's
  // dataset and shows it in a new document; null when learning fails (said).
  static CLD_kNNDoc* LearnFrom(CDSDocument& source);

  vekLD* GetLD() const override;
  vekKNNLD* GetKNNLD() const { return learned_.get(); }
  void SetLearnedData(std::unique_ptr<vekKNNLD> learned);

 protected:
  void DeleteContents() override;

 private:
  std::unique_ptr<vekKNNLD> learned_;
};
