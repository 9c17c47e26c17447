/*
 * Learns rules that start as single points, one per exemplar or prototype, and classifies an
 * example by its nearest rule. Learning runs in a fixed order: attributes, exemplars, ranges and
 * distance tables come first, because the prepared points in points_ and the tables behind terms_
 * are what distanceTo reads. Rules, their coverage and the exemplars' winners follow, then
 * induction and the optional thinning. A distance of 1.0 stands for "not near", both as the
 * starting best of a search and as the result of a measurement cut short.
 */
#include "learn/rise/vekRISELD.h"

#include <cmath>
#include <limits>
#include <stdexcept>

#include "dataset/vekDataSet.h"
#include "learn/vekWorkTeam.h"
#include "runtime/NumberText.h"
#include "runtime/TickClock.h"

namespace {
// Distances and accuracies closer than this count as equal.
constexpr double tolerance = 0.0001;

// Lends a work team to the model for the span of one learn.
class TeamLoan {
 public:
  // The slot is held by reference, so the destructor clears the model's own pointer even when
  // learn is left by an exception.
  TeamLoan(vekWorkTeam*& slot, vekWorkTeam& team) : slot_(slot) { slot_ = &team; }
  ~TeamLoan() { slot_ = nullptr; }
  TeamLoan(const TeamLoan&) = delete;
  TeamLoan& operator=(const TeamLoan&) = delete;

 private:
  vekWorkTeam*& slot_;
};
}  // namespace

vekRISELD::vekRISELD(bool usePruning, double q, double p, bool distanceToUnknown, bool useOptimizations,
                     bool removeNoWins, bool speedUp, bool lessRules, bool runSNMCFirst)
    : options_{usePruning, q, p, distanceToUnknown, useOptimizations, removeNoWins, speedUp, lessRules, runSNMCFirst} {
  // The zero term is computed and not assumed: with exponent 2 it is 0, but with exponent 0 pow(0,
  // 0) gives 1.
  power_.exponent = p;
  zeroTerm_ = power_(0.0);
}

vekRISELD::~vekRISELD() = default;

void vekRISELD::learn(vekDataSet& dataset) {
  const std::uint32_t start = crt::tickCount();
  // Checked before reset, so an exception here leaves the previously learned model in place.
  requireCalibrated(dataset);
  reset();
  // Learning makes the items unique and adds prototypes, so it works on a clone and not on the
  // caller's object.
  trainingSet_.reset(dataset.clone());
  trainingSet_->makeItemsUnique();
  makeAttributes();
  countClasses();
  // Has to precede makeExemplars, which turns the contents of prototypeSet_ into records and
  // training items.
  if (options_.runSNMCFirst) seedWithSNMC();
  makeExemplars();
  // Ranges must be set before learnDistances prepares the points, since preparing a numeric value
  // clamps it into its attribute's range.
  learnRanges();
  learnDistances();

  // The team is declared before the loan, so on leaving the scope team_ is cleared first and never
  // points to a destroyed team.
  vekWorkTeam team(vekWorkTeam::suitedSize(exemplars_.size()));
  TeamLoan loan(team_, team);
  makeInitialRules();
  findInitialWinners();
  induceRules();
  if (options_.removeNoWins) removeNoWinRules();
  if (options_.useOptimizations) {
    // countWins also searches every exemplar's winner afresh, which gives each pruning round a
    // current training accuracy to start from.
    countWins();
    pruneRules();
    countWins();
    pruneRules();
  }
  // Pruning deletes rules and moves others to new positions, so the win counts are taken again for
  // the final rules.
  countWins();
  // Unsigned subtraction survives one wrap of the counter: a start of 4294967290 and an end of 10
  // give 16.
  trainingTime_ = static_cast<int>(crt::tickCount() - start);
}

void vekRISELD::reset() {
  trainingSet_.reset();
  prototypeSet_.reset();
  classExamples_.clear();
  exemplars_.clear();
  points_.clear();
  terms_.clear();
  attributes_.clear();
  classNames_.clear();
  prototypes_.clear();
  rules_.clear();
  ruleCount_ = 0;
  classCount_ = 0;
  // With lessRules, induction accepts losses as long as this running total stays at or above 0, so
  // a total left from an earlier learn would change what is accepted.
  gainTotal_ = 0;
}

