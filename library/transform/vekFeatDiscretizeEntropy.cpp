#include "transform/vekFeatDiscretizeEntropy.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <deque>

#include "transform/vekCutPoints.h"
#include "transform/vekTransformRecords.h"

const char* const FactoryParams::EntropyParamList::kindTexts[3] = {"Original", "Cut At Least At Two",
                                                                    "Cut At Least At #(CLASSES)"};

namespace FeatDiscretizeEntropyUtils {

const vekFeatTransform::Factory& Creator::getFactory() const { return Factory::instance(); }

std::unique_ptr<vekFeatTransform> Creator::create() const { return std::make_unique<vekFeatDiscretizeEntropy>(*this); }

Factory::Factory()
    : Factory::vekTransformKindFactory(&vekColumnDiscretizerGroup::instance(), "Entropy Discritezation", "OCTDE") {}

std::unique_ptr<CreatorBase> Factory::createCreator(const FactoryParams::List& list) const {
  return std::make_unique<Creator>(FactoryParams::listAs<FactoryParams::EntropyParamList>(list).kind.getSelected());
}

std::unique_ptr<vekFeatTransform::Creator> Factory::readCreator(std::istream&) const {
  return std::make_unique<Creator>();
}

}  // namespace FeatDiscretizeEntropyUtils

namespace {

// A run of neighbouring distinct values lo .. hi - 1. A cut gives the lower part a new id
// and the upper part keeps the run's own. lowerKnown and upperKnown: whether the cutter
// still holds the entropies of the run's lower or upper parts from an earlier evaluation.
struct Run {
  std::size_t lo, hi;
  int id;
  bool lowerKnown = false, upperKnown = false;
};

struct Evaluation {
  bool cut = false;
  std::size_t at = 0;
  // The least entropy of a cut, DBL_MAX for a single value.
  double score = DBL_MAX;
};

int labelsPresent(const std::vector<int>& counts) {
  int k = 0;
  for (int c : counts) k += c > 0;
  return k;
}

// The recursive cutting of a column. Evaluating a run lo .. hi - 1 leaves, for every cut b
// inside it, the entropies of lo .. b - 1 in lowerEnt_[b] and of b .. hi - 1 in
// upperEnt_[b]. The lower part of a cut has the run's lower entropies and the upper part
// its upper ones; runs are evaluated lower part first, depth first, so only evaluations
// inside the lower part come between, and they write there alone. A part therefore
// computes one side only, and a final run neither side when kind 2 evaluates it again.
class ColumnCutter {
 public:
  explicit ColumnCutter(const vekLabelledValues& values)
      : values_(values), lowerEnt_(values.size()), upperEnt_(values.size()) {}

  // The final runs in increasing order.
  std::vector<Run> cut(int kind, int labelCount);

 private:
  Evaluation evaluate(const Run& run, bool force);
  double entropyOf(std::size_t lo, std::size_t hi) {
    values_.classCounts(lo, hi, counts_);
    return vekFeatDiscretizeEntropy::entropy(counts_, values_.examples(lo, hi));
  }
  int labelsPresentIn(std::size_t lo, std::size_t hi) {
    values_.classCounts(lo, hi, counts_);
    return labelsPresent(counts_);
  }

  const vekLabelledValues& values_;
  std::vector<double> lowerEnt_, upperEnt_;
  std::vector<int> counts_;
};

Evaluation ColumnCutter::evaluate(const Run& run, bool force) {
  Evaluation result;
  if (run.hi - run.lo < 2) return result;
  const int n = values_.examples(run.lo, run.hi);
  for (std::size_t b = run.lo + 1; b < run.hi; ++b) {
    if (!run.lowerKnown) lowerEnt_[b] = entropyOf(run.lo, b);
    if (!run.upperKnown) upperEnt_[b] = entropyOf(b, run.hi);
    const int nL = values_.examples(run.lo, b), nU = n - nL;
    const double e = (nL * lowerEnt_[b] + nU * upperEnt_[b]) / n;
    if (b == run.lo + 1 || vekFeatDiscretizeEntropy::isLowerEntropy(e, result.score)) {
      result.score = e;
      result.at = b;
    }
  }
  const double ent = entropyOf(run.lo, run.hi);
  const int k = labelsPresentIn(run.lo, run.hi);
  const double threshold =
      vekFeatDiscretizeEntropy::threshold(n, k, ent, labelsPresentIn(run.lo, result.at), lowerEnt_[result.at],
                                          labelsPresentIn(result.at, run.hi), upperEnt_[result.at]);
  result.cut = (ent - result.score >= threshold || force) && k != 1;
  return result;
}

std::vector<Run> ColumnCutter::cut(int kind, int labelCount) {
  std::deque<Run> work{{0, values_.size(), 0}};
  std::vector<Run> done;
  int ids = 1;
  bool force = kind != 0, cutSomething = false;
  int target = -1, candidate = -1;
  double bestScore = DBL_MAX;
  for (;;) {
    while (!work.empty()) {
      Run run = work.front();
      work.pop_front();
      if (run.id == target) {
        force = true;
        target = -1;
      }
      const Evaluation e = evaluate(run, force);
      force = false;
      if (e.cut) {
        work.push_front({e.at, run.hi, run.id, false, true});
        work.push_front({run.lo, e.at, ids++, true, false});
        cutSomething = true;
      } else {
        run.lowerKnown = run.upperKnown = true;
        done.push_back(run);
        if (e.score < bestScore) {
          candidate = run.id;
          bestScore = e.score;
        }
      }
    }
    if (kind != 2 || !cutSomething || static_cast<int>(done.size()) >= labelCount) return done;
    work.assign(done.begin(), done.end());
    done.clear();
    target = candidate;
    bestScore = DBL_MAX;
    cutSomething = false;
  }
}

struct LabelledValue {
  double value;
  int code;
};

// The count tables of labelled values sorted by value, built in key order.
void countSorted(const std::vector<LabelledValue>& sorted, int labelCount, vekValueCountTable& valueCounts,
                 vekValueCountTable& labelCounts, vekClassCountTable& classCounts) {
  const std::vector<int> zeroes(static_cast<std::size_t>(labelCount), 0);
  for (auto run = sorted.begin(); run != sorted.end();) {
    std::vector<int>& counts = classCounts.emplace_hint(classCounts.end(), run->value, zeroes)->second;
    auto end = run;
    for (; end != sorted.end() && !vekValue::less(run->value, end->value); ++end)
      ++counts[static_cast<std::size_t>(end->code)];
    valueCounts.emplace_hint(valueCounts.end(), run->value, static_cast<int>(end - run));
    run = end;
  }
  std::vector<int> labels(zeroes);
  for (const LabelledValue& v : sorted) ++labels[static_cast<std::size_t>(v.code)];
  for (std::size_t l = 0; l < labels.size(); ++l)
    if (labels[l] > 0) labelCounts.emplace(static_cast<double>(l), labels[l]);
}

}  // namespace

