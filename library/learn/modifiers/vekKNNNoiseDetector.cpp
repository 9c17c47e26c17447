/*
 * Splits a dataset into kept and removed examples by letting the nearest neighbours of each one
 * vote on its class. train() makes the metric; detect() collects the neighbour lists through
 * prepare(), records the outcome as marks on the source's own examples and splits by those marks.
 * The two KeepUsed variants also mark neighbours that supported a correct vote, which keeps them
 * even if their own vote failed. The lists point into the source's items, so its storage must not
 * move while they are in use.
 */
#include "learn/modifiers/vekKNNNoiseDetector.h"

#include <map>

#include "learn/modifiers/KNNNoiseDetector.h"
#include "learn/vekLD.h"
#include "learn/vekNeighbourIndex.h"
#include "learn/vekParallel.h"

namespace {

// Examples per worker thread at least when the neighbour lists are collected.
constexpr std::size_t examplesPerThread = 8;

// The source's own example that a neighbour entry refers to, for writing its marks.
vekExample& entryExample(vekDataSet& source, const vekNeighbour& entry) {
  // The entry holds a const pointer into the item storage, and its distance from the first item is
  // the index. This works only for lists collected from this same source.
  return source.getItem(static_cast<std::size_t>(entry.example - source.items().data()));
}

}  // namespace

vekKNNNoiseDetector::vekKNNNoiseDetector(const vekMetric::Creator* metric, int k, bool ignoreMissing)
    : metric_(metric), k_(k), ignoreMissing_(ignoreMissing) {}

void vekKNNNoiseDetector::train(vekDataSet& data) {
  reset();
  if (metric_.getCreator()) metric_.createAndTrain(data);
}

void vekKNNNoiseDetector::trainAndDetect(vekDataSet& source, vekDataSet* kept, vekDataSet* removed, bool train) {
  // The parameter hides the method of the same name, hence the explicit this. With false,
  // detection uses the metric left by an earlier train().
  if (train) this->train(source);
  detect(source, kept, removed);
}

vekKNNNoiseDetector::NeighbourLists vekKNNNoiseDetector::prepare(vekDataSet& source, int capacity, bool clearMarks) {
  vekLD::requireCalibrated(source);
  classIndex_ = source.getClassIndex();
  // Clearing has to come before markComplete(), or it would wipe the Complete marks just set.
  if (clearMarks)
    for (auto& item : source.items()) item.sample.marks() = 0;
  if (ignoreMissing_) markComplete(source);
  // Each list depends only on the completeness marks, fixed by now, so the lists are
  // collected on worker threads; the votes that follow write marks and stay in order.
  NeighbourLists lists(source.getItemCount(), vekNeighbourList(capacity));
  const vekMetric* metric = metric_.getProduct();
  // Without a metric the result still has one list per example, all of them empty, so callers can
  // loop over it as usual.
  if (!metric) return lists;
  // Every other example is a neighbour candidate, only the complete ones when missing
  // values are ignored; each example's own place among the candidates is skipped.
  std::vector<const vekExample*> candidates;
  // An example left out of the candidates keeps the value none: it still gets neighbours but has
  // no place of its own to skip. If the second of four examples is incomplete and missing values
  // are ignored, the places are 0, none, 1 and 2.
  std::vector<std::size_t> placeOf(source.getItemCount(), vekNeighbourIndex::none);
  for (std::size_t s = 0; s < source.getItemCount(); ++s) {
    const vekExample& item = source.getItem(s);
    if (ignoreMissing_ && !(item.sample.marks() & Complete)) continue;
    placeOf[s] = candidates.size();
    candidates.push_back(&item);
  }
  const vekNeighbourIndex index(*metric, std::move(candidates));
  // Each thread writes only the lists of its own range, so the shared vector needs no lock.
  vekParallel::forRanges(lists.size(), examplesPerThread, [&](std::size_t first, std::size_t last) {
    for (std::size_t s = first; s < last; ++s) index.findNeighbours(source.getItem(s), lists[s], placeOf[s]);
  });
  return lists;
}

void vekKNNNoiseDetector::markComplete(vekDataSet& source) const {
  for (auto& item : source.items()) {
    std::uint8_t& marks = item.sample.marks();
    // Only the Complete bit changes. The other marks survive, which matters to callers that did
    // not ask for them to be cleared.
    marks = hasMissingValue(item.sample) ? marks & ~Complete : marks | Complete;
  }
}

double vekKNNNoiseDetector::voteOver(std::vector<vekNeighbour>::const_iterator first,
                                     std::vector<vekNeighbour>::const_iterator last) const {
  return bestLabel(countVotes(first, last, classIndex_), vekVoteOrder::SumThenMinimum);
}

// Guards against losing a class entirely: if the vote confirmed no example of some class, every
// example is marked as agreed and the split removes nothing. With five confirmed examples of one
// class and none of another, all examples of both are kept.
void vekKNNNoiseDetector::checkClasses(vekDataSet& source) const {
  std::map<double, int, vekValueLess> agreed;
  // Adding 0 still creates the map entry, and that is how a class without any confirmed example is
  // noticed below.
  for (const auto& item : source.items()) agreed[classValue(item)] += (item.sample.marks() & AgreedVote) ? 1 : 0;
  for (const auto& [label, count] : agreed)
    if (count == 0) {
      for (auto& item : source.items()) item.sample.marks() |= AgreedVote;
      return;
    }
}

