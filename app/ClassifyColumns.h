#pragma once
#include <string>

#include "gridkit/CGridColumn.h"

class vekFeatureAttr;
class vekSNMCLD;
struct SNMCNearest;

// What an SNMC model says about each example of a test grid: the predicted class ("SNMC"),
// on the class's colour. A cell whose computation fails shows "?!?"; rows without an
// example stay empty.
class ClassifyColumn : public CDSGridColumn {
 public:
  ClassifyColumn(CDSGridRow& rows, vekSNMCLD& model, std::string title = "SNMC");

  void GetHeaderStyle(CGridStyle& style) override { style.value = title_; }
  // Only rows of the dataset's examples get a verdict (not a test grid's empty last row).
  void GetCellStyle(long row, CGridStyle& style) override;
  void GetValueStyle(vekExample& datum, CGridStyle& style) override;
  void GetEmptyStyle(long row, CGridStyle& style) override {}

 protected:
  virtual void GetVerdictStyle(const vekExample& datum, CGridStyle& style);
  vekSNMCLD& Model() const { return model_; }
  // The class feature of the model's training structure.
  const vekFeatureAttr& ClassFeature() const { return classFeature_; }

 private:
  vekSNMCLD& model_;
  const vekFeatureAttr& classFeature_;
  std::string title_;
};

// The winning prototype of any class ("Winner"): "P<number> -> <distance>" on the colour
// of the prototype's class; empty when there is none. Its header and cell menus show how
// the model's classes and prototypes do on the grid's dataset.
class ClassifyDistColumn : public ClassifyColumn {
 public:
  ClassifyDistColumn(CDSGridRow& rows, vekSNMCLD& model, std::string title = "Winner")
      : ClassifyColumn(rows, model, std::move(title)) {}

  bool OnHeaderMenu(int x, int y) override { return ShowClassBehaviour(); }
  bool OnCellMenu(long row, int x, int y) override { return ShowClassBehaviour(); }

 protected:
  void GetVerdictStyle(const vekExample& datum, CGridStyle& style) override;
  virtual SNMCNearest Nearest(const vekExample& datum) const;

 private:
  bool ShowClassBehaviour();
};

// The nearest prototype of the example's own class ("Proper"); empty when the example has
// no class value or its class has no prototypes.
class ClassifyDistColumnR : public ClassifyDistColumn {
 public:
  ClassifyDistColumnR(CDSGridRow& rows, vekSNMCLD& model) : ClassifyDistColumn(rows, model, "Proper") {}

 protected:
  SNMCNearest Nearest(const vekExample& datum) const override;
};
