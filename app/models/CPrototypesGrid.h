#pragma once
#include "docview/CCmdTarget.h"
#include "gridkit/CDSBrowseCore.h"

class vekSNMCLD;

// The grid of an SNMC model's prototypes: one row per prototype with its centre under the
// visible features of the model's transformed structure (for a feature-weighting model
// each with its weight column), then the statistic columns the user switches on from the
// context menu. It rebuilds when it gets a model or a column switch changes, and follows
// no other change of the model.
class CPrototypesGrid : public CDSBrowseCore, public CCmdTarget {
 public:
  // Column flags; Size and Weight at first.
  enum Flag { Weight = 1, Radius = 2, Size = 4, Correct = 8, Wrong = 16, Typicality = 32, Variance = 64 };

  CPrototypesGrid();
  ~CPrototypesGrid() override;

  // Shows the model (not owned; null shows an empty grid).
  void SetLearnedData(vekSNMCLD* learned);
  vekSNMCLD* GetLearnedData() const { return learned_; }
  unsigned GetFlags() const { return flags_; }
  // Switches a column on or off and rebuilds.
  void ToggleFlag(unsigned flag);

  void BindGrid() override;
  // Menu 187 with the shown columns ticked.
  bool OnGridMenu(int x, int y) override;

 private:
  void AddFeatureColumns();
  void AddStatisticColumns();

  vekSNMCLD* learned_ = nullptr;
  unsigned flags_ = Size | Weight;
};
