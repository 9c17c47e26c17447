#pragma once
#include <iosfwd>

#include "factory/FactoryParams.h"
#include "transform/vekDSModifier.h"
#include "transform/vekFeatTransform.h"

class vekTransform;

namespace FactoryParams {

// The column transform the per-feature transform modifier applies, chosen below "OCT";
// it starts at the group's first concrete factory.
class TransformList : public ListOf<TransformList> {
 public:
  TransformList();
  Factory functor;
  int getCount() const override { return 1; }
  Base* getParam(int i) override { return pick(i, {&functor}); }
};

}  // namespace FactoryParams

namespace TransformUtils {

// The creator of the per-feature transform modifier: one column-transform creator (never
// null), taken over or copied; copies clone it.
class Creator : public vekDSModifier::Creator {
 public:
  explicit Creator(std::unique_ptr<vekFeatTransform::Creator> column) : column_(std::move(column)) {}
  explicit Creator(const vekFeatTransform::Creator& column) : column_(column.duplicate()) {}
  Creator(const Creator& other) : column_(other.column_->duplicate()) {}
  Creator& operator=(const Creator& other);

  const FactoryBase& getFactory() const override;
  std::unique_ptr<vekDSModifier::Creator> duplicate() const override { return std::make_unique<Creator>(*this); }
  std::unique_ptr<vekDSModifier> create() const override;
  // The same, typed as the transform modifier.
  std::unique_ptr<vekTransform> createTransform() const;

  const vekFeatTransform::Creator& getColumnCreator() const { return *column_; }

 private:
  std::unique_ptr<vekFeatTransform::Creator> column_;
};

// "Data Set Transformation" / "OMT" below "OM". Its creator record is the column
// factory's short name and line end, then that factory's creator record; its state record
// is the number of column transforms, a line end, "{", each column transform's state, "}".
class Factory : public FactoryBase {
 public:
  static Factory& instance() { return singletonFactory<Factory>(); }
  Factory();

  bool isAbstract() const override { return false; }
  std::unique_ptr<FactoryParams::List> createParams(const FactoryParams::List& list) const override;
  std::unique_ptr<FactoryParams::List> createDefaultParams() const override;
  // Null when the list's column factory makes no creator.
  std::unique_ptr<CreatorBase> createCreator(const FactoryParams::List& list) const override;

  // std::runtime_error "Couldn't locate the factory" when the first word names no column
  // transform that makes creators; errors of the column factory's reader pass out.
  std::unique_ptr<Creator> readCreator(std::istream& in) const;
  void writeCreator(std::ostream& out, const Creator& creator) const;
  // Appends the stored column transforms to the modifier's (a vekTransform); std::runtime_error
  // "{ expected! during transformation loading" or "} expected! during transformation loading"
  // on a bad frame, and a column transform half read is dropped.
  void readState(std::istream& in, vekDSModifier& modifier) const;
  void writeState(std::ostream& out, const vekDSModifier& modifier) const;
};

}  // namespace TransformUtils
