#pragma once
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "visualiser/model/CPCRule.h"
#include "visualiser/model/CWeightCalculation.h"
#include "visualiser/rtz/rtzFNVectorTS.h"

// One point of a line drawn across the axes: its height above the baseline in pixels, and
// whether the value there is known (an unknown value lies at its attribute's unknown
// position).
struct CPCLinePoint {
  int position;
  bool known;
};

// The data behind one visualiser document: the knowledge base, the attributes' weights,
// display order and visibility, the pixel heights of every value on the parallel axes
// (weight x height x the value's axis fraction), a new instance built value by value and
// classified by its nearest neighbours, the rules drawn as bands, the value frequencies of
// the drawn instances, and the model's own background weight calculation. An attribute is a
// feature of the training set, the class last. Display positions name places among the
// shown axes; attributes are named by their index.
class CPCModel {
 public:
  enum SortMode { AsLoaded = 1, NameAscending, NameDescending, WeightAscending, WeightDescending, KeepOrder };
  enum CalcState { Ready = 0, CalculatingWeights = 1, Classifying = 2 };

  // Loads <basePath>.NAME and .DATA; reader failures pass to the caller.
  CPCModel(const std::string& basePath, int height);
  ~CPCModel();
  CPCModel(const CPCModel&) = delete;
  CPCModel& operator=(const CPCModel&) = delete;

  const rtzFNVectorTS& getTrainingSet() const { return *set_; }
  std::size_t getAttributeCount() const { return attributeCount_; }
  std::size_t getClassAttribute() const { return attributeCount_ - 1; }
  std::size_t getInstanceCount() const { return set_->getItemCount(); }
  const std::string& getAttributeName(std::size_t attribute) const;
  // Nominal attributes and the class have values on fixed places of the axis.
  bool isNominalAttribute(std::size_t attribute) const;
  // Value names of a nominal attribute, class values of the class; 0 for a continuous one.
  std::size_t getValueCount(std::size_t attribute) const;
  int getHeight() const { return height_; }

  // Weights.
  double getWeight(std::size_t attribute) const;
  // Recomputes that attribute's positions.
  void setWeight(std::size_t attribute, double weight);
  // On: the weights of the last completed calculation, refused (false, flag off) while a
  // calculation or a classification runs. Off: every weight 1.0.
  bool useWeights(bool on);
  bool isUsingWeights() const { return useWeights_; }

  // Display order and visibility.
  const std::vector<std::size_t>& getOrder() const { return order_; }
  const std::vector<std::size_t>& getShownAttributes() const { return shown_; }
  void setAttributesShown(std::size_t attribute, bool shown);
  bool isAttributeShown(std::size_t attribute) const;
  // The shown flag of the attribute at a place of the full display order.
  bool isShownAtPosition(std::size_t position) const;
  // Hides the attribute at a display position; the class stays.
  void removeAttribute(std::size_t displayPosition);
  // The attributes at two display positions change places.
  void swapAttributes(std::size_t first, std::size_t second);
  void setSortMode(int mode);
  int getSortMode() const { return sortMode_; }
  void orderAttributes();

  // Values on the axes.
  // The height of training instance j's value at an attribute; -1 when unknown.
  int getExampleValue(std::size_t instance, std::size_t attribute) const;
  int getUnknownPosition(std::size_t attribute) const;
  // The height of value index v of a nominal attribute (or class index of the class).
  int getNCPos(std::size_t attribute, std::size_t value) const;
  std::string getNCName(std::size_t attribute, double value) const;
  // The training set's range of a continuous attribute in its own units.
  double getMinValue(std::size_t attribute) const;
  double getMaxValue(std::size_t attribute) const;
  // The least and greatest scaled training value of a continuous attribute.
  double calcMin(std::size_t attribute) const;
  double calcMax(std::size_t attribute) const;
  // Instance j across the shown axes in display order, nominal values fanned out by class;
  // counts every value of the instance into the frequencies.
  std::vector<CPCLinePoint> instanceLine(std::size_t instance);
  rtzLabel getInstanceClass(std::size_t instance) const;

  // Frequencies of the values counted since the last reset: 50 buckets per continuous
  // attribute, one per value of a nominal one, and an unknown count each.
  void resetFrequencies();
  // value: a value index, or a continuous value scaled to [0, 1].
  void countValue(std::size_t attribute, double value);
  // value: in the attribute's own units.
  std::size_t getFrequency(std::size_t attribute, double value) const;
  std::size_t getUnknownFrequency(std::size_t attribute) const;

