// Rule generalisation, coverage and the passes that remove and prune rules.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <stdexcept>
#include <string>

#include "learn/rise/vekRISELD.h"
#include "learn/vekWorkTeam.h"
#include "runtime/CrtRandom.h"

namespace {
constexpr double tolerance = 0.0001;

// The nearest exemplar one part of a scan found.
struct Nearest {
  double distance = 1.0;
  int exemplar = -1;
};
}  // namespace

// What the settling pass of one piece of updateCoverage found.
struct PieceCoverage {
  std::vector<int> covered;
  int right = 0;
  int wrong = 0;
  int candidate = -1;
};

// In order, each exemplar's distance would be cut short against the larger of its winner
// distance and the best same-class distance before it. The first pass measures every piece
// with its own running best, never below that bound (nothing earlier lowered it), so what
// it cuts short the pass in order cuts short too. The second pass starts every piece from
// the best over the earlier pieces, which is the bound in order exactly, settles the cuts
// and finds the coverage; the pieces' findings are then joined in order.
void vekRISELD::updateCoverage(int a) {
  RISERule& rule = rules_[static_cast<std::size_t>(a)];
  const std::size_t count = exemplars_.size();
  const std::size_t pieceSize = boundedPieceSize(count);
  const unsigned pieces = vekWorkTeam::piecesFor(count, pieceSize);
  distances_.resize(count);
  std::vector<double> startBest(pieces + 1, 1.0);
  scan(count, pieceSize, [&](std::size_t begin, std::size_t end, unsigned piece) {
    double best = 1.0;
    for (std::size_t p = begin; p < end; ++p) {
      if (static_cast<int>(p) == rule.source) continue;
      const vekRISEExemplar& exemplar = exemplars_[p];
      const double d = distanceTo(rule, pointOf(static_cast<int>(p)), std::max(best, exemplar.winnerDistance));
      distances_[p] = d;
      if (0 < d && d < best && exemplar.classCode == rule.classCode) best = d;
    }
    startBest[piece + 1] = best;
  });
  for (unsigned piece = 1; piece <= pieces; ++piece) startBest[piece] = std::min(startBest[piece], startBest[piece - 1]);

  std::vector<PieceCoverage> found(pieces);
  scan(count, pieceSize, [&](std::size_t begin, std::size_t end, unsigned piece) {
    PieceCoverage& here = found[piece];
    double best = startBest[piece];
    for (std::size_t p = begin; p < end; ++p) {
      const int e = static_cast<int>(p);
      if (e == rule.source) continue;
      vekRISEExemplar& exemplar = exemplars_[p];
      double d = distances_[p];
      if (options_.usePruning && d - std::max(best, exemplar.winnerDistance) > tolerance) d = 1.0;
      exemplar.candidateDistance = d;
      if (d == 0 && !rule.covered.contains(e)) {
        here.covered.push_back(e);
        ++(exemplar.classCode == rule.classCode ? here.right : here.wrong);
      } else if (0 < d && d < best && exemplar.classCode == rule.classCode) {
        best = d;
        here.candidate = e;
      }
    }
  });

  int candidate = -1;
  for (const PieceCoverage& here : found) {
    for (int e : here.covered) rule.covered.insert(e);
    rule.right += here.right;
    rule.wrong += here.wrong;
    if (here.candidate >= 0) candidate = here.candidate;
  }
  rule.nextCandidate = candidate;
}

// Each part finds its first nearest exemplar; the first part holding the smallest
// distance gives the answer, as one pass in order would.
int vekRISELD::nearestUncovered(int a) const {
  const RISERule& rule = getRule(a);
  const std::size_t count = exemplars_.size();
  const std::size_t pieceSize = boundedPieceSize(count);
  std::vector<Nearest> found(vekWorkTeam::piecesFor(count, pieceSize));
  scan(count, pieceSize, [&](std::size_t begin, std::size_t end, unsigned part) {
    Nearest nearest;
    for (std::size_t p = begin; p < end; ++p) {
      const int e = static_cast<int>(p);
      if (e == rule.source || exemplars_[p].classCode != rule.classCode || rule.covered.contains(e)) continue;
      const double d = distanceTo(rule, pointOf(e), nearest.distance);
      if (0 < d && d < nearest.distance) nearest = {d, e};
    }
    found[part] = nearest;
  });
  Nearest nearest;
  for (const Nearest& part : found)
    if (part.exemplar >= 0 && part.distance < nearest.distance) nearest = part;
  return nearest.exemplar;
}

