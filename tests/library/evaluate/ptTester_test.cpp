/*
 * Runs ptTester on small text files and checks the rows it sends and the errors it throws. The
 * fixture writes the inputs into a temporary folder, and a recording sink collects what each run
 * reports. Paired runs read comma-separated test lines and send one row per comparable dataset;
 * Wilcoxon runs read tab-separated summaries and send two rows, one for each sign of the
 * difference. Several tests call the read methods directly to look at the parsed data, and
 * failures are compared by their full std::logic_error message.
 */
#include "evaluate/ptTester.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

#include "evaluate/ptCriticalValues.h"

namespace {

struct Row {
  // 0 for a paired t row, 1 for a Wilcoxon row.
  int kind;
  std::string name;
  // Degrees of freedom in a paired row, so three tests give 2; in a Wilcoxon row, the number of
  // differences that were ranked.
  int n;
  // The t value in a paired row, the sum of ranks for one sign in a Wilcoxon row.
  double statistic;
};

// Keeps the rows in the order of arrival, which lets tests check the order as well as the values.
class RecordingSink : public ptINotify {
 public:
  void notify(int kind, const std::string& name, int n, double statistic) override {
    rows.push_back({kind, name, n, statistic});
  }
  std::vector<Row> rows;
};

class ptTesterTest : public ::testing::Test {
 protected:
  // The process id and test name in the folder name keep tests that run at the same time from
  // overwriting each other's files.
  void SetUp() override {
    folder_ = std::filesystem::temp_directory_path() /
              ("ptTester_" + std::to_string(::getpid()) + "_" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(folder_);
  }
  void TearDown() override { std::filesystem::remove_all(folder_); }

  // Binary mode keeps the line ends exactly as given, which the line-end tests depend on. The
  // stream is a temporary, so the file is flushed and closed before the path is returned. A second
  // call with the same name replaces the earlier content, as happens in the loops.
  std::string file(const std::string& name, const std::string& text) {
    const std::string path = (folder_ / name).string();
    std::ofstream(path, std::ios::binary) << text;
    return path;
  }

  std::vector<Row> pairedRows(const std::string& first, const std::string& second) {
    RecordingSink sink;
    ptTester(file("first.txt", first), file("second.txt", second)).runPairedTest(sink);
    return sink.rows;
  }

  std::vector<Row> wilcoxonRows(const std::string& first, const std::string& second) {
    RecordingSink sink;
    ptTester(file("first.txt", first), file("second.txt", second)).runWilcoxonTest(sink);
    return sink.rows;
  }

  std::filesystem::path folder_;
};

// Returns the message of a std::logic_error or of a class derived from it. Another kind of
// exception passes through and fails the test, and a run without one yields "no error", which then
// shows up in the failed comparison.
std::string logicErrorOf(const std::function<void()>& run) {
  try {
    run();
  } catch (const std::logic_error& e) {
    return e.what();
  }
  return "no error";
}

// Lines of the batch summary: name, a column, the test accuracy, three more columns.
std::string summaryLine(const std::string& name, double accuracy) {
  // std::to_string prints six decimals, so 93.5 is written as 93.500000. Tests that need other
  // text, such as inf or nan, build the line themselves.
  return name + "\t1\t" + std::to_string(accuracy) + "\t0\t0\t0\n";
}

// The differences are 0.1, 0 and 0.1, with sum 0.2 and sum of squares 0.02. The mean 0.0667 is
// divided by sqrt((0.02 - 0.04 / 3) / (3 * 2)) = 0.0333, which gives t = 2 with 2 degrees of
// freedom.
TEST_F(ptTesterTest, PairsTheTestsOfEachDatasetInFileOrder) {
  const auto rows = pairedRows("A,0,90,10,0.9\nA,1,90,10,0.8\nA,2,90,10,0.7\n",
                               "A,0,90,10,0.8\nA,1,90,10,0.8\nA,2,90,10,0.6\n");
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0].kind, 0);
  EXPECT_EQ(rows[0].name, "A");
  EXPECT_EQ(rows[0].n, 2);
  EXPECT_NEAR(rows[0].statistic, (0.2 / 3) / std::sqrt((0.02 - 0.04 / 3) / 6), 1e-9);
  EXPECT_NEAR(rows[0].statistic, 2.0, 1e-6);
}

