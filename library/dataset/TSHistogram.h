#pragma once
#include <deque>
#include <string>
#include <vector>

class vekDataSet;

// A table derived from a dataset: rows of doubles, one per feature.
class TSSomeData {
 public:
  using Rows = std::vector<std::vector<double>>;

  virtual ~TSSomeData() = default;
  const Rows& getData() const { return rows_; }
  bool isEmpty() const { return rows_.empty(); }
  // Fills the rows from a dataset.
  virtual void compute(const vekDataSet& data) = 0;
  // Clears, then computes again.
  virtual void recompute(const vekDataSet& data) = 0;
  virtual void clear() = 0;

 protected:
  Rows rows_;
};

// A feature name with its sorted bin boundaries. With K boundaries a value falls into one of
// the bins 0 .. K-3, and K-2 is the bin of missing values. A new list holds only the two
// outer boundaries -DBL_MAX and +DBL_MAX.
struct NamedCuts {
  NamedCuts() : NamedCuts(std::string()) {}
  explicit NamedCuts(std::string featureName);

  // Back to the two outer boundaries.
  void reset();
  // Inserts before the first boundary greater than x (so after any equal ones); a value not
  // below the last boundary is not inserted.
  void insertBoundary(double x);
  // The number of boundaries from the second on that are below x, counted up to the first
  // that is not, at most K-3; K-2 for a missing x.
  int binOf(double x) const;

  std::string name;
  std::vector<double> cuts;
};

// The per-feature value histograms of a dataset: one row per feature in index order, ten
// bins for a continuous feature (the first for its minimum, then nine equal intervals up
// to its maximum), one per code for a nominal feature, and last a bin of missing values.
// Entries are relative to the fullest bin of the whole table. The table is not recomputed
// when the dataset changes; readers index it only within its number of rows.
class TSHistogram : public TSSomeData {
 public:
  // Shows a failure of clear() through the library hooks and goes on.
  ~TSHistogram() override;
  // Replaces the rows; each continuous feature's cut list is reset and filled anew.
  void compute(const vekDataSet& data) override;
  // A failure is shown through the library hooks and leaves the table empty.
  void recompute(const vekDataSet& data) override;
  // Empties the rows; the cut lists stay.
  void clear() override;

  // The cut list of the first feature of that name; a new list with the two outer
  // boundaries when there is none. References stay valid for the life of the table.
  NamedCuts& getCuts(const std::string& name);
  // The cut list of the continuous feature at that index; features sharing a name keep
  // lists of their own, so a feature is found by its position, not its name.
  NamedCuts& getCutsOf(const vekDataSet& data, int feature);

 private:
  // The list of the occurrence-th continuous feature of that name (0 for the first), made
  // when missing, so that features sharing a name keep lists of their own.
  NamedCuts& cutsOf(const std::string& name, int occurrence);
  // The continuous features before that one with its name.
  static int occurrenceOf(const vekDataSet& data, int feature);
  void addRow(const vekDataSet& data, int feature, std::vector<const NamedCuts*>& featureCuts);
  void count(const vekDataSet& data, const std::vector<const NamedCuts*>& featureCuts);
  void normalize(std::size_t examples);

  std::deque<NamedCuts> cuts_;
};
