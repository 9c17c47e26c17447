#include "evaluate/ptTester.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>
#include <stdexcept>
#include <string_view>
#include <utility>

namespace {

constexpr std::size_t maxLineLength = 511;

std::string lineError(const std::string& prefix, int lineNumber, const std::string& middle,
                      const std::string& fileName) {
  return prefix + std::to_string(lineNumber) + middle + fileName;
}

// The next line, ended by CR, LF or CR LF alike (files come from every platform); false
// at the end of the input.
bool nextLine(std::istream& in, std::string& line) {
  line.clear();
  for (int c; (c = in.get()) != std::char_traits<char>::eof();) {
    if (c == '\n') return true;
    if (c == '\r') {
      if (in.peek() == '\n') in.get();
      return true;
    }
    line.push_back(static_cast<char>(c));
  }
  return !line.empty();
}

// Calls handle(lineNumber, line) for every line that keeps text once its comment is cut
// off. A directory opens as a stream here but reads nothing, so it is refused as a file
// that cannot be opened.
template <class Handle>
void forEachLine(const std::string& fileName, Handle handle) {
  std::error_code ignored;
  std::ifstream in(fileName, std::ios::binary);
  if (!in || std::filesystem::is_directory(fileName, ignored)) throw std::logic_error("Cannot open " + fileName);
  std::string line;
  for (int lineNumber = 1; nextLine(in, line); ++lineNumber) {
    if (line.size() > maxLineLength)
      throw std::logic_error(lineError("Line : ", lineNumber, " : too long. File : ", fileName));
    std::string_view text(line);
    text = text.substr(0, text.find('#'));
    if (!text.empty()) handle(lineNumber, text);
  }
}

// The fields of a line; throws the parse error when it has fewer than `required`.
std::vector<std::string_view> fields(std::string_view line, char separator, std::size_t required,
                                     int lineNumber, const std::string& fileName) {
  std::vector<std::string_view> result;
  for (;;) {
    const std::size_t end = line.find(separator);
    result.push_back(line.substr(0, end));
    if (end == std::string_view::npos) break;
    line.remove_prefix(end + 1);
  }
  if (result.size() < required)
    throw std::logic_error(lineError("Error parsing line : ", lineNumber, " : File : ", fileName));
  return result;
}

// The number at the front of a field after leading blanks, 0 when there is none (as the C
// library's atoi and atof read it, but in the classic locale always).
template <class Number>
Number leadingNumber(std::string_view field) {
  const std::size_t start = field.find_first_not_of(" \t\n\v\f\r");
  if (start == std::string_view::npos) return Number{};
  field.remove_prefix(start);
  if (field.front() == '+') field.remove_prefix(1);
  Number value{};
  if (std::from_chars(field.data(), field.data() + field.size(), value).ec != std::errc{}) return Number{};
  return value;
}

// t of the differences' mean. The deviation is taken around the mean (not from the sums of
// d and d squared, whose cancellation leaves rounding noise of about 1e-8 of the differences
// when they are all equal), and a spread below 1e-9 of the largest difference is rounding in
// the differences themselves. Differences that do not vary give 0 when they are all 0, and
// otherwise an infinite t with the sign of their mean: the most significant difference there
// is, not none.
double pairedT(const std::vector<double>& differences) {
  if (differences.size() < 2) return 0.0;
  const double n = static_cast<double>(differences.size());
  double sum = 0.0, largest = 0.0;
  for (double d : differences) {
    sum += d;
    largest = std::max(largest, std::fabs(d));
  }
  const double mean = sum / n;
  double squares = 0.0;
  for (double d : differences) squares += (d - mean) * (d - mean);
  const double s = std::sqrt(squares / (n * (n - 1.0)));
  if (!(s > 1e-9 * largest)) return largest == 0.0 ? 0.0 : std::copysign(std::numeric_limits<double>::infinity(), mean);
  return mean / s;
}

// A difference of two accuracies rounded at the twelfth significant digit of the larger of
// them, the precision the result files' numbers carry: below it a difference is only the
// binary rounding of its operands, so differences equal as written (85.5 - 85.4 and
// 60.2 - 60.1) come out equal and share their rank.
double roundedDifference(double first, double second) {
  constexpr int significantDigits = 12;
  const double difference = first - second;
  if (difference == 0.0 || !std::isfinite(difference)) return difference;
  const int magnitude = static_cast<int>(std::floor(std::log10(std::max(std::fabs(first), std::fabs(second)))));
  const int decimals = std::max(0, significantDigits - 1 - magnitude);
  char text[512];  // the longest fixed form: 309 integer digits, or 335 decimals of a tiny value
  const auto written = std::to_chars(text, text + sizeof text, difference, std::chars_format::fixed, decimals);
  double rounded = difference;
  std::from_chars(text, written.ptr, rounded);
  return rounded;
}

struct RankSums {
  int n = 0;
  double firstGreater = 0.0;
  double secondGreater = 0.0;
};

// Ranks the nonzero differences by magnitude, ties sharing their average rank. A NaN or
// an infinity (an accuracy read as "nan" or "inf") is no measurement: it has no rank and is
// dropped with the zeros.
RankSums signedRankSums(std::vector<double> differences) {
  std::erase_if(differences, [](double d) { return d == 0.0 || !std::isfinite(d); });
  std::sort(differences.begin(), differences.end(),
            [](double a, double b) { return std::fabs(a) < std::fabs(b); });
  RankSums sums;
  sums.n = static_cast<int>(differences.size());
  for (std::size_t first = 0; first < differences.size();) {
    std::size_t last = first;
    while (last + 1 < differences.size() && std::fabs(differences[last + 1]) == std::fabs(differences[first]))
      ++last;
    const double rank = (static_cast<double>(first + 1) + static_cast<double>(last + 1)) / 2.0;
    for (std::size_t i = first; i <= last; ++i) (differences[i] > 0 ? sums.firstGreater : sums.secondGreater) += rank;
    first = last + 1;
  }
  return sums;
}

}  // namespace