// Tests are grouped by name even when the lines of other datasets stand between them. For B the
// differences are 0.1 and 0.3: the mean is 0.2 and its standard error 0.1, so t is 2.
TEST_F(ptTesterTest, SendsRowsOnlyForDatasetsWithTheSameNumberOfTests) {
  const auto rows = pairedRows(
      "B,0,9,1,0.5\nC,0,9,1,0.4\nA,0,9,1,0.9\nB,1,9,1,0.7\nA,1,9,1,0.8\nA,2,9,1,0.75\nD,0,9,1,1\n",
      "A,0,9,1,0.8\nA,1,9,1,0.8\nA,2,9,1,0.6\nA,3,9,1,0.6\nB,0,9,1,0.4\nB,1,9,1,0.4\nc,0,9,1,0.4\n");
  // A has three tests against four, C is "c" in the second file, D is missing there.
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0].name, "B");
  EXPECT_EQ(rows[0].n, 1);
  EXPECT_NEAR(rows[0].statistic, 0.2 / 0.1, 1e-9);
}

// One bad accuracy removes the whole dataset, not just that pair: A has a usable first test and
// still gets no row, while B is reported as usual.
TEST_F(ptTesterTest, ADatasetWithAnAccuracyThatIsNoNumberGetsNoRow) {
  // "nan" and "inf" read as numbers; they would make t infinite or undefined.
  for (const char* accuracy : {"nan", "inf", "-inf"}) {
    const auto rows = pairedRows(std::string("A,0,9,1,0.9\nA,1,9,1,") + accuracy + "\nB,0,9,1,0.5\nB,1,9,1,0.7\n",
                                 "A,0,9,1,0.8\nA,1,9,1,0.8\nB,0,9,1,0.4\nB,1,9,1,0.4\n");
    ASSERT_EQ(rows.size(), 1u) << accuracy;
    EXPECT_EQ(rows[0].name, "B");
  }
}

// Names sort by character code, so the capital B precedes a. Comparing a file with itself still
// sends a row for each dataset, though no difference is left to test.
TEST_F(ptTesterTest, ListsTheDatasetsInNameOrder) {
  const std::string tests = "b,0,1,1,0.1\nB,0,1,1,0.2\na,0,1,1,0.3\n";
  const auto rows = pairedRows(tests, tests);
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[0].name, "B");
  EXPECT_EQ(rows[1].name, "a");
  EXPECT_EQ(rows[2].name, "b");
}

// Rounding can leave a variance slightly above or below zero when the differences are equal, which
// would turn t into a huge number or NaN. The expected result is infinity with the sign of the
// difference, 0 when the differences are zero, and also 0 for a single test, which leaves no
// degrees of freedom.
TEST_F(ptTesterTest, DifferencesThatDoNotVaryAreInfinitelySignificantUnlessTheyAreZero) {
  const double infinity = std::numeric_limits<double>::infinity();
  struct Case {
    const char* first;
    const char* second;
    double t;
  };
  const Case cases[] = {
      // Equal differences whose one-pass variance leaves a tiny positive radicand.
      {"A,0,9,1,0.83\nA,1,9,1,0.83\nA,2,9,1,0.84\n", "A,0,9,1,0.78\nA,1,9,1,0.78\nA,2,9,1,0.79\n", infinity},
      // ... and a tiny negative one.
      {"A,0,9,1,0.9\nA,1,9,1,0.8\nA,2,9,1,0.7\n", "A,0,9,1,0.8\nA,1,9,1,0.7\nA,2,9,1,0.6\n", infinity},
      // The second file better by the same amount every time.
      {"A,0,9,1,0.5\nA,1,9,1,0.6\n", "A,0,9,1,0.75\nA,1,9,1,0.85\n", -infinity},
      // A file compared with itself.
      {"A,0,9,1,0.9\nA,1,9,1,0.3\n", "A,0,9,1,0.9\nA,1,9,1,0.3\n", 0.0},
      // One test only.
      {"A,0,9,1,0.9\n", "A,0,9,1,0.3\n", 0.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.first);
    const auto rows = pairedRows(c.first, c.second);
    ASSERT_EQ(rows.size(), 1u);
    // Exact comparison is intended: infinities of the same sign compare equal, while a merely huge
    // t would not pass.
    EXPECT_EQ(rows[0].statistic, c.t);
  }
  // The table's smallest level.
  EXPECT_EQ(lookupTAlpha(2, infinity), 0.0005);
}

