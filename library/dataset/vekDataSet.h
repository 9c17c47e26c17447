#pragma once
#include <iosfwd>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "dataset/vekFeatureAttrSet.h"
#include "dataset/vekSample.h"

class vekStatistic;
class vekDistance;
class vekMetric;

// Examples grouped by label value (missing first, then ascending), built for one class
// feature.
struct vekClassIndex {
  std::map<double, std::vector<vekSample>, vekValueLess> groups;
  vekFeatureIndex feature = -1;
};

// The table everything works on: examples, schema, per-class index, statistics cache,
// a state word and a name.
class vekDataSet {
 public:
  using Items = std::vector<vekExample>;
  using iterator = Items::iterator;
  using const_iterator = Items::const_iterator;

  // A predicate on one example, used when selecting or removing examples.
  class ExampleCondClass {
   public:
    virtual bool test(const vekExample& example) = 0;
    virtual ~ExampleCondClass() = default;
  };

  vekDataSet();
  vekDataSet(const vekDataSet& other);
  vekDataSet& operator=(const vekDataSet&) = delete;
  virtual ~vekDataSet();

  virtual vekDataSet* copyStructure(vekDataSet* target = nullptr) const;
  virtual vekDataSet* clone(vekDataSet* target = nullptr) const;
  virtual void addFeature(std::unique_ptr<vekFeatureAttr> descriptor);
  virtual vekFeatureAttr* addFeature(const std::string& name, int type, double weight,
                                     std::unique_ptr<vekCodeList> codes = nullptr);
  // Corrupts a share a of a nominal feature's values, a share b of them to missing.
  virtual double injectNoise(vekFeatureAttr* feature, double a, double b);
  virtual vekFeatureAttr* addNoisyContinuousColumn(const std::string& name, double weight, double low,
                                                   double high, double p);
  virtual vekFeatureAttr* addNoisyNominalColumn(const std::string& name, double weight,
                                                std::unique_ptr<vekCodeList> codes, double p);
  virtual void removeLastFeature();
  virtual void removeFeature(vekFeatureIndex index);
  virtual void addItem(const vekSample& sample, double weight);
  // The label is written into the sample at the class index; std::logic_error without a class.
  virtual void addItem(const vekSample& sample, double label, double weight);
  virtual void addItem(const vekExample& example);
  virtual void removeItem(std::size_t position);
  virtual iterator removeItem(iterator position);
  virtual void clear();
  virtual void clearItems();
  virtual const std::vector<double>& getStatistic(int kind, vekFeatureIndex feature);
  virtual vekStatistic& getStatisticObject(int kind);
  virtual void calibrate();
  // Counts the examples the predicate accepts; copies them to the destination and/or
  // removes them.
  virtual int selectItems(ExampleCondClass& predicate, vekDataSet* destination, bool remove);
  virtual int appendItems(const vekDataSet& other);
  virtual void write(std::ostream& out) const;
  virtual void read(std::istream& in);
  // Without a class there is nowhere to write the label: it is dropped.
  virtual void addItemNoCheck(const vekSample& sample, double label, double weight);
  virtual void addItemNoCheck(const vekSample& sample, double weight);
  virtual void addColumn();
  virtual void removeColumn(vekFeatureIndex index);

  std::size_t getItemCount() const { return items_.size(); }
  vekExample& getItem(std::size_t position) { return items_[position]; }
  const vekExample& getItem(std::size_t position) const { return items_[position]; }
  iterator itemsBegin() { return items_.begin(); }
  iterator itemsEnd() { return items_.end(); }
  const_iterator itemsBegin() const { return items_.begin(); }
  const_iterator itemsEnd() const { return items_.end(); }
  Items& items() { return items_; }
  const Items& items() const { return items_; }
  void reserveItems(std::size_t count) { items_.reserve(count); }

  vekFeatureAttrSet& getFeatures() { return schema_; }
  const vekFeatureAttrSet& getFeatures() const { return schema_; }
  int getFeatureCount() const { return schema_.getFeatureCount(); }
  int getVisibleFeatureCount() const { return schema_.getVisibleFeatureCount(); }
  bool isCalibrated() const { return schema_.hasClassFeature(); }
  vekFeatureIndex getClassIndex() const { return schema_.getClassIndex(); }
  void setClassFeature(const vekFeatureAttr* descriptor) { setClassIndex(descriptor->getIndex()); }
  void setClassIndex(vekFeatureIndex index);
  void setNoClass();
  const vekClassIndex& getClassIndexMap();
  int getLabelCount();
  bool isClassIndexValid() const { return classIndexValid_; }

  int getState() const { return state_; }
  void setState(int state) { state_ = state; }
  const std::string& getName() const { return name_; }
  void setName(const std::string& name) { name_ = name; }

  // Missing-value replacement: each missing value of a feature becomes the centre of the
  // feature's values under its distance (vekCentre.h), over all examples or within the
  // example's class. Values are written into the sample bodies, so make the examples unique
  // first when they may be shared. Each returns the number of values written.
  // Every column of a trained metric, in column order.
  int replaceMissing(const vekMetric& metric, bool perClass);
  int replaceMissingInAll(vekFeatureIndex feature, const vekDistance& distance);
  // Class by class through the class index (examples without a label form their own
  // class); a dataset without a class is one class.
  int replaceMissingPerClass(vekFeatureIndex feature, const vekDistance& distance);
  int replaceMissingInClass(vekFeatureIndex feature, const vekDistance& distance, std::vector<vekSample>& samples);

  void makeItemsUnique();
  // Unstable sort by one feature: ascending puts missing values first, descending last.
  void sortByFeature(vekFeatureIndex index, bool ascending);
  // Continuous to nominal: each value's "%g" text becomes a code. A nominal feature stays.
  void toNominal(vekFeatureAttr* descriptor);
  // Nominal to continuous: each code text that is wholly a number becomes that number,
  // any other code the missing value. A continuous feature stays.
  void toContinuous(vekFeatureAttr* descriptor);

  // Drops the statistics and the class index: every change made in place to the class
  // feature's values or to the schema ends with it (callers that edit values or the schema
  // directly call it themselves).
  void valuesChanged();
  void dropStatistics();

 private:
  void checkSample(const vekSample& sample) const;
  void checkFeatureIndex(vekFeatureIndex index) const;
  void indexNewItem(const vekExample& example);
  void invalidateClassIndex();
  // Calls f once for every distinct sample body of the examples (a body may be held by
  // several examples of this dataset).
  template <class F>
  void forEachBody(F f);
  // After values of a feature were written in place: the statistics go, and the class
  // index too when the class's values changed.
  void featureValuesWritten(vekFeatureIndex feature);

  int state_ = 0;
  Items items_;
  vekFeatureAttrSet schema_;
  vekClassIndex classIndex_;
  bool classIndexValid_ = false;
  std::map<int, std::unique_ptr<vekStatistic>> statistics_;
  std::string name_;
};
