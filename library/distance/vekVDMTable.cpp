/*
 * Turns the class counts of one nominal column into distances between its values, and saves and
 * reloads them as text. The builder counts a column, the profile turns the counts into class
 * shares, and distances follow from the shares on demand or as a whole table. The two forms index
 * differently: the profile keeps the missing value in slot 0 and code c in slot c + 1, while the
 * table keeps code c in row c and the missing value's row apart. Both readers fill a local object
 * and assign it last, so a failed read leaves the target unchanged.
 */
#include "distance/vekVDMTable.h"

#include <algorithm>
#include <cmath>
#include <istream>
#include <limits>
#include <ostream>
#include <stdexcept>

#include "dataset/vekDataSet.h"

namespace {

// Leading white space is skipped, so the blanks and line ends between parts of a record do not
// matter.
void expect(std::istream& in, char wanted, const char* message) {
  char c;
  if (!(in >> std::ws >> c) || c != wanted) throw std::runtime_error(message);
}

// A count of a stored record; a negative one (or none) cannot be.
int readCount(std::istream& in, const char* message) {
  int count;
  if (!(in >> count) || count < 0) throw std::runtime_error(message);
  return count;
}

constexpr const char* rowOpen = "{ expected! during MVDM table row loading";
constexpr const char* rowClose = "} expected! during MVDM table row loading";

}  // namespace

double vekVDMRow::lookup(double b) const {
  // This test must come before the cast below, because converting a NaN or a negative number to an
  // unsigned index is undefined.
  if (!vdmHasCode(b, entries.size())) return missingDistance;
  const double entry = entries[static_cast<std::size_t>(b)];
  // Comparing exactly is sound here: the marker is stored, never computed, and vdm yields no
  // negative distance.
  return entry == -1.0 ? missingDistance : entry;
}

void vekVDMRow::write(std::ostream& out) const {
  // Numbers take the stream's current precision, so the caller's setting decides how closely a
  // reloaded row matches this one.
  out << '{' << missingDistance << ' ' << entries.size() << '{';
  for (double e : entries) out << e << ' ';
  out << "}}\n";
}

void vekVDMRow::read(std::istream& in) {
  vekVDMRow row;
  expect(in, '{', rowOpen);
  in >> row.missingDistance;
  const int count = readCount(in, "Invalid number of MVDM table row entries");
  expect(in, '{', rowOpen);
  // Entries are appended one by one instead of being sized from the count, so an overlong count
  // fails at the first absent number without a large allocation.
  for (int i = 0; i < count; ++i) {
    double e;
    if (!(in >> e)) throw std::runtime_error(rowClose);
    row.entries.push_back(e);
  }
  expect(in, '}', rowClose);
  expect(in, '}', rowClose);
  *this = std::move(row);
}

const vekVDMRow& vekVDMTable::rowOf(double a) const {
  if (!vdmHasCode(a, rows.size())) return *missingRow;
  const auto& slot = rows[static_cast<std::size_t>(a)];
  return slot ? *slot : *missingRow;
}

std::vector<double> vekVDMTable::rowCodes() const {
  std::vector<double> codes;
  for (std::size_t code = 0; code < rows.size(); ++code)
    if (rows[code]) codes.push_back(static_cast<double>(code));
  return codes;
}

bool vekVDMTable::fitsCodes(std::size_t codes) const {
  // An empty slot fits any size. For 3 codes, a row with 4 entries fails even if the table has
  // only 3 rows.
  auto fits = [codes](const std::optional<vekVDMRow>& row) { return !row || row->entries.size() <= codes; };
  return rows.size() <= codes && fits(missingRow) && std::all_of(rows.begin(), rows.end(), fits);
}

// Afterwards empty() is true, and rowOf, lookup and write must wait until the table is filled
// again, since they dereference missingRow.
void vekVDMTable::clear() {
  missingRow.reset();
  rows.clear();
}

