#pragma once
#include <iosfwd>
#include <memory>

#include "distance/vekMetric.h"
#include "learn/vekCreatorHolder.h"
#include "learn/vekLD.h"
#include "learn/vekNeighbourIndex.h"
#include "learn/vekNeighbourList.h"
#include "transform/vekTransform.h"

// The k-nearest-neighbour model: it keeps its training examples (optionally discretized
// first, optionally without the incomplete ones) and classifies an example by the vote of
// the k training examples nearest to it under the example metric.
class vekKNNLD : public vekLD {
 public:
  using MetricHolder = vekCreatorHolder<vekMetric::Creator, vekMetric>;
  using TransformHolder = vekCreatorHolder<TransformUtils::Creator, vekTransform>;

  // Keeps a copy of the metric creator (without one, learning is refused: "The metric is
  // not set"); no initial discretization.
  vekKNNLD(const vekMetric::Creator* metric, int k, bool ignoreMissing);

  // Refuses a dataset without a class ("Error: training is set not calibrated"); the
  // metric is learned from the dataset as given, all its examples.
  void learn(vekDataSet& data) override;
  // std::invalid_argument "The example's size is wrong" for another width than learned.
  double classify(const vekSample& example) override;
  bool isCompatible(const vekDataSet& data) const override;
  // The testing examples are classified on worker threads.
  double accuracy(vekDataSet& data) override;

  // Offers every training example to the list, then votes over it.
  virtual double classifyWithNeighbours(const vekSample& example, vekNeighbourList& list);
  // The text form holds the training set and k only.
  virtual void read(std::istream& in);
  virtual void write(std::ostream& out) const;
  // Leaves in the list what offering every training example, in order, at its metric
  // distance to the example would leave there (through the index built when learning).
  virtual void findNeighbours(const vekExample& example, vekNeighbourList& list) const;
  virtual double vote(const vekNeighbourList& list) const;

  // Examples of the dataset (which has a class) classified right, each with a fresh list
  // of capacity k; the examples are spread over worker threads (nothing here draws random
  // numbers or writes shared state, so the count is that of one thread).
  // The neighbours that voted, summed over the examples, go into voters when given.
  int countCorrect(const vekDataSet& data, long long* voters = nullptr) const;

  int getK() const { return k_; }
  void setK(int k) { k_ = k; }
  bool isIgnoreMissing() const { return ignoreMissing_; }
  // The learned data owns the creator (none: no initial discretization).
  void setInitialDiscretization(std::unique_ptr<TransformUtils::Creator> creator);
  const vekDataSet& getTrainingSet() const { return trainingSet_; }
  const vekMetric* getMetric() const { return metric_.getProduct(); }
  // Since the last learning: the neighbours that voted (numerator) over the examples
  // classified (denominator); the results dialog shows their ratio as "Avg. K".
  int getNeighbourNumerator() const { return neighbourNumerator_; }
  int getNeighbourDenominator() const { return neighbourDenominator_; }

 private:
  bool hasInitialDiscretization() const { return discretization_.hasCreator(); }
  std::size_t trainingWidth() const;
  // Builds the index over the training set for the metric (none without a metric).
  void indexTrainingSet();
  // Classifies one example of a dataset without copying its handle (worker threads share
  // the dataset, and reference counts are not atomic).
  double classifyExample(const vekExample& example, vekNeighbourList& list) const;

  std::unique_ptr<vekDataSet> structure_;
  MetricHolder metric_;
  TransformHolder discretization_;
  vekDataSet trainingSet_;
  std::unique_ptr<vekNeighbourIndex> index_;
  int k_;
  bool ignoreMissing_;
  int neighbourNumerator_ = 0;
  int neighbourDenominator_ = 0;
};
