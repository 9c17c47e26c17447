#pragma once
#include <array>

// One-sided critical values of Student's t and of the Wilcoxon signed-rank sum, and the
// significance levels a statistic reaches in them.

struct tCriticalRow {
  double degreesOfFreedom;  // the largest double stands for infinity
  std::array<double, 7> values;
};
// Degrees of freedom 1..30, 40, 60, 120 and infinity.
inline constexpr int tCriticalRowCount = 34;
extern const std::array<double, 7> tAlphas;  // 0.1 0.05 0.025 0.01 0.005 0.001 0.0005
extern const std::array<tCriticalRow, tCriticalRowCount> tCriticalValues;

inline constexpr int wilcoxonMinN = 5;
inline constexpr int wilcoxonMaxN = 50;
extern const std::array<double, 4> wilcoxonAlphas;  // 0.05 0.025 0.01 0.005
// Row N - 5 holds the critical values for N; -1 where none exists.
extern const std::array<std::array<int, 4>, wilcoxonMaxN - wilcoxonMinN + 1> wilcoxonCriticalValues;

// The smallest tabled alpha whose critical value |t| reaches in the first row with at
// least f degrees of freedom; 1.0 when it reaches none.
double lookupTAlpha(int f, double absoluteT);
// The smallest tabled alpha whose critical value is still at least the rank sum;
// std::logic_error when N is out of the table or the sum exceeds the 0.05 value.
double lookupWilcoxonAlpha(int n, double rankSum);
