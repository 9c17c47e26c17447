#pragma once
#include <QDialog>
#include <memory>

#include "app/statistics/StatisticTableModel.h"

class CDSDocument;
class CFeatureDistribListWnd;
class CFeatureMVDMListWnd;
class CFeatureSelectCombo;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QTableView;
class StatisticsDocumentLink;
class vekDataSet;
class vekFeatureAttr;

// A dialog that OK, Cancel and closing destroy; made modeless, it deletes itself then.
class CSelfDestructDlg : public QDialog {
  Q_OBJECT
 public:
  CSelfDestructDlg(unsigned templateId, bool modeless, QWidget* parent);
  unsigned GetTemplateID() const { return templateId_; }

 private:
  unsigned templateId_;
};

// The statistics windows over a dataset document's dataset. Each computes its tables
// when it opens, rebuilds them when the document's dataset changes, and closes
// with the document.

// Centres and deviations per class ("Avarage and deviation").
class CAvgStatisticDlg : public CSelfDestructDlg {
  Q_OBJECT
 public:
  CAvgStatisticDlg(CDSDocument& document, bool modeless = true, QWidget* parent = nullptr);
  ~CAvgStatisticDlg() override;
  StatisticTableModel& tableModel() { return model_; }

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void Rebuild();
  CDSDocument& document_;
  StatisticTableModel model_;
  QTableView* list_;
  QPushButton* ok_;
  std::unique_ptr<StatisticsDocumentLink> link_;
};

// Missing values per class and feature ("Missing Values statistics").
class CMissingValueStatistics : public QDialog {
  Q_OBJECT
 public:
  explicit CMissingValueStatistics(CDSDocument& document, QWidget* parent = nullptr);
  ~CMissingValueStatistics() override;
  StatisticTableModel& tableModel() { return model_; }

 private:
  void Rebuild();
  CDSDocument& document_;
  StatisticTableModel model_;
  QTableView* list_;
  QLineEdit* totalCount_;
  QLineEdit* totalPercent_;
  std::unique_ptr<StatisticsDocumentLink> link_;
};

// A window over one nominal feature chosen in its feature box (the visible nominal
// features but the class); its list shows the chosen one.
class CFeatureChoiceDlg : public CSelfDestructDlg {
  Q_OBJECT
 public:
  ~CFeatureChoiceDlg() override;
  CFeatureSelectCombo& featureBox() { return *features_; }

 protected:
  CFeatureChoiceDlg(unsigned templateId, CDSDocument& document, bool modeless, QWidget* parent);
  // The derived constructor's last step: fill the box, show its feature, follow the document.
  void Start();
  void ShowSelected();
  virtual void BindList(const vekDataSet* data) = 0;
  virtual void ShowFeature(const vekFeatureAttr* feature) = 0;

  CFeatureSelectCombo* features_;

 private:
  void Rebuild();
  CDSDocument& document_;
  std::unique_ptr<StatisticsDocumentLink> link_;
};

// The value distribution of a chosen feature per class ("Values per calss distribution").
class CFeatureDistribsDlg : public CFeatureChoiceDlg {
  Q_OBJECT
 public:
  CFeatureDistribsDlg(CDSDocument& document, bool modeless = true, QWidget* parent = nullptr);
  QComboBox& typeBox() { return *types_; }
  CFeatureDistribListWnd& list() { return *list_; }

 protected:
  void BindList(const vekDataSet* data) override;
  void ShowFeature(const vekFeatureAttr* feature) override;

 private:
  QComboBox* types_;
  CFeatureDistribListWnd* list_;
};

// The MVDM table of a chosen feature, with the exponent q and the conditional mode.
class CMVDMTableDlg : public CFeatureChoiceDlg {
  Q_OBJECT
 public:
  static constexpr const char* rangeMessage = "Please enter a number between 0.1 and 10.";

  CMVDMTableDlg(CDSDocument& document, bool modeless = true, QWidget* parent = nullptr);
  QLineEdit& powerEdit() { return *power_; }
  QCheckBox& modeBox() { return *mode_; }
  CFeatureMVDMListWnd& list() { return *list_; }
  // What losing the focus of the power edit does: a power within range that differs
  // refills the list; one out of range is refused with a message and the list stays.
  void OnPowerEdited();

 protected:
  void BindList(const vekDataSet* data) override;
  void ShowFeature(const vekFeatureAttr* feature) override;

 private:
  QLineEdit* power_;
  QCheckBox* mode_;
  CFeatureMVDMListWnd* list_;
};
