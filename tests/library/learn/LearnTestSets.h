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

using vekTest::sampleOf;

}  // namespace learntest