// Spaces around numbers, fields after the fifth, text after # and a last line without a line end
// are all accepted. The pair \r\n has to count as one line end, otherwise the line number in the
// error message would be too high.
TEST_F(ptTesterTest, ReadsExtendedLinesWithCommentsBlanksAndAnyLineEnds) {
  for (const std::string end : {"\r\n", "\r", "\n"}) {
    SCOPED_TRACE(testing::PrintToString(end));
    ptTester tester("", "");
    tester.readExtendedFile(file("tests.txt", "# written by the test" + end + end +
                                                  "IRIS, 3,  135 , 15,0.8666,extra,fields" + end +
                                                  "IRIS,4,135,15,1 # last" + end + "ZOO,0,90,10,.5"),
                            2);
    // The second argument of the read chooses the data set, 1 or 2, and reading into one must
    // leave the other untouched.
    EXPECT_TRUE(tester.getTestData(1).empty());
    const auto& data = tester.getTestData(2);
    ASSERT_EQ(data.size(), 2u);
    const auto& iris = data.at("IRIS");
    EXPECT_EQ(iris.name, "IRIS");
    ASSERT_EQ(iris.tests.size(), 2u);
    EXPECT_EQ(iris.tests[0].datasetName, "IRIS");
    EXPECT_EQ(iris.tests[0].pass, 3);
    EXPECT_EQ(iris.tests[0].trainSize, 135);
    EXPECT_EQ(iris.tests[0].testSize, 15);
    EXPECT_DOUBLE_EQ(iris.tests[0].accuracy, 0.8666);
    EXPECT_DOUBLE_EQ(iris.tests[1].accuracy, 1.0);
    EXPECT_DOUBLE_EQ(data.at("ZOO").tests[0].accuracy, 0.5);
    // Lines are counted alike too.
    const std::string shortLine = file("short.txt", "# header" + end + "A,0,1,1,0.5" + end + "A,1,1,1" + end);
    EXPECT_EQ(logicErrorOf([&] { tester.readExtendedFile(shortLine, 2); }),
              "Error parsing line : 3 : File : " + shortLine);
  }
}

// The first line for a name wins, so IRIS keeps 93.5 and the later 10 is dropped. Fields beyond
// the sixth are ignored.
TEST_F(ptTesterTest, ReadsBatchSummariesSkippingTheHeaderAndRepeatedNames) {
  ptTester tester("", "");
  tester.readResultFile(file("summary.txt",
                             "Data Set\tTrain%\tTest accuracy%\ta\tb\tc\n" + summaryLine("IRIS", 93.5) +
                                 summaryLine("IRIS", 10) + "ZOO\t1\t88.25\t0\t0\t0\tmore\r\n"),
                        1);
  const auto& data = tester.getResultData(1);
  ASSERT_EQ(data.size(), 2u);
  EXPECT_EQ(data.at("IRIS").name, "IRIS");
  EXPECT_DOUBLE_EQ(data.at("IRIS").accuracy, 93.5);
  EXPECT_DOUBLE_EQ(data.at("ZOO").accuracy, 88.25);
}