void vekKNNNoiseDetector::splitByFlag(vekDataSet& source, vekDataSet* kept, vekDataSet* removed,
                                      std::uint32_t mask) const {
  for (const auto& item : source.items()) {
    // One bit of the mask is enough to keep an example. A null target drops its share, so a caller
    // can ask for just one of the two sets.
    vekDataSet* target = (item.sample.marks() & mask) ? kept : removed;
    if (target) target->addItem(item);
  }
}

void vekKNNNoiseDetector::detect(vekDataSet& source, vekDataSet* kept, vekDataSet* removed) {
  const NeighbourLists lists = prepare(source, k_, false);
  for (std::size_t s = 0; s < lists.size(); ++s) {
    vekExample& example = source.getItem(s);
    std::uint8_t& marks = example.sample.marks();
    // prepare() did not clear the marks here, so the bit is written both ways; otherwise an
    // agreement from an earlier run would keep an example that now fails.
    marks = agreesWith(voteOver(lists[s].begin(), lists[s].end()), example) ? marks | AgreedVote
                                                                             : marks & ~AgreedVote;
  }
  checkClasses(source);
  splitByFlag(source, kept, removed, AgreedVote);
}

std::unique_ptr<vekDSModifier> vekKNNNoiseDetector::clone() const {
  return std::make_unique<vekKNNNoiseDetector>(*this);
}

const FactoryBase& vekKNNNoiseDetector::getFactory() const { return KNNNoiseDetector::Factory::instance(); }

void vekKNNNoiseDetector_KeepUsed1::detect(vekDataSet& source, vekDataSet* kept, vekDataSet* removed) {
  // One neighbour more than k is requested because strictVote() holds the last entry back as a
  // substitute. The marks are cleared since this method only ever sets them.
  const NeighbourLists lists = prepare(source, k_ + 1, true);
  for (std::size_t s = 0; s < lists.size(); ++s) {
    vekExample& example = source.getItem(s);
    if (agreesWith(strictVote(source, example, lists[s]), example)) example.sample.marks() |= AgreedVote;
  }
  checkClasses(source);
  splitByFlag(source, kept, removed, AgreedVote | NeededNeighbour);
}

// Lets all entries but the last vote and returns the winner. If the winner is the example's class,
// it tests how firm that result is: one average vote of the winner is replaced by the vote of the
// held-back entry. With four entries, three vote and the fourth is the substitute. If the winner
// changes, the voters of the example's class are marked as needed.
double vekKNNNoiseDetector_KeepUsed1::strictVote(vekDataSet& source, const vekExample& example,
                                                 const vekNeighbourList& list) const {
  const std::size_t n = list.size();
  // With the last entry held back, a shorter list would leave no voter to name a winner.
  if (n < 2) return getMissingValue();
  const auto voters = list.begin() + static_cast<std::ptrdiff_t>(n - 1);
  vekClassVotes votes = countVotes(list.begin(), voters, classIndex_);
  const double winner = votes.best(vekVoteOrder::SumThenMinimum)->first;
  if (agreesWith(winner, example)) {
    votes.removeAverageVote(winner);
    votes.add(labelOf(list[n - 1], classIndex_), list[n - 1].distance);
    if (!isSameValue(bestLabel(votes, vekVoteOrder::SumThenMinimum), winner))
      for (auto entry = list.begin(); entry != voters; ++entry)
        if (agreesWith(labelOf(*entry, classIndex_), example))
          entryExample(source, *entry).sample.marks() |= NeededNeighbour;
  }
  return winner;
}

std::unique_ptr<vekDSModifier> vekKNNNoiseDetector_KeepUsed1::clone() const {
  return std::make_unique<vekKNNNoiseDetector_KeepUsed1>(*this);
}

const FactoryBase& vekKNNNoiseDetector_KeepUsed1::getFactory() const { return KNNNoiseDetector_1::Factory::instance(); }

void vekKNNNoiseDetector_KeepUsed2::detect(vekDataSet& source, vekDataSet* kept, vekDataSet* removed) {
  // Exactly k neighbours are enough, as there is no substitute vote: each neighbour of the right
  // class in a correct vote counts as needed.
  const NeighbourLists lists = prepare(source, k_, true);
  for (std::size_t s = 0; s < lists.size(); ++s) {
    vekExample& example = source.getItem(s);
    if (!agreesWith(voteOver(lists[s].begin(), lists[s].end()), example)) continue;
    example.sample.marks() |= AgreedVote;
    // Every neighbour of the example's class took part in the correct vote.
    for (const auto& entry : lists[s])
      if (agreesWith(labelOf(entry, classIndex_), example)) entryExample(source, entry).sample.marks() |= NeededNeighbour;
  }
  // Only agreed votes count in this check, so a class whose examples are merely needed as
  // neighbours still causes everything to be kept. The split waits for the end of the loop because
  // a later example may yet mark an earlier one as needed.
  checkClasses(source);
  splitByFlag(source, kept, removed, AgreedVote | NeededNeighbour);
}

std::unique_ptr<vekDSModifier> vekKNNNoiseDetector_KeepUsed2::clone() const {
  return std::make_unique<vekKNNNoiseDetector_KeepUsed2>(*this);
}

const FactoryBase& vekKNNNoiseDetector_KeepUsed2::getFactory() const { return KNNNoiseDetector_2::Factory::instance(); }
