#pragma once
#include <functional>
#include <string>

#include "gridkit/CDSFeatureColumn.h"

class CPrototypesGridRow;
class SNMCPrototype;
struct SNMCPrototypeCounter;
class vekSNMCLD;

// A feature of the model's transformed structure over the prototypes' centres. In the
// "R" row the cell is grey, and reads "Obsolete" on light red when the feature is not the
// class and every prototype agrees on it.
class CProtFeatureColumn : public CDSFeatureColumn {
 public:
  static constexpr RGBColour summaryBackground{192, 192, 192};
  static constexpr RGBColour obsoleteBackground{255, 128, 128};

  CProtFeatureColumn(CPrototypesGridRow& rows, const vekFeatureAttr& feature, const vekSNMCLD& learned);
  void GetEmptyStyle(long row, CGridStyle& style) override;

 protected:
  CPrototypesGridRow& GetPrototypeRows() const { return rows_; }

 private:
  CPrototypesGridRow& rows_;
  const vekSNMCLD& learned_;
};

// Beside a feature of a feature-weighting model: the square root of each prototype's
// weight for the feature.
class CProtFeatureColumnFW : public CProtFeatureColumn {
 public:
  using CProtFeatureColumn::CProtFeatureColumn;
  void GetHeaderStyle(CGridStyle& style) override;
  void GetCellStyle(long row, CGridStyle& style) override;
};

// A statistic of each prototype, on light grey, written with "%g"; empty in the "R" row.
// The editable ones take an edit through their setter.
class CProtStatisticInfo : public CGridColumn {
 public:
  static constexpr RGBColour background{212, 212, 212};
  using Getter = std::function<double(const SNMCPrototype&, const SNMCPrototypeCounter&)>;
  // Stores the text into the prototype; false (the user told) refuses it.
  using Setter = std::function<bool(SNMCPrototype&, const std::string&)>;

  CProtStatisticInfo(CPrototypesGridRow& rows, const vekSNMCLD& learned, std::string title, Getter getter,
                     Setter setter = {});
  void GetHeaderStyle(CGridStyle& style) override;
  void GetCellStyle(long row, CGridStyle& style) override;
  bool StoreCell(long row, const CGridStyle& style, bool& changed) override;

 private:
  CPrototypesGridRow& rows_;
  const vekSNMCLD& learned_;
  std::string title_;
  Getter getter_;
  Setter setter_;
};

// A typed weight: a number of 0 or more, or the user is told and the weight stays.
bool storePrototypeWeight(SNMCPrototype& prototype, const std::string& text);
