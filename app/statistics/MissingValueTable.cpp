/*
 * Counts missing values per feature and class in one pass when made, and formats the counts when
 * cells are asked for. Each example adds to the total row and, if the data have a class, to the
 * row of its class value. The total row is put last, where the two summary texts look for it.
 */
#include "app/statistics/MissingValueTable.h"

#include <map>

#include "dataset/vekDataSet.h"
#include "runtime/NumberText.h"

namespace {

std::string share(long count, long total) {
  // A total of 0 is divided as 1, so an empty data set reads 0%. For 3 of 24 the share is 300 / 24
  // = 12.5.
  return crt::formatGeneral(static_cast<double>(count) * 100.0 / static_cast<double>(total == 0 ? 1 : total));
}

}  // namespace

std::string countAndShare(long count, long total) {
  return std::to_string(count) + " (" + share(count, total) + "%)";
}

MissingValueTable::MissingValueTable(const vekDataSet& data) {
  const vekFeatureAttrSet& schema = data.getFeatures();
  const auto features = static_cast<std::size_t>(schema.getFeatureCount());
  addColumn("Class", 40);
  for (std::size_t f = 0; f < features; ++f) addColumn(schema.getFeature(static_cast<vekFeatureIndex>(f))->getName(), 60);
  addColumn("Total", 60);

  // Per class value (missing first, then ascending, as the class index orders them).
  std::map<double, Row, vekValueLess> classes;
  // Each row has one counter more than there are features; the last counts the examples that lack
  // at least one value.
  Row total{"Total", std::vector<long>(features + 1, 0), 0};
  const vekFeatureIndex classIndex = data.getClassIndex();
  for (const vekExample& example : data.items()) {
    // Stays null when the data have no class, and then only the total row is counted.
    Row* own = nullptr;
    if (classIndex >= 0) {
      const double label = example.sample[static_cast<std::size_t>(classIndex)];
      // A class's row is made when its first example turns up, so class values without examples
      // get no row.
      auto [it, added] = classes.try_emplace(label);
      if (added) it->second = {schema.getClassFeature()->formatValue(label), std::vector<long>(features + 1, 0), 0};
      own = &it->second;
      ++own->examples;
    }
    ++total.examples;
    bool any = false;
    for (std::size_t f = 0; f < features; ++f)
      if (vekValue::isMissing(example.sample[f])) {
        any = true;
        ++total.missing[f];
        if (own) ++own->missing[f];
      }
    // Counted once per example: one that lacks two features adds 1 under each of them, but only 1
    // here. The last column can therefore be less than the sum of the others.
    if (any) {
      ++total.missing[features];
      if (own) ++own->missing[features];
    }
  }
  // The map's order becomes the row order, and the titles and counters are moved out as the map is
  // no longer needed.
  for (auto& [label, row] : classes) rows_.push_back(std::move(row));
  rows_.push_back(std::move(total));
}

std::string MissingValueTable::cell(int row, int column) {
  const Row& r = rows_[static_cast<std::size_t>(row)];
  if (column == 0) return r.title;
  // The share is taken of the row's own examples, so a class row's percentage refers to that class
  // alone.
  return countAndShare(r.missing[static_cast<std::size_t>(column - 1)], r.examples);
}

// Relies on the total row being last and on its last counter being the examples with any missing
// value.
std::string MissingValueTable::totalCount() const { return std::to_string(rows_.back().missing.back()); }

std::string MissingValueTable::totalPercent() const {
  return share(rows_.back().missing.back(), rows_.back().examples) + "%";
}