void writeVDMTable(std::ostream& out, const vekVDMRow& missingRow, std::size_t slots,
                   const std::function<std::optional<vekVDMRow>(std::size_t)>& slotAt) {
  missingRow.write(out);
  out << slots << '{';
  for (std::size_t k = 0; k < slots; ++k) {
    if (const std::optional<vekVDMRow> row = slotAt(k)) {
      out << 'r';
      row->write(out);
      out << '\n';
    } else {
      out << '-';
    }
  }
  out << '}';
}

void vekVDMTable::write(std::ostream& out) const {
  writeVDMTable(out, *missingRow, rows.size(), [this](std::size_t k) { return rows[k]; });
}

void vekVDMTable::read(std::istream& in) {
  vekVDMTable table;
  table.missingRow.emplace().read(in);
  const int count = readCount(in, "Invalid number of MVDM table rows");
  expect(in, '{', "{ expected! during MVDM table loading");
  for (int i = 0; i < count; ++i) {
    // The zero start value makes an input that ends here fall through to the error branch.
    char c = 0;
    in >> std::ws >> c;
    if (c == 'r')
      table.rows.emplace_back(std::in_place).value().read(in);
    else if (c == '-')
      table.rows.emplace_back();
    else
      throw std::runtime_error("Row specification charactar 'r' or '-' expected");
  }
  expect(in, '}', "} expected! during MVDM table loading");
  *this = std::move(table);
}

// The map is ordered, so its last key is the greatest code. Codes 0 and 3 give 5 slots: the
// missing value, codes 0 to 3, with the slots of 1 and 2 left unseen. No codes at all still leave
// the missing value's slot.
vekVDMProfile::vekVDMProfile(const vekVDMValueStats& missing, const std::map<int, vekVDMValueStats>& values,
                             int classes, double q)
    : slots_(values.empty() ? 1 : static_cast<std::size_t>(values.rbegin()->first) + 2), classes_(classes), q_(q) {
  const auto c = static_cast<std::size_t>(classes);
  seen_.assign(slots_, false);
  counts_.assign(slots_, 0);
  shares_.assign(slots_ * c, 0.0);
  auto store = [&](std::size_t slot, const vekVDMValueStats& stats) {
    seen_[slot] = true;
    counts_[slot] = stats.count;
    // Shares stay 0 for an empty count, which avoids dividing by zero; vdm handles such slots by
    // their count.
    if (stats.count == 0) return;
    for (std::size_t i = 0; i < c; ++i)
      shares_[slot * c + i] = static_cast<double>(stats.classCounts[i]) / static_cast<double>(stats.count);
  };
  store(0, missing);
  for (const auto& [code, stats] : values) store(static_cast<std::size_t>(code) + 1, stats);
  // Codes never seen keep slot 0 and so behave as the missing value, matching the fallback of the
  // table's lookups.
  slotOfCode_.assign(slots_ - 1, 0);
  codeLimit_ = static_cast<double>(slots_ - 1);
  for (std::size_t slot = 1; slot < slots_; ++slot)
    if (seen_[slot]) slotOfCode_[slot - 1] = static_cast<int>(slot);
  // A small table is kept whole, so that a lookup costs no more than an index.
  constexpr std::size_t denseLimit = 128;
  // This has to come last, because vdm reads the counts and shares filled above.
  if (slots_ <= denseLimit) {
    dense_.resize(slots_ * slots_);
    for (std::size_t s = 0; s < slots_; ++s)
      for (std::size_t t = 0; t < slots_; ++t) dense_[s * slots_ + t] = vdm(static_cast<int>(s), static_cast<int>(t));
  }
}

