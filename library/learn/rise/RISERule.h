#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

// One attribute's test in a rule: an interval of a numeric attribute or one value of a
// nominal one; any accepts every value.
struct RISECondition {
  double upper = 0.0;
  double lower = 0.0;
  double value = 0.0;
  bool any = false;
  // Position of value in the attribute's distance table (nominal attributes only).
  int slot = 0;
};

// The exemplars a rule covers, as one bit per exemplar index.
class RISECoverSet {
 public:
  void resize(std::size_t exemplars) { words_.assign((exemplars + 63) / 64, 0); count_ = 0; }
  bool contains(int exemplar) const {
    return (words_[static_cast<std::size_t>(exemplar) >> 6] >> (exemplar & 63)) & 1u;
  }
  // False when the exemplar was in the set already.
  bool insert(int exemplar) {
    std::uint64_t& word = words_[static_cast<std::size_t>(exemplar) >> 6];
    const std::uint64_t bit = std::uint64_t{1} << (exemplar & 63);
    if (word & bit) return false;
    word |= bit;
    ++count_;
    return true;
  }
  int size() const { return count_; }

 private:
  std::vector<std::uint64_t> words_;
  int count_ = 0;
};

struct RISERule {
  // The exemplar the rule was made from; a rule seeded from a prototype holds the
  // prototype's position plus the exemplar count, which names no exemplar.
  int source = -1;
  std::vector<RISECondition> conditions;
  int classCode = 0;
  RISECoverSet covered;
  int right = 0;
  int wrong = 0;
  int wins = 0;
  int correctWins = 0;
  // The nearest exemplar of the rule's class outside it, -1 for none.
  int nextCandidate = -1;
};
