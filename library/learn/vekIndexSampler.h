#pragma once
#include <set>

// Draws distinct random integers in low .. low + width - 1 from the calling thread's C
// generator.
class vekIndexSampler {
 public:
  // width = high - low; with reseed the generator is seeded from the clock first.
  vekIndexSampler(int low, int high, bool reseed);
  // A number not drawn before. The generator reaches only 32,768 distinct results, so once
  // every reachable number has been drawn the next draw is returned as it comes.
  int next();

 private:
  int draw() const;
  int low_;
  double width_;
  std::set<int> drawn_;
};
