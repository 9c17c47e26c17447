/*
 * Lets each SNMC variant be configured through the same List interface as the plain learner.
 * Indices 0 to 4 go to SNMCParaList and higher ones are shifted down by five, so getCount and
 * getParam must change together when a parameter is added. Each list overrides clone and
 * createLearnedData, so that a copy keeps its type and yields the matching learned data.
 */
#pragma once
#include "learn/snmc/SNMCParaList.h"

// The parameter lists of the SNMC variants: the five SNMC parameters, then their own.
namespace FactoryParams {

class SNMCTypParaList : public SNMCParaList {
 public:
  explicit SNMCTypParaList(bool allowNoDiscretization = true);
  StringEnum formula;
  int getCount() const override { return 6; }
  Base* getParam(int i) override { return i < 5 ? SNMCParaList::getParam(i) : pick(i - 5, {&formula}); }
  std::unique_ptr<List> clone() const override { return std::make_unique<SNMCTypParaList>(*this); }
  std::unique_ptr<vekSNMCLD> createLearnedData() const override;
};

class SNMCFWParaList : public SNMCParaList {
 public:
  explicit SNMCFWParaList(bool allowNoDiscretization = true);
  Number<double> radiusExtension;
  StringEnum modification;
  Number<bool> hypercubes{"Treat prototypes as hypercubes", "", false, true, false};
  int getCount() const override { return 8; }
  Base* getParam(int i) override {
    // Index 6 becomes entry 1, the modification; the literal 5 must follow the base list's count.
    return i < 5 ? SNMCParaList::getParam(i) : pick(i - 5, {&radiusExtension, &modification, &hypercubes});
  }
  std::unique_ptr<List> clone() const override { return std::make_unique<SNMCFWParaList>(*this); }
  // A radius extension of 0 (or below) stands for 1.0.
  std::unique_ptr<vekSNMCLD> createLearnedData() const override;
};

// Adds no parameter, so the inherited getCount and getParam still hold.
class SNMCDispParamList : public SNMCParaList {
 public:
  using SNMCParaList::SNMCParaList;
  std::unique_ptr<List> clone() const override { return std::make_unique<SNMCDispParamList>(*this); }
  std::unique_ptr<vekSNMCLD> createLearnedData() const override;
};

class SNMCMinDParamList : public SNMCParaList {
 public:
  using SNMCParaList::SNMCParaList;
  std::unique_ptr<List> clone() const override { return std::make_unique<SNMCMinDParamList>(*this); }
  std::unique_ptr<vekSNMCLD> createLearnedData() const override;
};

}  // namespace FactoryParams
