#pragma once
#include <memory>
#include <vector>

#include "learn/snmc/SNMCPrototype.h"

// The prototypes of a learned model, ordered by label (missing first, then ascending),
// prototypes of one label in insertion order. During a trial one class's prototypes can be
// set aside and later either dropped or put back.
class SNMCPrototypeStore {
 public:
  using Prototypes = std::vector<std::unique_ptr<SNMCPrototype>>;
  using const_iterator = Prototypes::const_iterator;

  // Deletes every prototype (the set-aside ones too) and fixes the shape of new ones.
  void reset(int featureCount, vekFeatureIndex classPosition);
  int getFeatureCount() const { return featureCount_; }
  vekFeatureIndex getClassPosition() const { return classPosition_; }

  // Places the prototype after every prototype of a lower or equal label.
  SNMCPrototype& insert(std::unique_ptr<SNMCPrototype> prototype);
  int countOfClass(double label) const;
  const_iterator classBegin(double label) const;
  const_iterator classEnd(double label) const;

  // Sets the class's prototypes aside (dropping what an earlier trial left there).
  void takeOutClass(double label);
  // Drops the class's prototypes now in the store and restores the set-aside ones.
  void putBackClass(double label);
  void deleteTakenOut() { takenOut_.clear(); }
  void deleteAll();

  std::size_t size() const { return prototypes_.size(); }
  bool empty() const { return prototypes_.empty(); }
  const_iterator begin() const { return prototypes_.begin(); }
  const_iterator end() const { return prototypes_.end(); }
  SNMCPrototype& at(std::size_t position) { return *prototypes_[position]; }
  const SNMCPrototype& at(std::size_t position) const { return *prototypes_[position]; }
  std::size_t takenOutCount() const { return takenOut_.size(); }

 private:
  Prototypes::iterator classFirst(double label);
  Prototypes::iterator classLast(double label);

  Prototypes prototypes_;
  Prototypes takenOut_;
  int featureCount_ = 0;
  vekFeatureIndex classPosition_ = -1;
};
