#pragma once
#include <memory>
#include <string>
#include <vector>

#include "dataset/vekFeatureAttr.h"

class vekFeatureAttrSet;

// The features shown to the user and used by the metric, in display order: neither hidden
// nor the class, each once.
class vekFeatureOrder {
 public:
  explicit vekFeatureOrder(const vekFeatureAttrSet* owner) : owner_(owner) {}

  // Visible position of a feature index, -1 when absent.
  int indexOf(vekFeatureIndex index) const;
  const vekFeatureAttr* featureAt(int position) const;
  vekFeatureIndex indexAt(int position) const { return order_[static_cast<std::size_t>(position)]; }
  int size() const { return static_cast<int>(order_.size()); }
  bool empty() const { return order_.empty(); }
  void remove(vekFeatureIndex index);
  void append(vekFeatureIndex index) { order_.push_back(index); }
  // Erases the entry at the old position (when >= 0), adjusting the target, then inserts.
  void moveTo(vekFeatureIndex index, int target, int oldPosition);
  void placeAt(vekFeatureIndex index, int position) { moveTo(index, position, indexOf(index)); }
  void clear() { order_.clear(); }
  const std::vector<vekFeatureIndex>& indices() const { return order_; }
  std::vector<vekFeatureIndex>& indices() { return order_; }

  class iterator {
   public:
    iterator(const vekFeatureOrder* order, std::size_t position) : order_(order), position_(position) {}
    const vekFeatureAttr& operator*() const { return *order_->featureAt(static_cast<int>(position_)); }
    const vekFeatureAttr* operator->() const { return order_->featureAt(static_cast<int>(position_)); }
    iterator& operator++() { ++position_; return *this; }
    iterator& next() { return ++*this; }
    bool operator==(const iterator& other) const { return position_ == other.position_; }
   private:
    const vekFeatureOrder* order_;
    std::size_t position_;
  };
  iterator begin() const { return iterator(this, 0); }
  iterator end() const { return iterator(this, order_.size()); }

 private:
  friend class vekFeatureAttrSet;
  const vekFeatureAttrSet* owner_;
  std::vector<vekFeatureIndex> order_;
};

// The feature schema: descriptors in value order, the visible order and the class index.
class vekFeatureAttrSet {
 public:
  vekFeatureAttrSet() : order_(this) {}
  vekFeatureAttrSet(const vekFeatureAttrSet& other);
  vekFeatureAttrSet& operator=(const vekFeatureAttrSet& other);
  virtual ~vekFeatureAttrSet() = default;

  vekFeatureIndex addFeature(const std::string& name, int type, double weight,
                             std::unique_ptr<vekCodeList> codes = nullptr);
  // Takes ownership; the class flag is cleared, the index set to the feature count.
  vekFeatureIndex addFeature(std::unique_ptr<vekFeatureAttr> descriptor);
  // The index-taking edits below throw std::out_of_range for an index outside the schema.
  bool removeFeature(vekFeatureIndex index);
  void clear();

  vekFeatureAttr* getFeature(vekFeatureIndex index) { return features_[static_cast<std::size_t>(index)].get(); }
  const vekFeatureAttr* getFeature(vekFeatureIndex index) const {
    return features_[static_cast<std::size_t>(index)].get();
  }
  int getFeatureCount() const { return static_cast<int>(features_.size()); }
  int getVisibleFeatureCount() const { return order_.size(); }
  bool hasClassFeature() const { return classIndex_ >= 0; }
  vekFeatureIndex getClassIndex() const { return classIndex_; }
  vekFeatureAttr* getClassFeature() { return hasClassFeature() ? getFeature(classIndex_) : nullptr; }
  const vekFeatureAttr* getClassFeature() const { return hasClassFeature() ? getFeature(classIndex_) : nullptr; }
  // First feature whose name equals the text exactly; the feature count when none.
  vekFeatureIndex indexOfName(const std::string& name) const;
  // The descriptor of that feature, or null.
  vekFeatureAttr* findFeature(const std::string& name);

  void setClassFeature(vekFeatureIndex index);
  void setClassFeature(const vekFeatureAttr* descriptor) { setClassFeature(descriptor->getIndex()); }
  void setNoClass();
  void hideFeature(vekFeatureIndex index);
  void hideFeature(const vekFeatureAttr* descriptor) { hideFeature(descriptor->getIndex()); }
  void showFeature(vekFeatureIndex index);
  bool isSameStructure(const vekFeatureAttrSet& other) const;

  vekFeatureOrder& getOrder() { return order_; }
  const vekFeatureOrder& getOrder() const { return order_; }

 private:
  // The descriptor at an index; std::out_of_range outside the schema.
  vekFeatureAttr* checkedFeature(vekFeatureIndex index);

  std::vector<std::unique_ptr<vekFeatureAttr>> features_;
  vekFeatureOrder order_;
  vekFeatureIndex classIndex_ = -1;
};