  // The new instance.
  void clearInstance();
  // v in the attribute's own units (a value index for nominal ones; negative or NaN:
  // unknown). Any attribute but the class forgets the instance's class.
  void setInstanceValue(std::size_t attribute, double value);
  double getInstanceValue(std::size_t attribute) const;
  void setInstanceClass(rtzLabel label);
  bool hasInstanceValues() const;
  // "Unknown", the value's name, or the number with 15 significant digits.
  std::string getValueString(std::size_t attribute) const;
  // The new instance's heights at the shown axes in display order (-1 when not placed).
  std::vector<int> instancePositions() const;
  // weightsMode 0 every attribute 1.0, 1 the calculated weights, 2 the weights in use.
  rtzLabel classifyInstance(int nominalDistanceMode, int distanceMode, unsigned k, int weightsMode);
  const std::vector<std::size_t>& getNeighbours() const { return neighbours_; }

  // The background weight calculation.
  void startWeightCalculation(int nominalDistanceMode, int distanceMode, int weightMode, double border);
  void stopWeightCalculation();
  // The state, with the progress in percent while weights are calculated.
  int getCalcState(int& percent) const;
  // The failure of the last calculation, once; empty when none.
  std::string takeCalculationError() { return calculation_.takeError(); }
  void setCalculationDelay(std::chrono::milliseconds delay) { calculation_.setDelay(delay); }

  // Rules.
  const std::vector<CPCRule>& getRules() const { return rules_; }
  int getSelectedRule() const { return selectedRule_; }
  const CPCRule& getCurrentRule() const { return currentRule_; }
  // No rule selected, the current rule open everywhere and no band drawn.
  void resetRules();
  // A copy of a listed rule becomes the current rule.
  void selectRule(std::size_t rule);
  // Lists the current rule unless it has no condition or no class (false) or is listed.
  bool addRule();
  // Lists a rule made elsewhere.
  void appendRule(const CPCRule& rule);
  // Resets the current rule and removes a listed one.
  void deleteRule(std::size_t rule);
  // Narrows or widens the current rule at an attribute by a value in its own units.
  void setRuleBound(std::size_t attribute, double value);
  void calcRulePositions();
  // The band's edges at the shown axes in display order, weighted; -1 where none.
  std::vector<int> ruleLowerPositions() const;
  std::vector<int> ruleUpperPositions() const;
  // The class the current rule names; -1 when none.
  int ruleClass() const;

 private:
  void checkAttribute(std::size_t attribute, const char* message = "Illegal attribute index:") const;
  double valueOf(std::size_t instance, std::size_t attribute) const;
  bool hasZeroRange(std::size_t attribute) const;
  // The axis fraction of a value in the attribute's own units.
  double ownUnitsFraction(std::size_t attribute, double value) const;
  double valueFraction(std::size_t attribute, std::size_t value) const;
  void calcFractions();
  void calcPositions();
  void calcAttributePositions(std::size_t attribute);
  void rebuildShownList();
  std::vector<std::size_t> sortedOrder(bool byName) const;
  void placeInstanceValue(std::size_t attribute);
  int nominalOffset(std::size_t instance, std::size_t attribute) const;
  std::vector<int> shownWeighted(const std::vector<int>& positions) const;

  std::unique_ptr<rtzFNVectorTS> set_;
  std::size_t attributeCount_;
  std::vector<double> weights_;
  bool useWeights_ = false;
  std::vector<std::size_t> order_;
  std::vector<bool> shownFlags_;
  std::vector<std::size_t> shown_;
  int sortMode_ = AsLoaded;
  std::vector<std::size_t> nameOrder_, weightOrder_;
  int height_;
  std::vector<std::vector<double>> valueFractions_;
  std::vector<double> unknownFractions_;
  std::vector<int> positions_;  // instance-major
  std::vector<double> instanceValues_;
  std::vector<int> instancePositions_;
  std::vector<std::size_t> neighbours_;
  std::vector<CPCRule> rules_;
  int selectedRule_ = -1;
  CPCRule currentRule_;
  std::vector<int> ruleLower_, ruleUpper_;
  std::vector<std::vector<std::size_t>> frequencies_;
  std::vector<std::size_t> unknownFrequencies_;
  bool classifying_ = false;
  CWeightCalculation calculation_;
};
