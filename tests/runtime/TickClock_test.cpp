/*
 * Checks the tick counters against a real sleep and the calendar time against the C library.
 */
#include "runtime/TickClock.h"

#include <gtest/gtest.h>

#include <chrono>
#include <ctime>
#include <thread>

namespace {

TEST(TickClock, CountsWallMillisecondsAlsoWhileTheThreadSleeps) {
  const auto clockBefore = crt::clock();
  const auto ticksBefore = crt::tickCount();
  std::this_thread::sleep_for(std::chrono::milliseconds(30));
  // A processor-time clock would hardly move while sleeping.
  EXPECT_GE(crt::clock() - clockBefore, 30);
  // sleep_for waits at least the time asked for, so 30 is a lower bound; a busy machine may take
  // longer.
  EXPECT_GE(crt::tickCount() - ticksBefore, 30u);
  EXPECT_EQ(crt::CLOCKS_PER_SECOND, 1000);
}

TEST(TickClock, NeverRunsBackwards) {
  long last = crt::clock();
  for (int i = 0; i < 10000; ++i) {
    const long now = crt::clock();
    ASSERT_GE(now, last);
    last = now;
  }
}

TEST(TickClock, TimeIsTheCalendarTimeInSeconds) {
  const std::time_t now = std::time(nullptr);
  // The two clocks are read one after the other, so a second may turn in between.
  EXPECT_NEAR(static_cast<double>(crt::time()), static_cast<double>(now), 2.0);
}

}  // namespace
