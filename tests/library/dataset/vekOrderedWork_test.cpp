/*
 * Runs squaring jobs through a vekOrderedWork pool and checks that take() hands them back in
 * submission order, for several thread counts. A job that throws keeps its place in that order,
 * and its exception surfaces from the take() that reaches it.
 */
#include "dataset/vekOrderedWork.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

namespace {

struct Square {
  int n = 0;
  long long square = 0;
};

void square(Square& job) {
  if (job.n == 13) throw std::runtime_error("thirteen");
  job.square = static_cast<long long>(job.n) * job.n;
}

TEST(vekOrderedWork, JobsComeBackInTheOrderGivenWhateverTheThreads) {
  for (std::size_t threads : {0, 1, 4}) {
    vekOrderedWork<Square> work(threads, square);
    // Starts at 14 because square() throws for 13.
    int next = 14;
    // Submitting stops once pending() reaches window(), then one take() makes room for the next
    // job.
    for (int taken = 14; taken < 2000; ++taken) {
      while (next < 2000 && work.pending() < work.window()) work.submit({next++, 0});
      const Square done = work.take();
      ASSERT_EQ(done.n, taken) << threads;
      ASSERT_EQ(done.square, static_cast<long long>(taken) * taken) << threads;
    }
    EXPECT_EQ(work.pending(), 0u);
  }
}

TEST(vekOrderedWork, AJobsErrorIsThrownWhenItIsTakenAndTheOthersStillComeBack) {
  for (std::size_t threads : {1, 4}) {
    vekOrderedWork<Square> work(threads, square);
    // Submits 12, 13 and 14, so the takes give 144, the error, then 196.
    for (int n = 12; n < 15; ++n) work.submit({n, 0});
    EXPECT_EQ(work.take().square, 144);
    try {
      work.take();
      ADD_FAILURE() << "no error";
    } catch (const std::runtime_error& e) {
      EXPECT_EQ(std::string(e.what()), "thirteen");
    }
    EXPECT_EQ(work.take().square, 196);
  }
}

TEST(vekOrderedWork, APoolGoingWithJobsUntakenWaitsForThoseRunning) {
  vekOrderedWork<Square> work(4, square);
  // Nothing is taken, so the destructor meets unfinished jobs, and the error of job 13 has no
  // take() to surface from.
  for (int n = 0; n < 100; ++n) work.submit({n, 0});
}

}  // namespace