// Keeps the sink for the length of one run, however the run ends.
class ptTester::SinkScope {
 public:
  SinkScope(ptTester& tester, ptINotify& sink) : tester_(tester) { tester_.sink_ = &sink; }
  ~SinkScope() { tester_.sink_ = nullptr; }
  SinkScope(const SinkScope&) = delete;
  SinkScope& operator=(const SinkScope&) = delete;

 private:
  ptTester& tester_;
};

ptTester::ptTester(std::string firstFile, std::string secondFile)
    : fileNames_{std::move(firstFile), std::move(secondFile)} {}

void ptTester::clearData() {
  for (auto& map : testData_) map.clear();
  for (auto& map : resultData_) map.clear();
}

void ptTester::runPairedTest(ptINotify& sink) {
  SinkScope scope(*this, sink);
  clearData();
  readExtendedFile(fileNames_[0], 1);
  readExtendedFile(fileNames_[1], 2);
  pairedTest();
}

void ptTester::runWilcoxonTest(ptINotify& sink) {
  SinkScope scope(*this, sink);
  clearData();
  readResultFile(fileNames_[0], 1);
  readResultFile(fileNames_[1], 2);
  wilcoxonTest();
}

void ptTester::readExtendedFile(const std::string& fileName, int which) {
  TestDataMap& map = testData_.at(static_cast<std::size_t>(which - 1));
  forEachLine(fileName, [&](int lineNumber, std::string_view line) {
    const auto field = fields(line, ',', 5, lineNumber, fileName);
    ptSingleTestData test;
    test.datasetName = std::string(field[0]);
    test.pass = leadingNumber<int>(field[1]);
    test.trainSize = leadingNumber<int>(field[2]);
    test.testSize = leadingNumber<int>(field[3]);
    test.accuracy = leadingNumber<double>(field[4]);
    ptDatasetTestData& dataset = map[test.datasetName];
    dataset.name = test.datasetName;
    dataset.tests.push_back(std::move(test));
  });
}

void ptTester::readResultFile(const std::string& fileName, int which) {
  ResultDataMap& map = resultData_.at(static_cast<std::size_t>(which - 1));
  forEachLine(fileName, [&](int lineNumber, std::string_view line) {
    const auto field = fields(line, '\t', 6, lineNumber, fileName);
    if (field[0] == "Data Set") return;
    const std::string name(field[0]);
    map.try_emplace(name, wtSingleTestData{name, leadingNumber<double>(field[2])});
  });
}

void ptTester::pairedTest() {
  for (auto& [name, first] : testData_[0]) {
    const auto match = testData_[1].find(name);
    if (match == testData_[1].end() || match->second.tests.size() != first.tests.size()) continue;
    std::vector<double> differences;
    for (std::size_t i = 0; i < first.tests.size(); ++i)
      differences.push_back(first.tests[i].accuracy - match->second.tests[i].accuracy);
    // An accuracy read as "nan" or "inf" is no measurement: its t would be undefined or
    // infinitely significant.
    if (!std::all_of(differences.begin(), differences.end(), [](double d) { return std::isfinite(d); })) continue;
    sink_->notify(0, name, static_cast<int>(differences.size()) - 1, pairedT(differences));
  }
}

void ptTester::wilcoxonTest() {
  std::vector<double> differences;
  for (const auto& [name, first] : resultData_[0]) {
    const auto match = resultData_[1].find(name);
    if (match != resultData_[1].end()) differences.push_back(roundedDifference(first.accuracy, match->second.accuracy));
  }
  const RankSums sums = signedRankSums(std::move(differences));
  if (sums.firstGreater == 0.0 && sums.secondGreater == 0.0) return;
  sink_->notify(1, "- (Acc1 > Acc2)", sums.n, sums.firstGreater);
  sink_->notify(1, "+ (Acc1 < Acc2)", sums.n, sums.secondGreater);
}