// Attribute positions are dense, feature indexes are not: if feature 1 of 0 to 2 is hidden,
// attributes 0 and 1 read sample positions 0 and 2. Conditions, values and points go by attribute
// position, samples by getIndex().
void vekRISELD::makeAttributes() {
  const vekFeatureAttrSet& schema = trainingSet_->getFeatures();
  const vekCodeList* classCodes = schema.getClassFeature()->getCodes();
  if (classCodes) classNames_ = classCodes->texts();
  attributes_.reserve(static_cast<std::size_t>(schema.getVisibleFeatureCount()));
  for (vekFeatureIndex f = 0; f < schema.getFeatureCount(); ++f) {
    const vekFeatureAttr* feature = schema.getFeature(f);
    if (feature->isHidden()) continue;
    const bool numeric = feature->isContinuous();
    std::vector<std::string> codes;
    if (!numeric && feature->getCodes()) codes = feature->getCodes()->texts();
    attributes_.emplace_back(feature->getName(), f, numeric, std::move(codes));
  }
}

// Every label must be a class code; the number of classes is the number of labels.
void vekRISELD::countClasses() {
  classCount_ = trainingSet_->getLabelCount();
  const auto classIndex = static_cast<std::size_t>(trainingSet_->getClassIndex());
  // The returned code is dropped; the call is made for its exception, so a bad label stops
  // learning before the costly steps.
  for (const auto& item : trainingSet_->items()) classCodeOf(item.sample[classIndex]);
}

// A class value is a code: a whole number from 0 (a fraction would be cut to another
// class, and the model would never predict the value it learned).
int vekRISELD::classCodeOf(double label) const {
  if (vekValue::isMissing(label)) throw std::runtime_error("Error: an example of the training set has no class");
  // Written as a negated conjunction so that NaN, which fails every comparison, is refused too.
  // 2.0 passes; 2.5 and -1.0 do not.
  if (!(label >= 0.0 && label <= std::numeric_limits<int>::max() && label == std::floor(label)))
    throw std::runtime_error("Error: an example's class is not a class code");
  return static_cast<int>(label);
}

int vekRISELD::getClassExampleCount(int classCode) const {
  const auto found = classExamples_.find(classCode);
  return found == classExamples_.end() ? 0 : found->second;
}

std::string vekRISELD::className(int classCode) const {
  return classCode >= 0 && classCode < static_cast<int>(classNames_.size()) ? classNames_[static_cast<std::size_t>(classCode)]
                                                                           : std::to_string(classCode);
}

// A prototype serves twice: as the seed of a rule and, once added to the training set, as an
// exemplar that counts for its class and for the ranges.
void vekRISELD::makeExemplars() {
  const auto classIndex = static_cast<std::size_t>(trainingSet_->getClassIndex());
  auto record = [&](const vekSample& sample) {
    vekRISEExemplar exemplar;
    exemplar.values.reserve(attributes_.size());
    for (const auto& attribute : attributes_) exemplar.values.push_back(sample[static_cast<std::size_t>(attribute.getIndex())]);
    exemplar.classCode = classCodeOf(sample[classIndex]);
    return exemplar;
  };
  if (prototypeSet_) {
    for (const auto& item : prototypeSet_->items()) {
      prototypes_.push_back(record(item.sample));
      trainingSet_->addItem(item);
    }
  }
  exemplars_.reserve(trainingSet_->getItemCount());
  for (const auto& item : trainingSet_->items()) {
    exemplars_.push_back(record(item.sample));
    ++classExamples_[exemplars_.back().classCode];
  }
}

