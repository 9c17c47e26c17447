#pragma once
#include <string>
#include <vector>

#include "visualiser/rtz/rtzTS.h"

// A training set of double vectors described by its features (names, types, weights). When
// calibrated, the class is the last feature and is not part of the items. Nominal values are
// stored as value indices, labels as class value indices.
class rtzVectorTS : public rtzTS<rtzItem, rtzLabel> {
 public:
  static constexpr unsigned continuousType = 0;
  static constexpr unsigned nominalType = 1;
  // State bit: a knowledge base has been loaded into the set.
  static constexpr unsigned knowledgeBaseLoaded = 1;

  void clear() override;
  // Needs the features set and an item of the item size; names the features "a0", "a1", ...
  // when they have no names yet.
  void addItem(const rtzItem& item, rtzLabel label, double weight) override;
  void write(std::ostream& out) const override;
  void read(std::istream& in) override;
  // The feature count, less the class when calibrated.
  virtual std::size_t getItemSize() const;

  std::size_t getFeatureCount() const { return featureTypes_.size(); }
  const std::string& getFeatureName(std::size_t i) const;
  void setFeatureName(std::size_t i, const std::string& name);
  unsigned getFeatureType(std::size_t i) const;
  void setFeatureType(std::size_t i, unsigned type);
  bool isNominal(std::size_t i) const { return getFeatureType(i) == nominalType; }
  double getFeatureWeight(std::size_t i) const;
  void setFeatureWeight(std::size_t i, double weight);
  void addFeatureName(const std::string& name) { featureNames_.push_back(name); }
  void addFeatureType(unsigned type) { featureTypes_.push_back(type); }
  void addFeatureWeight(double weight) { featureWeights_.push_back(weight); }
  unsigned getState() const { return state_; }
  void addState(unsigned bits) { state_ |= bits; }
  // The least and the greatest known value of item feature f; 0.5 when none is known.
  double knownMinimum(std::size_t f) const;
  double knownMaximum(std::size_t f) const;
  // The first feature with exactly this name.
  std::size_t getFeatureIndex(const std::string& name) const;

 protected:
  void writeFeatureBlock(std::ostream& out) const;
  void readFeatureBlock(std::istream& in);
  // Moves feature `from` to the last position; the later ones shift down by one.
  void moveFeatureToEnd(std::size_t from);

 private:
  std::vector<std::string> featureNames_;
  std::vector<unsigned> featureTypes_;
  std::vector<double> featureWeights_;
  unsigned state_ = 0;
};