TEST_F(ptTesterTest, ReportsUnreadableFiles) {
  const std::string missing = (folder_ / "missing.txt").string();
  const std::string longLine = file("long.txt", "A,0,1,1,0.5\n" + std::string(512, 'x') + "\n");
  // 505 letters and the six characters of ",0,1,1" make 511, the greatest length accepted; the 512
  // characters of the file above are one too many.
  const std::string longest = file("longest.txt", std::string(505, 'A') + ",0,1,1\n");
  const std::string shortLine = file("short.txt", "# header\nA,0,1,1,0.5\nA,1,1,1\n");
  const std::string header = file("header.txt", "Data Set\tTrain%\tTest accuracy%\n");
  ptTester tester("", "");
  EXPECT_EQ(logicErrorOf([&] { tester.readExtendedFile(missing, 1); }), "Cannot open " + missing);
  EXPECT_EQ(logicErrorOf([&] { tester.readResultFile(missing, 1); }), "Cannot open " + missing);
  EXPECT_EQ(logicErrorOf([&] { tester.readExtendedFile(longLine, 1); }),
            "Line : 2 : too long. File : " + longLine);
  // 511 characters still fit; this line fails only for its four fields.
  EXPECT_EQ(logicErrorOf([&] { tester.readExtendedFile(longest, 1); }),
            "Error parsing line : 1 : File : " + longest);
  EXPECT_EQ(logicErrorOf([&] { tester.readExtendedFile(shortLine, 2); }),
            "Error parsing line : 3 : File : " + shortLine);
  EXPECT_EQ(logicErrorOf([&] { tester.readResultFile(header, 1); }),
            "Error parsing line : 1 : File : " + header);
  // What was read before a failure stays.
  EXPECT_EQ(tester.getTestData(1).at("A").tests.size(), 1u);
  EXPECT_EQ(tester.getTestData(2).at("A").tests.size(), 1u);
}

// On Linux an input stream can open a directory and fail only when it is read, so success in
// opening does not prove that there is a file. The last check reaches the same error through a
// full run whose first file is good.
TEST_F(ptTesterTest, ADirectoryIsAFileThatCannotBeOpened) {
  const std::string directory = folder_.string();
  ptTester tester("", "");
  EXPECT_EQ(logicErrorOf([&] { tester.readExtendedFile(directory, 1); }), "Cannot open " + directory);
  EXPECT_EQ(logicErrorOf([&] { tester.readResultFile(directory, 2); }), "Cannot open " + directory);
  RecordingSink sink;
  EXPECT_EQ(logicErrorOf([&] { ptTester(file("first.txt", summaryLine("A", 1)), directory).runWilcoxonTest(sink); }),
            "Cannot open " + directory);
}

// The first file is readable and the second is not. No row may reach the sink, so both files are
// read before anything is sent.
TEST_F(ptTesterTest, AFailingReadEndsTheRun) {
  RecordingSink sink;
  ptTester tester(file("first.txt", "A,0,1,1,0.5\n"), (folder_ / "none.txt").string());
  EXPECT_EQ(logicErrorOf([&] { tester.runPairedTest(sink); }), "Cannot open " + (folder_ / "none.txt").string());
  EXPECT_TRUE(sink.rows.empty());
}

// The first row sums the ranks of the positive differences, 2.5 + 4 + 1 = 7.5, and the second has
// the 2.5 of the negative one. Together they make 4 * 5 / 2 = 10. Equal accuracies and names found
// in one file only do not count towards n, and n = 4 lies below the range of the critical value
// table.
TEST_F(ptTesterTest, WilcoxonRanksTiesByTheirAverage) {
  const auto rows = wilcoxonRows(summaryLine("A", 12) + summaryLine("B", 8) + summaryLine("C", 15) +
                                     summaryLine("D", 11) + summaryLine("E", 50) + summaryLine("F", 60),
                                 summaryLine("A", 10) + summaryLine("B", 10) + summaryLine("C", 10) +
                                     summaryLine("D", 10) + summaryLine("E", 50));
  // Differences 2, -2, 5, 1 (E equal, F only in the first file): ranks 2.5, 2.5, 4, 1.
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0].kind, 1);
  EXPECT_EQ(rows[0].name, "- (Acc1 > Acc2)");
  EXPECT_EQ(rows[0].n, 4);
  EXPECT_DOUBLE_EQ(rows[0].statistic, 7.5);
  EXPECT_EQ(rows[1].name, "+ (Acc1 < Acc2)");
  EXPECT_EQ(rows[1].n, 4);
  EXPECT_DOUBLE_EQ(rows[1].statistic, 2.5);
  EXPECT_EQ(logicErrorOf([&] { lookupWilcoxonAlpha(rows[0].n, rows[0].statistic); }),
            "N is not in the rangle [5,50]");
}

