#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include "distance/vekMetric.h"

// The candidates of a neighbour search laid out for measuring several at once: in chunks of
// `lanes` candidates, each metric column's values of a chunk side by side, so that the loop
// over a chunk's candidates vectorises. Every candidate's sum still adds the terms of the
// metric's columns in the metric's order, each made by the metric's own operations, so a
// distance found here equals the metric's to the last bit.
//
// A continuous column (of the three continuous distances) is measured by arithmetic; any
// other column whose candidates hold only codes below 64 or missing values, by a table of
// the target's terms per code. A metric with any other column, or with a continuous one
// whose width overflows, cannot be laid out (isUsable() is false). A lane whose term is not known here (the optimistic continuous
// distance at a missing value) gets a sum that is not a number: measure it the plain way.
//
// When every column is continuous, a chunk is first screened where the metric's own terms
// are dear (a scaled difference divides; a power other than 1 and 2 calls pow): each lane
// adds, in the metric's order, a term that is provably at most the metric's (the difference
// times a reciprocal of the width rounded down; a power bounded by products), so that each
// partial sum is at most the metric's partial sum, rounding included (every rounding step
// is monotone). Only a chunk whose screened sums do not all pass the limit is summed the
// metric's way. Those sums run on 32-byte vectors where the processor has AVX2.
class vekCandidateBlocks {
 public:
  static constexpr std::size_t lanes = 8;

  // The metric (trained) must outlive the blocks; candidates are value arrays of `width`.
  vekCandidateBlocks(const vekMetric& metric, std::size_t width, const std::vector<const double*>& candidates);
  bool isUsable() const { return usable_; }
  // A value taken as a code: a whole number from 0 to 63 (not -0), or the missing value.
  static bool isCodeOrMissing(double v);

  void reserve(std::size_t chunks);
  // Appends a chunk of the `count` (1..lanes) value arrays at `rows`; returns its number.
  // The unused lanes repeat the first row.
  std::size_t addChunk(const double* const* rows, std::size_t count);

  // What a search keeps of its target: the target's values and its terms per code.
  class Target {
    friend class vekCandidateBlocks;
    std::vector<double> values_;  // per column: the target's value, or its constant term
    std::vector<double> missing_;  // per arithmetic column: the term at a missing value
    std::vector<double> table_;  // per code column: the term of each code and of a missing value
    bool nonNegative_ = true;
    bool missingValues_ = false;  // in an arithmetic column
    // Every scaled difference is at most the width: no quotient needs its cap.
    bool withinWidths_ = false;
  };
  void prepare(const double* target, Target& out) const;

  // Fills sums[0..lanes) with the term sum of each lane of the chunk. Returns false, the
  // sums left unfinished, once every lane's partial sum exceeds `limit` (so their full
  // sums would too: only when no term may be negative).
  bool sum(const Target& target, std::size_t chunk, double limit, double* sums) const;
  // The metric's distance of a sum.
  double root(double sum) const;

 private:
  enum class Kind : std::uint8_t { Plain, Scaled, Constant, Codes };
  // How a continuous column's difference becomes the value raised to the power: as it is
  // (every column plain), divided by the width as the metric divides, or (the screen)
  // multiplied by the width's reciprocal rounded down, capped or (every difference within
  // its width) not.
  enum class Arithmetic : std::uint8_t { Differences, Quotients, Screen, UncappedScreen };
  // How the arithmetic values are held: the narrowest type that holds all of them exactly.
  enum class Storage : std::uint8_t { Bytes, Floats, Doubles };
  struct Column {
    Kind kind;
    std::size_t slot;  // the row of the chunk holding the column's values or codes
    double weight;
    double divisor, cap;  // Scaled: the quotient of the difference and divisor, at most cap
    double reciprocal;    // at most 1 / divisor, exactly
    // Scaled: the distance's least and greatest value, and whether every candidate lies
    // between them (then so does any difference of a target between them).
    double low, high;
    bool candidatesWithin;
    std::size_t codes;    // Codes: one more than the greatest code the candidates hold
  };
  static constexpr std::size_t codeSlots = 65;  // codes 0..63 and the missing value

  // The sums of a metric of continuous columns only, on 16-byte or (AVX2) 32-byte lanes.
  bool sumContinuous(Arithmetic arithmetic, bool selects, const Target& target, std::size_t chunk, double limit,
                     double* sums) const;
  bool sumNarrow(Arithmetic arithmetic, bool selects, const Target& target, std::size_t chunk, double limit,
                 double* sums) const;
  bool sumWide(Arithmetic arithmetic, bool selects, const Target& target, std::size_t chunk, double limit,
               double* sums) const;
  template <class L>
  bool sumContinuousOn(Arithmetic arithmetic, bool selects, const Target& target, std::size_t chunk, double limit,
                       double* sums) const;
  template <class L, class Value, bool Selects, bool Weighted, Arithmetic How, class Power>
  bool sumContinuousWith(const Target& target, std::size_t chunk, double limit, double* sums,
                         const Power& power) const;
  // Selects: some lane may hold a missing value, whose term must be chosen.
  template <class Value, bool Selects>
  bool sumWithPower(const Target& target, std::size_t chunk, double limit, double* sums) const;
  template <class Value, bool Selects, class Power>
  bool sumWith(const Target& target, std::size_t chunk, double limit, double* sums, const Power& power) const;
  void chooseStorage(const std::vector<const double*>& candidates);
  template <class Value>
  std::vector<Value>& valuesOf();
  template <class Value>
  const std::vector<Value>& valuesOf() const;
  template <class Value>
  void fill(std::size_t chunk, const double* const* rows, std::size_t count);

  const vekMetric& metric_;
  std::vector<Column> columns_;
  std::vector<std::size_t> features_;  // per column
  std::vector<double> weights_;        // per column
  bool allPlain_ = false;              // every column of kind Plain (its slot is its place)
  bool continuous_ = false;            // every column of kind Plain or Scaled (likewise)
  bool screens_ = false;               // a screen spares dear terms (continuous_ only)
  bool wide_ = false;                  // the sums run on AVX2
  bool unitWeights_ = false;           // every column's weight is 1
  std::vector<double> divisors_, caps_, reciprocals_;  // per column
  std::size_t arithmetic_ = 0, coded_ = 0;  // columns of each way
  std::size_t chunks_ = 0;
  bool usable_ = true;
  bool mayAbandon_ = true;  // no weight is negative
  double power_;
  Storage storage_ = Storage::Doubles;
  // Per chunk: arithmetic_ rows of lanes values, in the one vector of the storage.
  std::vector<double> doubles_;
  std::vector<float> floats_;
  std::vector<std::uint8_t> bytes_;
  std::vector<std::uint8_t> codes_;   // per chunk: coded_ rows of lanes code slots
  std::vector<bool> chunkMissing_;    // per chunk: some arithmetic value is missing
};
