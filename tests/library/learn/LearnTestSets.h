#pragma once
// Helpers of the learner tests: generated sets, samples and exception texts.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "library/learn/MixedSet.h"

namespace learntest {

// Expects f to throw an E whose text is exactly the given one.
template <class E, class F>
void expectThrowWith(F&& f, const std::string& text) {
  try {
    f();
    ADD_FAILURE() << "nothing thrown; expected: " << text;
  } catch (const E& e) {
    EXPECT_EQ(e.what(), text);
  }
}

inline vekSample sampleOf(const std::vector<double>& values) {
  vekSample sample(values.size());
  for (std::size_t i = 0; i < values.size(); ++i) sample[i] = values[i];
  return sample;
}

}  // namespace learntest
