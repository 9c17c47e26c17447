#pragma once
#include <cstdint>
#include <vector>

#include "distance/vekMetric.h"
#include "learn/vekCreatorHolder.h"
#include "learn/vekNeighbourList.h"
#include "transform/vekDSNoiseDetector.h"

// Wilson's editing: an example whose k nearest other examples vote for a class other than
// its own is noise. Verdicts are recorded in the marks word of the sample bodies (shared by
// the examples that share a body):
//   Complete         the example has no missing value (with ignore missing, only complete
//                    examples are neighbours);
//   AgreedVote       its neighbours voted for its own class;
//   NeededNeighbour  it was a needed neighbour of such a vote (the keeping variants).
class vekKNNNoiseDetector : public vekDSNoiseDetector {
 public:
  enum Marks : std::uint32_t { Complete = 1, AgreedVote = 2, NeededNeighbour = 4 };
  using MetricHolder = vekCreatorHolder<vekMetric::Creator, vekMetric>;

  static constexpr const char* longName = "KNN Noise Detector";
  static constexpr const char* shortName = "OMOK";

  // Keeps a copy of the metric creator (without one nothing is measured: every vote is
  // missing).
  vekKNNNoiseDetector(const vekMetric::Creator* metric, int k, bool ignoreMissing);

  // Deletes the trained metric; the creator stays.
  void reset() override { metric_.reset(); }
  // A new metric from the creator, trained on the dataset.
  void train(vekDataSet& data) override;
  void trainAndDetect(vekDataSet& source, vekDataSet* kept, vekDataSet* removed, bool train) override;
  // Appends the examples whose neighbours agree with them to kept, the others to removed;
  // the source changes only in its marks. A source without a class is refused ("Error:
  // training is set not calibrated").
  void detect(vekDataSet& source, vekDataSet* kept, vekDataSet* removed) override;
  std::unique_ptr<vekDSModifier> clone() const override;
  const FactoryBase& getFactory() const override;

  int getK() const { return k_; }
  bool isIgnoreMissing() const { return ignoreMissing_; }
  const vekMetric::Creator* getMetricCreator() const { return metric_.getCreator(); }

 protected:
  using NeighbourLists = std::vector<vekNeighbourList>;

  // Class index from the source, the marks cleared when asked, completeness with ignore
  // missing; then every example's neighbour list of the given capacity: the other
  // examples nearest to it, as offering them in source order would leave them.
  NeighbourLists prepare(vekDataSet& source, int capacity, bool clearMarks);
  void markComplete(vekDataSet& source) const;
  // When some class has no example with an agreeing vote, every example is marked agreed,
  // so that no example is removed.
  void checkClasses(vekDataSet& source) const;
  // Examples whose marks share a bit with the mask go to kept, the others to removed.
  void splitByFlag(vekDataSet& source, vekDataSet* kept, vekDataSet* removed, std::uint32_t mask) const;
  // The vote over a run of entries, ranked by votes, then the smaller sum, then the smaller
  // minimum distance.
  double voteOver(std::vector<vekNeighbour>::const_iterator first, std::vector<vekNeighbour>::const_iterator last) const;
  double classValue(const vekExample& example) const { return example.sample[static_cast<std::size_t>(classIndex_)]; }
  bool agreesWith(double label, const vekExample& example) const { return isSameValue(label, classValue(example)); }

  vekFeatureIndex classIndex_ = -1;
  MetricHolder metric_;
  int k_;
  bool ignoreMissing_;
};

// Also keeps the neighbours a correct vote strictly needed: those of the example's class
// among the k nearest, when trading one average vote of the winner for the vote of the
// (k+1)-th neighbour would change the winner.
class vekKNNNoiseDetector_KeepUsed1 : public vekKNNNoiseDetector {
 public:
  static constexpr const char* longName = "KNN Noise Detector, keep strictly used";
  static constexpr const char* shortName = "OMOKS";
  using vekKNNNoiseDetector::vekKNNNoiseDetector;
  void detect(vekDataSet& source, vekDataSet* kept, vekDataSet* removed) override;
  std::unique_ptr<vekDSModifier> clone() const override;
  const FactoryBase& getFactory() const override;

 private:
  // The vote of the first n - 1 of n entries, marking needed neighbours as above; missing
  // (and nothing marked) for fewer than 2 entries.
  double strictVote(vekDataSet& source, const vekExample& example, const vekNeighbourList& list) const;
};

// Also keeps every neighbour of the example's class that took part in a correct vote.
class vekKNNNoiseDetector_KeepUsed2 : public vekKNNNoiseDetector {
 public:
  static constexpr const char* longName = "KNN Noise Detector, keep all used";
  static constexpr const char* shortName = "OMOKW";
  using vekKNNNoiseDetector::vekKNNNoiseDetector;
  void detect(vekDataSet& source, vekDataSet* kept, vekDataSet* removed) override;
  std::unique_ptr<vekDSModifier> clone() const override;
  const FactoryBase& getFactory() const override;
};