void vekRISELD::learnRanges() {
  for (std::size_t a = 0; a < attributes_.size(); ++a) {
    if (!attributes_[a].isNumeric()) continue;
    // Starting from the inverted extremes, the first present value sets both ends: 3, missing, 7
    // gives 3 to 7. With no present value the extremes themselves go to setRange.
    double minimum = std::numeric_limits<double>::max();
    double maximum = std::numeric_limits<double>::lowest();
    for (const auto& exemplar : exemplars_) {
      const double v = exemplar.values[a];
      if (vekValue::isMissing(v)) continue;
      if (v < minimum) minimum = v;
      if (v > maximum) maximum = v;
    }
    attributes_[a].setRange(minimum, maximum);
  }
}

// Also prepares every exemplar's values once: the scans read only the prepared form.
void vekRISELD::learnDistances() {
  for (auto& attribute : attributes_)
    if (!attribute.isNumeric()) attribute.learnDistance(*trainingSet_, options_.q, power_);
  // Taken only after every table is learned, because a terms view is valid only while its
  // attribute is neither changed nor moved; attributes_ must not grow after this.
  terms_.clear();
  for (const auto& attribute : attributes_) terms_.push_back(attribute.terms());
  // One row per exemplar, in attribute order: with 3 attributes, the values of exemplar 2 start at
  // position 6.
  points_.clear();
  points_.reserve(exemplars_.size() * attributes_.size());
  for (const auto& exemplar : exemplars_)
    for (std::size_t a = 0; a < attributes_.size(); ++a) points_.push_back(attributes_[a].prepare(exemplar.values[a]));
}

vekRISELD::Points vekRISELD::prepare(const std::vector<double>& values) const {
  Points points;
  points.reserve(attributes_.size());
  for (std::size_t a = 0; a < attributes_.size(); ++a) points.push_back(attributes_[a].prepare(values[a]));
  return points;
}

// The new rule has empty coverage and zero counts; updateCoverage fills them. The values must be
// in attribute order, one for each attribute.
RISERule vekRISELD::makeRule(int source, const std::vector<double>& values, int classCode) const {
  RISERule rule;
  rule.source = source;
  rule.classCode = classCode;
  rule.covered.resize(exemplars_.size());
  rule.conditions.resize(attributes_.size());
  for (std::size_t a = 0; a < attributes_.size(); ++a) {
    const RISEAttribute& attribute = attributes_[a];
    RISECondition& condition = rule.conditions[a];
    const double v = values[a];
    if (!attribute.isNumeric()) {
      // A missing nominal value is kept as an ordinary condition value, unlike a missing numeric
      // one, which makes the condition accept everything.
      condition.value = v;
      condition.slot = attribute.prepare(v).slot;
    } else if (vekValue::isMissing(v)) {
      // The bounds are placeholders while any is set: extendRule replaces both with the first
      // present value it meets.
      condition.any = true;
      condition.lower = attribute.getMinimum();
      condition.upper = attribute.getMaximum();
    } else {
      condition.lower = condition.upper = v;
    }
  }
  return rule;
}

void vekRISELD::makeInitialRules() {
  const std::vector<vekRISEExemplar>& records = options_.runSNMCFirst ? prototypes_ : exemplars_;
  // With 100 exemplars, prototype 3 gets source 103. No exemplar index equals it, so the scans
  // that skip a rule's source skip nothing for a seeded rule.
  const int offset = options_.runSNMCFirst ? static_cast<int>(exemplars_.size()) : 0;
  rules_.reserve(records.size() + 1);
  for (std::size_t r = 0; r < records.size(); ++r)
    rules_.push_back(makeRule(static_cast<int>(r) + offset, records[r].values, records[r].classCode));
  ruleCount_ = static_cast<int>(rules_.size());
  // Coverage comes before the winners because isCloser settles near ties by the right and wrong
  // counts. Every winnerDistance is still 1.0 here, so no distance below 1.0 is cut short.
  for (int rule = 0; rule < ruleCount_; ++rule) updateCoverage(rule);
}

void vekRISELD::findInitialWinners() {
  if (options_.runSNMCFirst)
    findSeededWinners();
  else
    findExemplarWinners();
}

