#include "dataset/ContingencyTable.h"

#include <cmath>
#include <cstdlib>
#include <stdexcept>
#include <string>

#include "dataset/vekFeatureAttr.h"
#include "runtime/NumberText.h"

// Two extra slots per feature hold the totals and the missing values: 3 and 2 codes give 5 rows of
// 4 columns, 20 zeroed counts. rowLength_ must stay declared before counts_, whose size uses it.
ContingencyTable::ContingencyTable(const vekFeatureAttr& first, const vekFeatureAttr& second)
    : firstIndex_(static_cast<std::size_t>(first.getIndex())),
      secondIndex_(static_cast<std::size_t>(second.getIndex())),
      firstCodes_(first.getCodeCount()),
      secondCodes_(second.getCodeCount()),
      rowLength_(static_cast<std::size_t>(secondCodes_) + 2),
      counts_((static_cast<std::size_t>(firstCodes_) + 2) * rowLength_, 0) {}

bool ContingencyTable::hasSlot(double value, int codes) {
  // Values in (-1, codes) truncate to a code; a feature without codes (a continuous one) has
  // no slot for any present value.
  return vekValue::isMissing(value) || (codes > 0 && value > -1.0 && value < static_cast<double>(codes));
}

std::size_t ContingencyTable::slotOf(double value, int codes) {
  if (!hasSlot(value, codes))
    throw std::out_of_range("Out of range. No label at position " + crt::formatGeneral(value));
  return vekValue::isMissing(value) ? 1 : static_cast<std::size_t>(vekValue::toCode(value)) + 2;
}

std::span<const ContingencyTable::Count> ContingencyTable::row(int code) const {
  if (code < 0 || code >= firstCodes_)
    throw std::out_of_range("Out of range. No label at position " + std::to_string(code));
  return rowAt(static_cast<std::size_t>(code) + 2);
}

std::size_t ContingencyTable::rowFor(double firstValue) const { return slotOf(firstValue, firstCodes_); }

ContingencyTable::ColumnView ContingencyTable::columnView(double secondValue) const {
  return ColumnView(counts_.data() + slotOf(secondValue, secondCodes_), rowLength_);
}

void ContingencyTable::add(const vekExample& example) {
  const double a = example.sample[firstIndex_], b = example.sample[secondIndex_];
  // Both values are checked before anything is counted, so slotOf cannot throw here and no example
  // is counted in part. First code 0 with second code 1 raises (2, 0), (2, 3), (0, 0) and (0, 3).
  if (!hasSlot(a, firstCodes_) || !hasSlot(b, secondCodes_)) return;
  const std::size_t r = slotOf(a, firstCodes_), k = slotOf(b, secondCodes_);
  ++at(r, 0);
  ++at(r, k);
  ++at(0, 0);
  ++at(0, k);
}

double ContingencyTable::conditionalDistance(double x, double y, double q) const {
  const ColumnView totals = totalsColumn(), cx = columnView(x), cy = columnView(y);
  double sum = 0;
  int rows = 0;
  auto addRow = [&](Count total, Count xs, Count ys) {
    // An empty row would divide by zero, so it is left out of both the sum and the mean. A row
    // total of 4 with counts 3 and 1 and q = 2 adds (2/4)^2 = 0.25.
    if (total == 0) return;
    sum += std::pow(static_cast<double>(std::llabs(xs - ys)) / static_cast<double>(total), q);
    ++rows;
  };
  addRow(totals.missing(), cx.missing(), cy.missing());
  for (int j = 0; j < firstCodes_; ++j) addRow(totals.at(j), cx.at(j), cy.at(j));
  return rows ? sum / rows : 0.0;
}

double ContingencyTable::mvdmDistance(double x, double y, double q) const {
  const ColumnView cx = columnView(x), cy = columnView(y);
  const Count nx = cx.total(), ny = cy.total();
  // Cross-multiplying keeps the difference in exact integers until the final division by (nx *
  // ny)^q. With nx = 4, ny = 2, xs = 3 and ys = 1 it is |6 - 4| = 2, and 2/8 = 0.25 equals 3/4 -
  // 1/2.
  auto term = [&](Count xs, Count ys) { return std::pow(static_cast<double>(std::llabs(ny * xs - nx * ys)), q); };
  double sum = term(cx.missing(), cy.missing());
  for (int j = 0; j < firstCodes_; ++j) sum += term(cx.at(j), cy.at(j));
  return 0.5 * sum / std::pow(static_cast<double>(nx * ny), q);
}
