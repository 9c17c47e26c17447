#pragma once
#include <map>

#include "dataset/vekSample.h"
#include "dataset/vekValue.h"

// The votes one label got from a set of neighbours.
struct vekVoteRecord {
  int votes = 0;
  double sum = 0.0;      // of the voters' distances
  double minimum = 0.0;  // the nearest voter's distance
};

// How records are ranked after their votes: the learner prefers the nearest voter, the
// noise detectors the smaller distance sum. Full ties keep the earlier label.
enum class vekVoteOrder { MinimumThenSum, SumThenMinimum };

// One record per label, in label order (missing first).
class vekClassVotes {
 public:
  using Records = std::map<double, vekVoteRecord, vekValueLess>;
  using const_iterator = Records::const_iterator;

  // One more vote for the label at the distance.
  void add(double label, double distance);
  // Takes back one average vote of the label: the sum loses sum / votes, then one vote.
  void removeAverageVote(double label);

  // The winning record; end() when there are none.
  const_iterator best(vekVoteOrder order) const;
  bool empty() const { return records_.empty(); }
  const_iterator begin() const { return records_.begin(); }
  const_iterator end() const { return records_.end(); }
  const vekVoteRecord* find(double label) const;

 private:
  Records records_;
};

// True when the candidate record outranks the best so far.
bool outranks(const vekVoteRecord& candidate, const vekVoteRecord& best, vekVoteOrder order);

// The winning label; the missing value when nobody voted.
double bestLabel(const vekClassVotes& votes, vekVoteOrder order);