TEST_F(ptTesterTest, WilcoxonDifferencesEqualAsWrittenShareTheirRank) {
  // Each pair of rows differs by the same amount as written, which the binary accuracies
  // miss by a few units in the last place (85.5 - 85.4 is 0.0999999999999943, 60.1 - 60.2
  // is -0.1000000000000014), at every magnitude of the accuracies.
  struct Case {
    // a1 and b1 are dataset A's accuracies in the first and second file, a2 and b2 those of B. A
    // is better in the first file and B in the second, by the same amount.
    const char *a1, *b1, *a2, *b2;
  };
  for (const Case& c : {Case{"85.5", "85.4", "60.1", "60.2"}, Case{"9.5", "9.4", "1000.2", "1000.3"},
                        Case{"99.999", "99.998", "0.002", "0.003"}, Case{"12.001", "12", "50", "50.001"}}) {
    const auto line = [](const char* name, const char* accuracy) {
      return std::string(name) + "\t1\t" + accuracy + "\t0\t0\t0\n";
    };
    const auto rows = wilcoxonRows(line("A", c.a1) + line("B", c.a2) + line("C", "70"),
                                   line("A", c.b1) + line("B", c.b2) + line("C", "60"));
    ASSERT_EQ(rows.size(), 2u) << c.a1;
    EXPECT_EQ(rows[0].n, 3) << c.a1;
    // C differs by 10 and takes rank 3, so the positive sum is 1.5 + 3. Ranking the raw binary
    // differences of the first case would put A before B and give 4 and 2 instead.
    EXPECT_DOUBLE_EQ(rows[0].statistic, 4.5) << c.a1;  // A and B share ranks 1 and 2, C has 3
    EXPECT_DOUBLE_EQ(rows[1].statistic, 1.5) << c.a1;
  }
}

// Zero differences are dropped before ranking; with none left there is no statistic to report, so
// not even a row with n = 0 is sent.
TEST_F(ptTesterTest, WilcoxonSendsNoRowWithoutDifferences) {
  const std::string summary = summaryLine("A", 12) + summaryLine("B", 8);
  EXPECT_TRUE(wilcoxonRows(summary, summary).empty());
}

// The absolute differences 1 and 2 take ranks 1 and 2, so the positive sum is 2 and the negative
// sum 1. Each dataset is a single pair here, so leaving out B and D does not affect the others.
TEST_F(ptTesterTest, WilcoxonLeavesOutAnAccuracyThatIsNoNumber) {
  // Differences 2, "inf", -1 and "nan": only 2 and -1 are ranked.
  const std::string first = summaryLine("A", 12) + "B\t1\tinf\t0\t0\t0\n" + summaryLine("C", 7) +
                            "D\t1\tnan\t0\t0\t0\n";
  const std::string second = summaryLine("A", 10) + summaryLine("B", 50) + summaryLine("C", 8) + summaryLine("D", 5);
  const auto rows = wilcoxonRows(first, second);
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0].n, 2);
  EXPECT_DOUBLE_EQ(rows[0].statistic, 2.0);
  EXPECT_DOUBLE_EQ(rows[1].statistic, 1.0);
}

// The differences 1 to 6 are all positive, so their ranks add up to 21. The other row is still
// sent, with sum 0, and it is this smaller sum that is looked up in the table.
TEST_F(ptTesterTest, WilcoxonOfOneSidedDifferences) {
  std::string first, second;
  for (int i = 1; i <= 6; ++i) {
    first += summaryLine("D" + std::to_string(i), 50 + i);
    second += summaryLine("D" + std::to_string(i), 50);
  }
  const auto rows = wilcoxonRows(first, second);
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_DOUBLE_EQ(rows[0].statistic, 21.0);
  EXPECT_DOUBLE_EQ(rows[1].statistic, 0.0);
  EXPECT_EQ(lookupWilcoxonAlpha(rows[1].n, rows[1].statistic), 0.025);
}

}  // namespace
