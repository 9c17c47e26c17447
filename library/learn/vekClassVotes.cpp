/*
 * Tallies neighbours' votes per label, then ranks the records by vote count first and by two
 * distance measures in the requested order. Records are scanned in label order under a strict
 * comparison, so a full tie stays with the earlier label.
 */
#include "learn/vekClassVotes.h"

void vekClassVotes::add(double label, double distance) {
  vekVoteRecord& record = records_[label];
  // A fresh record's minimum is 0, which no real distance would undercut, so the first vote sets
  // it outright.
  if (record.votes == 0 || distance < record.minimum) record.minimum = distance;
  ++record.votes;
  record.sum += distance;
}

void vekClassVotes::removeAverageVote(double label) {
  const auto it = records_.find(label);
  if (it == records_.end() || it->second.votes == 0) return;
  vekVoteRecord& record = it->second;
  // Divides before the count drops, which keeps the average: 4 votes summing to 10 become 3
  // summing to 7.5. The minimum stays, and a record reaching 0 votes remains in the map.
  record.sum -= record.sum / record.votes;
  --record.votes;
}

vekClassVotes::const_iterator vekClassVotes::best(vekVoteOrder order) const {
  auto winner = records_.begin();
  for (auto it = records_.begin(); it != records_.end(); ++it)
    if (outranks(it->second, winner->second, order)) winner = it;
  return winner;
}

const vekVoteRecord* vekClassVotes::find(double label) const {
  const auto it = records_.find(label);
  return it == records_.end() ? nullptr : &it->second;
}

bool outranks(const vekVoteRecord& candidate, const vekVoteRecord& best, vekVoteOrder order) {
  if (candidate.votes != best.votes) return candidate.votes > best.votes;
  const bool byMinimum = order == vekVoteOrder::MinimumThenSum;
  const double firstC = byMinimum ? candidate.minimum : candidate.sum;
  const double firstB = byMinimum ? best.minimum : best.sum;
  if (firstC != firstB) return firstC < firstB;
  const double secondC = byMinimum ? candidate.sum : candidate.minimum;
  const double secondB = byMinimum ? best.sum : best.minimum;
  return secondC < secondB;
}

double bestLabel(const vekClassVotes& votes, vekVoteOrder order) {
  const auto winner = votes.best(order);
  return winner == votes.end() ? getMissingValue() : winner->first;
}