void vekRISELD::findSeededWinners() {
  scan(exemplars_.size(), 16, [this](std::size_t begin, std::size_t end, unsigned) {
    for (std::size_t p = begin; p < end; ++p) {
      vekRISEExemplar& exemplar = exemplars_[p];
      exemplar.winner = nearestRuleTo(pointOf(static_cast<int>(p)));
      // The search returns only a position, so the distance is measured again; without a winner,
      // winnerDistance keeps its 1.0.
      if (exemplar.winner >= 0)
        exemplar.winnerDistance = distanceTo(rules_[static_cast<std::size_t>(exemplar.winner)], pointOf(static_cast<int>(p)), 1.0);
    }
  });
  // Clearing the candidate makes generaliseRule search with nearestUncovered even under speedUp.
  // This runs after the scan because several exemplars may share one winner.
  for (const auto& exemplar : exemplars_)
    if (exemplar.winner >= 0) rules_[static_cast<std::size_t>(exemplar.winner)].nextCandidate = -1;
}

// Rule i is still exemplar i's own; the exemplar nearest to it gives the winner (the rule
// made from that exemplar), the nearest one of its class the rule's candidate.
void vekRISELD::findExemplarWinners() {
  // Relies on rule i and exemplar i sharing an index, which holds only until the first deletion.
  // Each step writes just its own rule and exemplar, so pieces need no locking.
  const int count = static_cast<int>(exemplars_.size());
  scan(exemplars_.size(), 8, [this, count](std::size_t begin, std::size_t end, unsigned) {
    for (std::size_t i = begin; i < end; ++i) {
      RISERule& rule = rules_[i];
      double best = 1.0, bestSameClass = 1.0;
      int winner = -1;
      for (int j = 0; j < count; ++j) {
        if (j == static_cast<int>(i)) continue;
        // The bound is the larger best, so neither search loses a distance: with 0.1 overall and
        // 0.4 in the class, 0.3 must still be measured exactly.
        const double d = distanceTo(rule, pointOf(j), std::max(best, bestSameClass));
        if (d < best) {
          best = d;
          winner = j;
        }
        // A distance of 0 may name the winner but not the candidate, since an exemplar at 0 is
        // already covered and would not widen the rule.
        if (0 < d && d < bestSameClass && exemplars_[static_cast<std::size_t>(j)].classCode == rule.classCode) {
          bestSameClass = d;
          rule.nextCandidate = j;
        }
      }
      exemplars_[i].winner = winner;
      exemplars_[i].winnerDistance = best;
    }
  });
}

bool vekRISELD::isCompatible(const vekDataSet& dataset) const { return hasSameStructure(trainingSet_.get(), dataset); }

double vekRISELD::classify(const vekSample& example) {
  // Before any learning there is no training set, and the answer is the missing value.
  if (!trainingSet_) return getMissingValue();
  if (example.size() != static_cast<std::size_t>(trainingSet_->getFeatureCount()))
    throw std::invalid_argument("The example's size is wrong");
  std::vector<double> values;
  values.reserve(attributes_.size());
  for (const auto& attribute : attributes_) values.push_back(example[static_cast<std::size_t>(attribute.getIndex())]);
  return classOfNearestRule(values);
}

double vekRISELD::classOfNearestRule(const std::vector<double>& values) const {
  const int rule = nearestRule(values);
  return rule < 0 ? getMissingValue() : static_cast<double>(getRule(rule).classCode);
}

double vekRISELD::ruleDistance(int rule, const std::vector<double>& values, double bound) const {
  // The temporary points live until the end of the full expression, so the pointer stays valid
  // throughout the call.
  return distanceTo(getRule(rule), prepare(values).data(), bound);
}

int vekRISELD::nearestRule(const std::vector<double>& values) const { return nearestRuleTo(prepare(values).data()); }

