/*
 * Learning copies the dataset, discretizes the copy if asked, keeps its examples as the training
 * set, trains the metric and builds an index over both. Classifying checks the width, applies the
 * same discretization, lets the index fill a neighbour list and votes over it. Single calls and
 * accuracy runs share that path and add to the same two counters. The index depends on the
 * training set and the metric, so it is dropped before either changes and rebuilt afterwards.
 */
#include "learn/vekKNNLD.h"

#include <atomic>
#include <istream>
#include <ostream>
#include <stdexcept>
#include <string>

#include "dataset/vekStoredText.h"
#include "learn/vekParallel.h"

namespace {

// Testing examples a worker thread claims at a time: searches differ in cost, so small
// pieces keep every thread busy to the end.
constexpr std::size_t examplesPerPiece = 8;

}  // namespace

vekKNNLD::vekKNNLD(const vekMetric::Creator* metric, int k, bool ignoreMissing)
    : metric_(metric), k_(k), ignoreMissing_(ignoreMissing) {}

// This also discards the transform trained earlier, so until the next learn() examples are
// searched as they are given.
void vekKNNLD::setInitialDiscretization(std::unique_ptr<TransformUtils::Creator> creator) {
  discretization_.setCreator(std::move(creator));
}

void vekKNNLD::learn(vekDataSet& data) {
  requireCalibrated(data);
  // Both checks precede the first change, so a refused call leaves the former model intact.
  if (!metric_.getCreator()) throw std::runtime_error("The metric is not set");
  index_.reset();
  neighbourNumerator_ = 0;
  neighbourDenominator_ = 0;
  metric_.reset();
  discretization_.reset();
  trainingSet_.clear();
  structure_.reset(data.copyStructure());
  {
    vekDataSet work(data);
    work.makeItemsUnique();
    if (hasInitialDiscretization()) {
      // A transform held without a creator survives the reset above and is applied as it stands,
      // without training.
      if (discretization_.getCreator()) discretization_.createAndTrain(work);
      discretization_.getProduct()->modify(work);
    }
    if (ignoreMissing_) {
      work.copyStructure(&trainingSet_);
      // Missing values are looked for after discretization, in the values the search will use.
      for (const auto& item : work.items())
        if (!hasMissingValue(item.sample)) trainingSet_.addItem(item);
    } else {
      work.clone(&trainingSet_);
    }
  }
  trainingSet_.makeItemsUnique();
  metric_.createAndTrain(data);
  // This has to come last: the index takes the addresses of the final training examples and the
  // newly trained metric.
  indexTrainingSet();
}

void vekKNNLD::indexTrainingSet() {
  index_.reset();
  if (!metric_.getProduct()) return;
  std::vector<const vekExample*> candidates;
  candidates.reserve(trainingSet_.getItemCount());
  for (const auto& item : trainingSet_.items()) candidates.push_back(&item);
  index_ = std::make_unique<vekNeighbourIndex>(*metric_.getProduct(), std::move(candidates));
}

double vekKNNLD::classify(const vekSample& example) {
  vekNeighbourList list(k_);
  return classifyWithNeighbours(example, list);
}

double vekKNNLD::classifyWithNeighbours(const vekSample& example, vekNeighbourList& list) {
  const double label = classifyExample(vekExample(example, 1.0), list);
  // The counters are plain integers, so worker threads bypass this method and accuracy() adds
  // their totals once. Ten examples with three voters each add 30 and 10, a ratio of 3.
  neighbourNumerator_ += static_cast<int>(list.size());
  ++neighbourDenominator_;
  return label;
}

double vekKNNLD::classifyExample(const vekExample& example, vekNeighbourList& list) const {
  // The metric reads every column it learned: a narrower example would be read past its end.
  if (metric_.getProduct() && example.sample.size() != trainingWidth())
    throw std::invalid_argument("The example's size is wrong");
  if (const vekTransform* transform = discretization_.getProduct()) {
    // A private copy: the caller's example stays as it is.
    const vekExample transformed(transform->transformedCopy(example.sample), 1.0);
    findNeighbours(transformed, list);
  } else {
    findNeighbours(example, list);
  }
  return vote(list);
}

std::size_t vekKNNLD::trainingWidth() const {
  return static_cast<std::size_t>(trainingSet_.getFeatures().getFeatureCount());
}

void vekKNNLD::findNeighbours(const vekExample& example, vekNeighbourList& list) const {
  // Without an index the list stays as it came, and the vote is taken over that.
  if (index_) index_->findNeighbours(example, list);
}

double vekKNNLD::vote(const vekNeighbourList& list) const { return list.vote(trainingSet_.getClassIndex()); }

bool vekKNNLD::isCompatible(const vekDataSet& data) const { return hasSameStructure(structure_.get(), data); }

double vekKNNLD::accuracy(vekDataSet& data) {
  // An empty dataset scores 0 even when it has no class, since this test comes before the refusal.
  if (data.getItemCount() == 0) return 0.0;
  requireCalibrated(data);
  long long voters = 0;
  const int correct = countCorrect(data, &voters);
  neighbourNumerator_ += static_cast<int>(voters);
  neighbourDenominator_ += static_cast<int>(data.getItemCount());
  return shareOf(correct, data.getItemCount());
}

// Workers reach findNeighbours() and vote() through virtual calls, so an override of either must
// bear running on several threads at once.
int vekKNNLD::countCorrect(const vekDataSet& data, long long* voters) const {
  const auto& items = data.items();
  const vekFeatureIndex classIndex = data.getClassIndex();
  std::atomic<int> correct{0};
  std::atomic<long long> voted{0};
  vekParallel::forPieces(items.size(), examplesPerPiece, [&](std::size_t first, std::size_t last) {
    vekNeighbourList list(k_);
    int mine = 0;
    long long myVoters = 0;
    for (std::size_t i = first; i < last; ++i) {
      // The list is reused within a piece; without clearing, the previous example's neighbours
      // would vote again.
      list.clear();
      if (isCorrectPrediction(classifyExample(items[i], list), items[i], classIndex)) ++mine;
      myVoters += static_cast<long long>(list.size());
    }
    // Tallies are kept locally and added once per piece, which spares the threads an atomic update
    // per example.
    correct += mine;
    voted += myVoters;
  });
  if (voters) *voters = voted;
  return correct;
}

void vekKNNLD::write(std::ostream& out) const {
  out << "#KNN Learned Data\n#TS\n";
  trainingSet_.write(out);
  out << "\n# k:\n" << k_ << '\n';
}

void vekKNNLD::read(std::istream& in) {
  skipComments(in);
  skipComments(in);
  // The record holds the examples of the structure already held; they replace the held
  // ones only once the whole record has been read.
  vekDataSet examples;
  trainingSet_.copyStructure(&examples);
  examples.read(in);
  skipComments(in);
  // With 5 examples read, k may be 1 to 5; a record without examples is refused whatever its k. A
  // refusal leaves the held examples, k and index unchanged.
  int k = 0;
  if (!(in >> k)) throw std::runtime_error("Error reading the number of neighbours");
  // Every classification makes room for k neighbours: a k beyond the examples held is a
  // damaged record, not a model.
  if (k < 1 || static_cast<std::size_t>(k) > examples.getItemCount())
    throw std::runtime_error("The number of neighbours " + std::to_string(k) + " is not between 1 and the " +
                             std::to_string(examples.getItemCount()) + " examples held");
  skipComments(in);
  index_.reset();
  examples.clone(&trainingSet_);
  k_ = k;
  // The metric is not part of the record: the one already held is used, and without one no index
  // is built.
  indexTrainingSet();
}