void vekRISELD::extendRule(RISERule& rule, int exemplar) const {
  if (rule.covered.insert(exemplar)) ++rule.right;
  const std::vector<double>& values = exemplars_[static_cast<std::size_t>(exemplar)].values;
  for (std::size_t a = 0; a < attributes_.size(); ++a) {
    RISECondition& condition = rule.conditions[a];
    const double v = values[a];
    if (!attributes_[a].isNumeric()) {
      if (!condition.any && !isSameValue(v, condition.value)) condition.any = true;
    } else if (!vekValue::isMissing(v)) {
      if (condition.any) {
        condition.lower = condition.upper = v;
        condition.any = false;
      } else if (v > condition.upper) {
        condition.upper = v;
      } else if (v < condition.lower) {
        condition.lower = v;
      }
    }
  }
}

// An exemplar without a winner goes to the rule only when the rule is clearly nearer than
// the distance it stands at.
bool vekRISELD::goesToRule(int a, const vekRISEExemplar& exemplar) const {
  const int w = exemplar.winner;
  if (w == a) return true;
  const double dW = exemplar.winnerDistance, dA = exemplar.candidateDistance;
  if (dW - dA > tolerance) return true;
  return w >= 0 && std::abs(dA - dW) < tolerance && isCloser(a, w);
}

// Pieces collect their exemplars in order; joined in piece order they keep it.
int vekRISELD::accuracyGain(int a, std::vector<int>& gainers) const {
  gainers.clear();
  const RISERule& rule = getRule(a);
  const std::size_t count = exemplars_.size();
  constexpr std::size_t pieceSize = 256;
  std::vector<std::vector<int>> pieceGainers(vekWorkTeam::piecesFor(count, pieceSize));
  std::vector<int> pieceGain(pieceGainers.size(), 0);
  scan(count, pieceSize, [&](std::size_t begin, std::size_t end, unsigned piece) {
    for (std::size_t p = begin; p < end; ++p) {
      if (static_cast<int>(p) == rule.source) continue;
      const vekRISEExemplar& exemplar = exemplars_[p];
      if (!goesToRule(a, exemplar)) continue;
      pieceGainers[piece].push_back(static_cast<int>(p));
      const bool ruleRight = rule.classCode == exemplar.classCode;
      const bool winnerRight = exemplar.winner >= 0 && getRule(exemplar.winner).classCode == exemplar.classCode;
      if (ruleRight && !winnerRight) ++pieceGain[piece];
      if (winnerRight && !ruleRight) --pieceGain[piece];
    }
  });
  int gain = 0;
  for (std::size_t piece = 0; piece < pieceGainers.size(); ++piece) {
    gainers.insert(gainers.end(), pieceGainers[piece].begin(), pieceGainers[piece].end());
    gain += pieceGain[piece];
  }
  return gain;
}

bool vekRISELD::generaliseRule(int a, std::vector<int>& gainers) {
  gainers.clear();
  const RISERule& current = getRule(a);
  const int target = options_.speedUp && current.nextCandidate != -1 ? current.nextCandidate : nearestUncovered(a);
  if (target < 0) return false;
  RISERule kept = current;
  extendRule(rules_[static_cast<std::size_t>(a)], target);
  updateCoverage(a);
  const int gain = accuracyGain(a, gainers);
  if (options_.lessRules ? gainTotal_ + gain >= 0 : gain >= 0) {
    if (options_.lessRules) gainTotal_ += gain;
    return true;
  }
  rules_[static_cast<std::size_t>(a)] = std::move(kept);
  return false;
}

bool vekRISELD::sameConditions(const RISERule& a, const RISERule& b) const {
  for (std::size_t i = 0; i < attributes_.size(); ++i) {
    const RISECondition& x = a.conditions[i];
    const RISECondition& y = b.conditions[i];
    if (attributes_[i].isNumeric()) {
      if (!isSameValue(x.upper, y.upper) || !isSameValue(x.lower, y.lower)) return false;
    } else if (x.any != y.any || (!x.any && !isSameValue(x.value, y.value))) {
      return false;
    }
  }
  return true;
}

int vekRISELD::findSameRule(int a) const {
  const RISERule& rule = getRule(a);
  for (int d = 0; d < ruleCount_; ++d)
    if (d != a && getRule(d).classCode == rule.classCode && sameConditions(getRule(d), rule)) return d;
  return -1;
}

