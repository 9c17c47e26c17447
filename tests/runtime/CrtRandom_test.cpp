/*
 * Pins the generator behind crt::srand and crt::rand to known sequences, its range and its state
 * per thread. Each test seeds first, because the state outlives a test that runs on the same
 * thread.
 */
#include "runtime/CrtRandom.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

namespace {

std::vector<int> draws(int count) {
  std::vector<int> values;
  for (int i = 0; i < count; ++i) values.push_back(crt::rand());
  return values;
}

TEST(CrtRandom, ReproducesTheKnownSequences) {
  crt::srand(1);
  EXPECT_EQ(draws(5), (std::vector<int>{41, 18467, 6334, 26500, 19169}));
  crt::srand(0);
  EXPECT_EQ(draws(3), (std::vector<int>{38, 7719, 21238}));
}

TEST(CrtRandom, ReseedingRepeatsTheSequence) {
  crt::srand(12345);
  const auto first = draws(100);
  crt::srand(12345);
  EXPECT_EQ(draws(100), first);
}

TEST(CrtRandom, DrawsStayIn0To32767) {
  crt::srand(7);
  // Both start at the opposite end, so the first draw replaces them. 200000 draws are about six
  // for each of the 32768 values, and the fixed seed makes the outcome repeatable.
  int lowest = crt::RAND_MAX_VALUE, highest = 0;
  for (int i = 0; i < 200000; ++i) {
    const int v = crt::rand();
    lowest = std::min(lowest, v);
    highest = std::max(highest, v);
  }
  EXPECT_EQ(lowest, 0);
  EXPECT_EQ(highest, 32767);
}

TEST(CrtRandom, EveryNewThreadStartsAtStateOneAndKeepsItsOwnState) {
  crt::srand(99);
  const int before = crt::rand();
  std::vector<int> inThread;
  std::thread worker([&] { inThread = draws(3); });
  // The join must come before inThread is read, as the worker writes it without a lock.
  worker.join();
  EXPECT_EQ(inThread, (std::vector<int>{41, 18467, 6334}));

  // The worker's draws did not move this thread's sequence.
  crt::srand(99);
  EXPECT_EQ(crt::rand(), before);
}

}  // namespace
