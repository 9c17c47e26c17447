#pragma once
#include <memory>
#include <string>

#include "docview/CDocument.h"
#include "docview/CObject.h"
#include "transform/vekFeatTransform.h"
#include "views3d/CDSViewSource.h"

class TSHistogram;
class vekDataSet;

// The document of one dataset: owns the dataset (none for a document made by File New),
// the current example and the per-feature histogram table; reads and writes the text
// pair and the compound file; tells its views what changed through update hints.
class CDSDocument : public CDocument, public CDSViewSource {
 public:
  class CSetExampleEvent : public CObject {
   public:
    explicit CSetExampleEvent(int example) : example_(example) {}
    int GetExample() const { return example_; }

   private:
    int example_;
  };

  CDSDocument();
  ~CDSDocument() override;

  vekDataSet* GetDataSet() const override { return dataset_.get(); }
  int GetCurrentExample() const override { return currentExample_; }
  // The per-feature histogram table; null until a dataset is set. After the dataset changed
  // in place (InvalidateHistogram) it is built again when it is next asked for.
  TSHistogram* GetHistogram() const override;
  void InvalidateHistogram() { histogramStale_ = true; }
  virtual bool IsTestDocument() const { return false; }

  // Takes the dataset (a dataset held before is deleted), clears the current example and
  // marks the histogram table for rebuilding when it is next asked for.
  virtual void SetDataSet(std::unique_ptr<vekDataSet> dataset);
  // Gives the dataset back (the document then has none).
  std::unique_ptr<vekDataSet> ReleaseDataSet();
  // A new current example: the other views hear of it (hint 1). The same one: nothing.
  void SetCurrentExample(CView* sender, int example) override;
  // The class was set or removed through the sender: modified, hint 3 or 4 to the others.
  void OnClassSet(CView* sender);
  void OnClassRemoved(CView* sender);
  // "&Evaluation Method": the set-up, then the chosen algorithm's test on a private copy.
  void OnEvaluationMethod();
  // The modelling, statistics and view commands (CDSDocumentModelCommands.cpp).
  void OnKMeans();
  void OnCreate3DDataView();
  void OnCreate2DDataView();
  // Recomputes the table, or makes and computes it the first time (a failure is shown and
  // the table kept).
  void RebuildHistogram();

  // A dataset built elsewhere, opened in a new window of the compound-file template (or of
  // the test template), titled and marked modified. On success the dataset has moved into
  // the document; null when no document or window could be made (the dataset stays).
  static CDSDocument* CreateDataSetDocument(const std::string& title, std::unique_ptr<vekDataSet>& dataset,
                                            bool test = false);

  bool OnOpenDocument(const std::string& path) override;
  // Writes a text pair for a ".name" or ".data" name, otherwise a compound file.
  bool OnSaveDocument(const std::string& path) override;

  // After a change made in place to the dataset's values, labels or schema: the cached
  // statistics, the class index and the histogram table go, the document is modified and
  // the views hear the hint.
  void OnDataSetChanged(long hint);
  // The dataset about to be written in place, its sample bodies made private first so that
  // no other dataset sharing them sees the change.
  vekDataSet& DataSetForInPlaceWrite();

  // The file routines; each shows its failure and returns false.
  bool ReadTextFiles(const std::string& path);
  bool ReadStorageFile(const std::string& path);
  bool WriteTextFiles(const std::string& path);
  bool WriteStorageFile(const std::string& path);

 protected:
  void DeleteContents() override;
  // A command of the dataset, enabled only while there is one.
  void OnDataSetCommand(unsigned id, Handler handler);
  // A command that also needs the dataset to have a class.
  void OnClassCommand(unsigned id, Handler handler);
  void RegisterModelCommands();

 private:
  // The data-preparation commands (CDSDocumentPrepCommands.cpp).
  void RegisterPrepCommands();
  void ApplyTransform(const vekFeatTransform::Creator& creator);
  void ApplyBinning(bool equalWidth);
  void OnStructure();
  void OnMaxRangeTransform();
  void OnZTransform();
  void OnEqualWidthBinning() { ApplyBinning(true); }
  void OnEqualFrequencyBinning() { ApplyBinning(false); }
  void OnMvdmClusteringDiscretization();
  void OnEntropyDiscretization();
  void OnCentersClusteringDiscretization();
  void OnRemoveAllMissing();
  void ReplaceMissing(bool perClass);
  void OnReplaceMissingConditionally() { ReplaceMissing(true); }
  void OnReplaceMissingUnconditionally() { ReplaceMissing(false); }
  void RemoveOutliers(bool perClass);
  void OnRemoveOutliersConditionally() { RemoveOutliers(true); }
  void OnRemoveOutliersUnconditionally() { RemoveOutliers(false); }
  void Split(bool perClass);
  void OnSplitUnconditionally() { Split(false); }
  void OnSplitConditionally() { Split(true); }
  void OnRemoveByKnn();
  void OnAppendDataSet();
  void OnExtractClasses();
  void OnRemoveLastColumn();
  void OnDuplicateDataSet();
  void OnAddNoisyData();
  void OnChangeDataWithNoise();

  std::unique_ptr<vekDataSet> dataset_;
  int currentExample_ = -1;
  std::unique_ptr<TSHistogram> histogram_;
  mutable bool histogramStale_ = false;
};

// The base path of a text pair named by path: its ".NAME" or ".DATA" (any case) taken
// off; lowerCase tells whether that extension was typed in lower case.
std::string textPairBase(const std::string& path, bool* lowerCase = nullptr);
bool isTextPairName(const std::string& path);
