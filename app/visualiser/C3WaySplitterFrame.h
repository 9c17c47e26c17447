#pragma once
#include <QTimer>
#include <string>

#include "app/CChildFrame.h"
#include "visualiser/views/CVisualiserFrame.h"

class CLeftPaneFormView;
class CMainDoc;
class CMyScrollView;
class CMyToolBar;
class CPCModel;
class QLabel;
class QSplitter;
class QStatusBar;

// The visualiser's child window: its toolbar (modes, class filter, the point under the
// mouse), the splitter with the attribute list on the left and the parallel coordinates
// on the right, and the status bar with the weight calculation's progress, polled once a
// second. It holds the interaction mode and the settings of the weight calculation and of
// the new instance's classification, and runs the "Visualization" menu's commands.
class C3WaySplitterFrame : public CChildFrame, public CVisualiserFrame {
 public:
  enum Command : unsigned {
    GlobalViewMode = 33001,
    ClassificationMode = 33002,
    RulesMode = 33003,
    UseWeights = 32838,
    CalculateWeights = 32839,
    ReliefSetup = 32859,
    KnnSetup = 32860,
  };
  static constexpr int leftPaneWidth = 200;
  static constexpr int pollInterval = 1000;  // ms

  struct ReliefSettings {
    int nominalDistanceMode = 0;
    int distanceMode = 0;
    int weightMode = 0;
    double border = 0.2;
  };
  struct KnnSettings {
    int nominalDistanceMode = 0;
    int distanceMode = 0;
    int weightsMode = 0;
    unsigned k = 1;
  };

  C3WaySplitterFrame(CMultiDocTemplate& docTemplate, CMainFrame& main);
  ~C3WaySplitterFrame() override;

  int mode() const override { return mode_; }
  bool HidesMainControlBars() const override { return true; }
  void setPointText(const std::string& text) override;
  void classifyNewInstance() override;

  // "All Classes", then every class value's name; the first chosen.
  void FillClassCombo();
  void OnRulesMode() { SwitchMode(Rules); }
  void SwitchMode(int mode);
  // The weight calculation's state into the status bar.
  void OnTimer();

  CLeftPaneFormView* GetLeftPane() const { return leftPane_; }
  CMyScrollView* GetScrollView() const { return scrollView_; }
  CMyToolBar* GetToolBar() const { return toolBar_; }
  QSplitter* GetSplitter() const { return splitter_; }
  std::string GetStatusText() const;
  std::string GetPointText() const;
  const ReliefSettings& GetReliefSettings() const { return relief_; }
  const KnnSettings& GetKnnSettings() const { return knn_; }

 protected:
  void OnViewAdded(CView& view) override;
  void showEvent(QShowEvent* event) override;

 private:
  CMainDoc* document() const;
  CPCModel* model() const;
  void buildClient();
  void setStatusText(const std::string& text);
  void updateAll();
  void OnUseWeights();
  void OnReliefSetup();
  void OnKnnSetup();
  void enableWithModel(CCmdUI& state) const;

  int mode_ = GlobalView;
  ReliefSettings relief_;
  KnnSettings knn_;
  QTimer timer_;
  CMyToolBar* toolBar_ = nullptr;
  QSplitter* splitter_ = nullptr;
  QStatusBar* statusBar_ = nullptr;
  QLabel* statusPane_ = nullptr;
  CLeftPaneFormView* leftPane_ = nullptr;
  CMyScrollView* scrollView_ = nullptr;
};
