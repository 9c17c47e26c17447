#pragma once
#include <cstdint>
#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

#include "learn/vekCreatorHolder.h"
#include "learn/vekLD.h"
#include "learn/vekNBLabelDescription.h"
#include "transform/vekTransform.h"

// The Naive Bayes model: per label, how often each value of each feature occurred; an
// example goes to the label with the largest product of its prior and the conditional
// frequencies of the example's values. Values are counted as they are, so continuous
// features want an initial discretization.
class vekNBLearnedData : public vekLD {
 public:
  using TransformHolder = vekCreatorHolder<TransformUtils::Creator, vekTransform>;

  // Keeps a copy of the initial-discretization creator (none: values are counted as given).
  explicit vekNBLearnedData(const TransformUtils::Creator* discretization = nullptr);
  ~vekNBLearnedData() override;

  // Refuses a dataset without a class ("Error: training is set not calibrated").
  void learn(vekDataSet& data) override;
  // std::invalid_argument "The example's size is wrong" for another width than learned;
  // with no labels learned, the out-of-range error of getLabel.
  double classify(const vekSample& example) override;
  bool isCompatible(const vekDataSet& data) const override;

  virtual void clear();
  // std::runtime_error naming the part that failed. The class index is not stored: it is
  // the feature no label description counted (every label counted each of its examples'
  // other values, missing ones included). The priors follow from the stored counts, so a
  // model read back classifies exactly as the one written.
  virtual void read(std::istream& in);
  virtual void write(std::ostream& out) const;

  std::size_t getLabelCount() const { return labels_.size(); }
  // std::out_of_range "Out of range. No label at position <i>" from i on.
  double getLabel(std::uint32_t i) const;
  double getPrior(std::uint32_t i) const;
  const vekNBLabelDescription& getDescription(std::uint32_t i) const;
  // P(value | label i) through the initial discretization; a value never counted with the
  // label gives its prior / N, so one unseen value does not zero a score.
  double conditionalProbability(std::uint32_t label, std::size_t feature, double value) const;

  const std::vector<std::string>& getFeatureNames() const { return names_; }
  const std::vector<int>& getFeatureTypes() const { return types_; }
  unsigned getExamplesLearned() const { return examples_; }
  vekFeatureIndex getClassIndex() const { return classIndex_; }

 private:
  void collectFeatures(const vekDataSet& work);
  void countExamples(const vekDataSet& work);
  vekNBLabelDescription& descriptionOf(double label);
  double transformed(std::size_t feature, double value) const;
  // The conditional probability of a value already through the initial discretization.
  double probabilityOf(std::uint32_t label, std::size_t feature, double value) const;
  // The first feature without a count in any label description; -1 without labels.
  vekFeatureIndex countedClassIndex() const;

  std::vector<std::string> names_;
  std::vector<int> types_;
  std::vector<std::unique_ptr<vekNBLabelDescription>> labels_;
  unsigned examples_ = 0;
  TransformHolder discretization_;
  std::unique_ptr<vekDataSet> structure_;
  vekFeatureIndex classIndex_ = -1;
};