// The mean of the powered attribute terms. The early stop tests sum / n - bound > 0.0001
// after every term; a sum at or below `watch` cannot pass that test (the margin is far
// above rounding), so the division is only done above it and the result stays exact.
double vekRISELD::distanceTo(const RISERule& rule, const RISEPreparedValue* values, double bound) const {
  const std::size_t attributes = attributes_.size();
  // Avoids a division by zero; every rule is then at distance 0 and isCloser decides between them.
  if (attributes == 0) return 0.0;
  const double n = static_cast<double>(attributes);
  // An infinite watch turns the early stop off, as no finite sum exceeds it.
  const double watch = options_.usePruning ? (bound + tolerance) * n * (1.0 - 1e-9)
                                           : std::numeric_limits<double>::infinity();
  double sum = 0.0;
  for (std::size_t a = 0; a < attributes; ++a) {
    const RISECondition& condition = rule.conditions[a];
    const RISEAttributeTerms& attribute = terms_[a];
    if (condition.any) {
      sum += zeroTerm_;
    } else if (!attribute.numeric) {
      sum += attribute.nominalTerm(values[a].slot, condition.slot);
    } else {
      // For a width of 10, an interval of 2 to 4 and a value of 7, the distance is 3 / 10, which
      // adds 0.09 with exponent 2.
      const double v = values[a].number;
      sum += vekValue::isMissing(v) ? zeroTerm_ : power_(attribute.numericDistance(v, condition.lower, condition.upper));
    }
    // Dividing by the full n gives a lower bound on the final mean as long as terms are not
    // negative. With 4 attributes and a bound of 0.25, a sum of 2 gives 0.5 and stops; the 1.0
    // returned means too far, not a measured mean.
    if (sum > watch && sum / n - bound > tolerance) return 1.0;
  }
  return sum / n;
}

// Between rules within the tolerance of each other: the higher Laplace accuracy, then the
// class with at least as many examples (so a later rule wins a full tie).
bool vekRISELD::isCloser(int candidate, int current) const {
  // On a full tie the answer is true in both directions, so the order in which rules are compared
  // matters.
  const double a = laplaceAccuracy(candidate), b = laplaceAccuracy(current);
  if (a - b > tolerance) return true;
  return std::abs(a - b) < tolerance &&
         getClassExampleCount(getRule(candidate).classCode) >= getClassExampleCount(getRule(current).classCode);
}

int vekRISELD::nearestRuleTo(const RISEPreparedValue* values) const {
  int result = -1;
  double best = 1.0;
  for (int i = 0; i < ruleCount_; ++i) {
    const double d = distanceTo(rules_[static_cast<std::size_t>(i)], values, best);
    // The first rule must be nearer than 0.9999. After that, 0.30005 against a best of 0.3 is a
    // near tie for isCloser; the best is only ever lowered, so a chain of near ties cannot drift
    // outward. The result check keeps isCloser from being asked about rule -1.
    if (best - d > tolerance) {
      result = i;
      best = d;
    } else if (result >= 0 && std::abs(d - best) < tolerance && isCloser(i, result)) {
      result = i;
      if (d < best) best = d;
    }
  }
  return result;
}

double vekRISELD::laplaceAccuracy(int rule) const {
  const RISERule& r = getRule(rule);
  // With 3 classes, 4 right and 1 wrong give 5 / 8 = 0.625, while a rule covering nothing gets 1 /
  // 3, so untested rules rank below well-proven ones.
  return static_cast<double>(r.right + 1) / static_cast<double>(r.right + r.wrong + classCount_);
}

// Reads the stored winners and searches nothing, so they must match the current rules; deleteRule
// sees to that by reassigning the exemplars of the deleted rule.
double vekRISELD::trainingAccuracy() const {
  int correct = 0;
  for (const auto& exemplar : exemplars_)
    if (exemplar.winner >= 0 && getRule(exemplar.winner).classCode == exemplar.classCode) ++correct;
  return shareOf(correct, exemplars_.size());
}

std::vector<int> vekRISELD::getWinners() const {
  std::vector<int> winners;
  winners.reserve(exemplars_.size());
  for (const auto& exemplar : exemplars_) winners.push_back(exemplar.winner);
  return winners;
}

// Winners are rule positions, so a snapshot fits only the rule order it was taken in. pruneRules
// therefore puts the deleted rule back in its place before calling this.
void vekRISELD::setWinners(const std::vector<int>& winners) {
  for (std::size_t p = 0; p < exemplars_.size() && p < winners.size(); ++p) exemplars_[p].winner = winners[p];
}
