#pragma once
#include <algorithm>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "learn/rise/RISEAttribute.h"
#include "learn/rise/RISERule.h"
#include "learn/rise/vekRISEExemplar.h"
#include "learn/vekLD.h"
#include "learn/vekWorkTeam.h"

class vekDataSet;

// RISE rule induction: one maximally specific rule per training example, generalised one
// at a time towards its nearest uncovered example of the same class while the training
// accuracy does not drop; classification by the nearest rule.
class vekRISELD : public vekLD {
 public:
  struct Options {
    bool usePruning = true;
    double q = 1.0;
    double p = 2.0;
    bool distanceToUnknown = true;
    bool useOptimizations = false;
    bool removeNoWins = true;
    bool speedUp = true;
    bool lessRules = false;
    bool runSNMCFirst = false;
  };

  vekRISELD(bool usePruning, double q, double p, bool distanceToUnknown, bool useOptimizations,
            bool removeNoWins, bool speedUp, bool lessRules, bool runSNMCFirst);
  ~vekRISELD() override;
  vekRISELD(const vekRISELD&) = delete;
  vekRISELD& operator=(const vekRISELD&) = delete;

  void learn(vekDataSet& dataset) override;
  double classify(const vekSample& example) override;
  bool isCompatible(const vekDataSet& dataset) const override;

  const Options& getOptions() const { return options_; }
  // Milliseconds the last learn took.
  int getTrainingTime() const { return trainingTime_; }

  int getRuleCount() const { return ruleCount_; }
  const RISERule& getRule(int rule) const { return rules_[static_cast<std::size_t>(rule)]; }
  int getAttributeCount() const { return static_cast<int>(attributes_.size()); }
  const RISEAttribute& getAttribute(int attribute) const { return attributes_[static_cast<std::size_t>(attribute)]; }
  const std::vector<std::string>& getClassNames() const { return classNames_; }
  // The class feature's code text, or the number when the code has none.
  std::string className(int classCode) const;
  // The number of distinct labels of the training set.
  int getClassCount() const { return classCount_; }
  int getClassExampleCount(int classCode) const;
  int getExemplarCount() const { return static_cast<int>(exemplars_.size()); }
  const vekRISEExemplar& getExemplar(int exemplar) const { return exemplars_[static_cast<std::size_t>(exemplar)]; }
  // The copy of the training set (with the appended seed prototypes); null before learning.
  const vekDataSet* getTrainingSet() const { return trainingSet_.get(); }

  // The mean powered attribute distance of a rule to attribute values; with pruning, 1.0
  // as soon as the running mean exceeds the bound by more than 0.0001.
  double ruleDistance(int rule, const std::vector<double>& values, double bound) const;
  // The nearest rule to attribute values, -1 when no rule is nearer than 1.0.
  int nearestRule(const std::vector<double>& values) const;
  // Its class code as a value; the missing value when there is no nearest rule.
  double classOfNearestRule(const std::vector<double>& values) const;

  // Removes a rule by swapping it with the last one; the removed rule stays stored just
  // past the rule count until the next deletion, so that it can be put back. A position
  // that holds no rule: std::out_of_range.
  void deleteRule(int rule);
  // Puts the last deleted rule back at the given position, the rule standing there going
  // back to the end. False when no deleted rule is stored.
  bool restoreDeletedRule(int position);
  // Every exemplar's winning rule (-1 for none), to remember and give back around a
  // deletion.
  std::vector<int> getWinners() const;
  void setWinners(const std::vector<int>& winners);

  double trainingAccuracy() const;
  double laplaceAccuracy(int rule) const;

  // Appends the rules report to the report text and returns the whole text, which keeps
  // every earlier report.
  const std::string& buildReport();
  const std::string& getReport() const { return report_; }
  // One condition's line of the report; empty for a nominal condition that accepts any value.
  std::string conditionText(int attribute, const RISECondition& condition) const;

 private:
  using Points = std::vector<RISEPreparedValue>;

  void reset();
  void makeAttributes();
  void countClasses();
  void seedWithSNMC();
  void makeExemplars();
  void learnRanges();
  void learnDistances();
  void makeInitialRules();
  void findInitialWinners();
  void findSeededWinners();
  void findExemplarWinners();
  void induceRules();
  void removeNoWinRules();
  void pruneRules();
  void countWins();

  bool generaliseRule(int rule, std::vector<int>& gainers);
  void updateCoverage(int rule);
  int nearestUncovered(int rule) const;
  void extendRule(RISERule& rule, int exemplar) const;
  int accuracyGain(int rule, std::vector<int>& gainers) const;
  bool goesToRule(int rule, const vekRISEExemplar& exemplar) const;
  int findSameRule(int rule) const;
  bool sameConditions(const RISERule& a, const RISERule& b) const;
  RISERule makeRule(int source, const std::vector<double>& values, int classCode) const;
  // Recomputes the winners of the given exemplars with nearestRule.
  void reassignWinners(const std::vector<int>& exemplars);

  int classCodeOf(double label) const;
  Points prepare(const std::vector<double>& values) const;
  const RISEPreparedValue* pointOf(int exemplar) const {
    return points_.data() + static_cast<std::size_t>(exemplar) * attributes_.size();
  }
  double distanceTo(const RISERule& rule, const RISEPreparedValue* values, double bound) const;
  int nearestRuleTo(const RISEPreparedValue* values) const;
  bool isCloser(int candidate, int current) const;

  // Pieces of scans that carry a running best: each piece starts its own from 1.0, so
  // pieces are as few as the team allows (one without a team).
  std::size_t boundedPieceSize(std::size_t count) const {
    return team_ && team_->size() > 1 ? std::max<std::size_t>(64, count / (2 * team_->size()))
                                        : std::max<std::size_t>(1, count);
  }
  // Runs job(begin, end, piece) over the pieces of [0, count), on the work team while
  // learn runs and in the calling thread otherwise.
  template <class Job>
  void scan(std::size_t count, std::size_t pieceSize, Job&& job) const {
    if (team_)
      team_->forRanges(count, pieceSize, job);
    else
      vekWorkTeam::forRangesHere(count, pieceSize, job);
  }

  Options options_;
  RISEPower power_;
  double zeroTerm_ = 0.0;
  int trainingTime_ = 0;
  std::vector<std::string> classNames_;
  std::vector<RISEAttribute> attributes_;
  std::vector<RISEAttributeTerms> terms_;
  std::vector<vekRISEExemplar> exemplars_;
  Points points_;
  // Scratch of updateCoverage: each exemplar's distance to the rule.
  std::vector<double> distances_;
  std::vector<vekRISEExemplar> prototypes_;
  int classCount_ = 0;
  std::map<int, int> classExamples_;  // examples by class code, for the codes the set holds
  // The first ruleCount_ rules are the model; one deleted rule may stand after them.
  std::vector<RISERule> rules_;
  int ruleCount_ = 0;
  int gainTotal_ = 0;
  std::unique_ptr<vekDataSet> trainingSet_;
  std::unique_ptr<vekDataSet> prototypeSet_;
  std::string report_;
  // The threads that share the scans while learn runs; null otherwise.
  vekWorkTeam* team_ = nullptr;
};