vekFeatDiscretizeEntropy::vekFeatDiscretizeEntropy(const Creator& creator, vekFeatureIndex key)
    : vekFeatDiscretize(key, creator.getNumberOfIntervals()), kind_(creator.getKind()) {}

void vekFeatDiscretizeEntropy::reset() {
  cutPoints_.clear();
  valueCountTable_.clear();
  labelCountTable_.clear();
  classCountTable_.clear();
  clusters_.clear();
}

void vekFeatDiscretizeEntropy::train(vekDataSet& data, vekFeatureIndex key) {
  vekFeatDiscretize::train(data, key);
  labelCount_ = supervisedLabelCount(data);
  std::vector<LabelledValue> labelled;
  labelled.reserve(data.items().size());
  forEachLabelledValue(data, key, labelCount_, [&](double v, int code) { labelled.push_back({v, code}); });
  if (!labelled.empty()) {
    const double first = labelled.front().value;
    // Stable, so that each run of equal values (0 and -0, say) starts with its first
    // occurrence, the key the tables keep.
    std::stable_sort(labelled.begin(), labelled.end(),
                     [](const LabelledValue& a, const LabelledValue& b) { return vekValue::less(a.value, b.value); });
    countSorted(labelled, labelCount_, valueCountTable_, labelCountTable_, classCountTable_);
    const vekLabelledValues values(valueCountTable_, classCountTable_, labelCount_);
    for (const Run& run : ColumnCutter(values).cut(kind_, labelCount_))
      clusters_.push_back(values.cluster(run.lo, run.hi));
    // The first run keeps the upper part at every cut; it got the column's first value first.
    clusters_.back().centre = first;
  }
  cutPoints_ = vekCutPoints::ofClusters(clusters_);
}

double vekFeatDiscretizeEntropy::entropy(const std::vector<int>& counts, int size) {
  double sum = 0.0;
  for (int c : counts) {
    if (c <= 0) continue;
    const double p = static_cast<double>(c) / size;
    sum += p * std::log2(p);
  }
  return 0.0 - sum;
}

double vekFeatDiscretizeEntropy::threshold(int size, int labels, double ent, int lowerLabels, double lowerEnt,
                                           int upperLabels, double upperEnt) {
  const double n = size;
  return std::log2(n - 1) / n +
         (std::log2(std::pow(3.0, labels) - 2) - (labels * ent - lowerLabels * lowerEnt - upperLabels * upperEnt)) / n;
}

double vekFeatDiscretizeEntropy::transformValue(double value) const {
  if (vekValue::isMissing(value)) return value;
  return cutPoints_.empty() ? 0.0 : vekCutPoints::intervalOf(cutPoints_, value);
}

double vekFeatDiscretizeEntropy::inverseValue(double value) const {
  if (vekValue::isMissing(value) || cutPoints_.empty()) return value;
  return intervalMiddle(value);
}

std::pair<double, double> vekFeatDiscretizeEntropy::intervalBounds(int index) const {
  return vekCutPoints::bounds(cutPoints_, index);
}

int vekFeatDiscretizeEntropy::intervalCount() const { return vekCutPoints::intervalCount(cutPoints_); }

std::string vekFeatDiscretizeEntropy::intervalText(int index, const std::vector<std::string>& bounds) const {
  return vekCutPoints::intervalText(bounds, index);
}

void vekFeatDiscretizeEntropy::readRecord(std::istream& in) { readCutVector(in, cutPoints_); }

void vekFeatDiscretizeEntropy::writeRecord(std::ostream& out) const { writeCutVector(out, cutPoints_); }

std::unique_ptr<vekFeatTransform> vekFeatDiscretizeEntropy::clone() const {
  auto copy = std::make_unique<vekFeatDiscretizeEntropy>(Creator(), getKey());
  copy->setNumberOfIntervals(getNumberOfIntervals());
  copy->cutPoints_ = cutPoints_;
  return copy;
}

const vekFeatTransform::Factory& vekFeatDiscretizeEntropy::getFactory() const {
  return FeatDiscretizeEntropyUtils::Factory::instance();
}