// A refused generalisation leaves nothing behind but the exemplars' candidate distances,
// which the next attempt measures afresh; so until some generalisation is accepted, trying
// a refused rule again would be refused again, and is skipped.
void vekRISELD::induceRules() {
  std::vector<int> gainers;
  constexpr std::uint64_t never = ~std::uint64_t{0};
  std::vector<std::uint64_t> refusedAt(static_cast<std::size_t>(ruleCount_), never);
  std::uint64_t accepted = 0;
  bool changed = true;
  while (changed && ruleCount_ > 0) {
    changed = false;
    for (int i = 0; i < 4 * ruleCount_; ++i) {
      const int a = crt::rand() % ruleCount_;
      std::uint64_t& refused = refusedAt[static_cast<std::size_t>(a)];
      if (refused == accepted) continue;
      if (!generaliseRule(a, gainers)) {
        refused = accepted;
        continue;
      }
      ++accepted;
      changed = true;
      const int same = findSameRule(a);
      const int winner = same >= 0 ? same : a;
      for (int p : gainers) {
        vekRISEExemplar& exemplar = exemplars_[static_cast<std::size_t>(p)];
        exemplar.winner = winner;
        exemplar.winnerDistance = exemplar.candidateDistance;
      }
      if (same >= 0) deleteRule(a);
    }
  }
}

void vekRISELD::deleteRule(int a) {
  if (a < 0 || a >= ruleCount_) throw std::out_of_range("Out of range. No rule at position " + std::to_string(a));
  const int last = ruleCount_ - 1;
  std::swap(rules_[static_cast<std::size_t>(a)], rules_[static_cast<std::size_t>(last)]);
  --ruleCount_;
  rules_.resize(static_cast<std::size_t>(ruleCount_) + 1);
  std::vector<int> orphans;
  for (std::size_t p = 0; p < exemplars_.size(); ++p) {
    int& winner = exemplars_[p].winner;
    if (winner == a)
      orphans.push_back(static_cast<int>(p));
    else if (winner == last)
      winner = a;
  }
  reassignWinners(orphans);
}

bool vekRISELD::restoreDeletedRule(int position) {
  if (rules_.size() <= static_cast<std::size_t>(ruleCount_) || position < 0 || position > ruleCount_) return false;
  std::swap(rules_[static_cast<std::size_t>(ruleCount_)], rules_[static_cast<std::size_t>(position)]);
  ++ruleCount_;
  return true;
}

void vekRISELD::reassignWinners(const std::vector<int>& exemplars) {
  scan(exemplars.size(), 8, [&](std::size_t begin, std::size_t end, unsigned) {
    for (std::size_t i = begin; i < end; ++i) {
      const int p = exemplars[i];
      exemplars_[static_cast<std::size_t>(p)].winner = nearestRuleTo(pointOf(p));
    }
  });
}

void vekRISELD::countWins() {
  for (int r = 0; r < ruleCount_; ++r) rules_[static_cast<std::size_t>(r)].wins = rules_[static_cast<std::size_t>(r)].correctWins = 0;
  std::vector<int> everyone(exemplars_.size());
  for (std::size_t p = 0; p < everyone.size(); ++p) everyone[p] = static_cast<int>(p);
  reassignWinners(everyone);
  for (const auto& exemplar : exemplars_) {
    if (exemplar.winner < 0) continue;
    RISERule& rule = rules_[static_cast<std::size_t>(exemplar.winner)];
    ++rule.wins;
    if (rule.classCode == exemplar.classCode) ++rule.correctWins;
  }
}

void vekRISELD::removeNoWinRules() {
  countWins();
  bool deleted = true;
  while (deleted) {
    deleted = false;
    for (int r = 0; r < ruleCount_;) {
      if (getRule(r).wins == 0) {
        deleteRule(r);
        deleted = true;
      } else {
        ++r;
      }
    }
  }
}

void vekRISELD::pruneRules() {
  double accuracy = trainingAccuracy();
  bool deleted = true;
  while (deleted) {
    deleted = false;
    for (int r = 0; r < ruleCount_;) {
      const std::vector<int> winners = getWinners();
      deleteRule(r);
      const double after = trainingAccuracy();
      if (after < accuracy) {
        restoreDeletedRule(r);
        setWinners(winners);
        ++r;
      } else {
        accuracy = after;
        deleted = true;
      }
    }
  }
}