// Half the sum of the share differences, each raised to q. Shares (0.8, 0.2) and (0.5, 0.5) give
// 0.3 for q = 1 and 0.09 for q = 2.
double vekVDMProfile::vdm(int s, int t) const {
  // Coming first, this also lets a default-constructed profile answer 0 without touching its empty
  // arrays.
  if (s == t) return 0;
  const int ns = counts_[static_cast<std::size_t>(s)], nt = counts_[static_cast<std::size_t>(t)];
  // A slot without examples has no distribution: it is at distance 1 from a slot with examples and
  // 0 from another empty one. A missing value absent from training is thus a full mismatch to
  // every value seen.
  if (ns == 0) return nt > 0 ? 1 : 0;
  if (nt == 0) return 1;
  const auto c = static_cast<std::size_t>(classes_);
  const double* ps = &shares_[static_cast<std::size_t>(s) * c];
  const double* pt = &shares_[static_cast<std::size_t>(t) * c];
  double sum = 0;
  for (std::size_t i = 0; i < c; ++i) sum += std::pow(std::fabs(ps[i] - pt[i]), q_);
  return 0.5 * sum;
}

// Code -1 selects slot 0. The entries are indexed by code, hence t - 1, and unseen codes keep the
// -1 marker.
vekVDMRow vekVDMProfile::row(int code) const {
  const int s = code + 1;
  vekVDMRow result;
  result.missingDistance = vdm(s, 0);
  result.entries.assign(slots_ - 1, -1.0);
  for (std::size_t t = 1; t < slots_; ++t)
    if (seen_[t]) result.entries[t - 1] = vdm(s, static_cast<int>(t));
  return result;
}

vekVDMTable vekVDMProfile::table() const {
  vekVDMTable result;
  result.missingRow = row(-1);
  result.rows.resize(slots_ - 1);
  for (std::size_t t = 1; t < slots_; ++t)
    if (seen_[t]) result.rows[t - 1] = row(static_cast<int>(t) - 1);
  return result;
}

std::vector<double> vekVDMProfile::rowCodes() const {
  std::vector<double> codes;
  for (std::size_t slot = 1; slot < slots_; ++slot)
    if (seen_[slot]) codes.push_back(static_cast<double>(slot - 1));
  return codes;
}

// Gives the same text as writing table(), with only the current slot's row held besides the
// missing value's.
void vekVDMProfile::write(std::ostream& out) const {
  writeVDMTable(out, row(-1), slots_ - 1, [this](std::size_t k) -> std::optional<vekVDMRow> {
    if (!seen_[k + 1]) return std::nullopt;
    return row(static_cast<int>(k));
  });
}

// Needs missing_ and classes_ set by build, and a class number below classes_.
void vekVDMBuilder::count(double value, int classNumber) {
  vekVDMValueStats* stats;
  if (vekValue::isMissing(value)) {
    stats = &*missing_;
  } else {
    // A value that is no code has no place in the table.
    if (!vdmHasCode(value, std::numeric_limits<int>::max())) return;
    // The limit above keeps a code below the greatest int, so code + 1 still fits as a slot
    // number. A value's first occurrence creates zeroed class counts.
    stats = &values_.try_emplace(vekValue::toCode(value), classes_).first->second;
  }
  ++stats->count;
  ++stats->classCounts[static_cast<std::size_t>(classNumber)];
}

vekVDMProfile vekVDMBuilder::build(int feature, vekDataSet& data) {
  const auto f = static_cast<std::size_t>(feature);
  values_.clear();
  if (data.isCalibrated()) {
    const vekClassIndex& index = data.getClassIndexMap();
    classes_ = static_cast<int>(index.groups.size());
    missing_.emplace(classes_);
    // Classes are numbered in the order of the groups; the label itself plays no part, as vdm only
    // compares shares at equal positions.
    int classNumber = 0;
    for (const auto& [label, samples] : index.groups) {
      for (const vekSample& sample : samples) count(sample[f], classNumber);
      ++classNumber;
    }
  } else {
    classes_ = 1;
    missing_.emplace(classes_);
    // With 100 items, a value held by 30 and one held by 10 get shares 0.3 and 0.1, which is
    // distance 0.1 for q = 1.
    for (const vekExample& item : data.items()) count(item.sample[f], 0);
    // Without classes a value's share is the part of the whole dataset that holds it.
    for (auto& entry : values_) entry.second.count = static_cast<int>(data.getItemCount());
  }
  return vekVDMProfile(*missing_, values_, classes_, q_);
}
