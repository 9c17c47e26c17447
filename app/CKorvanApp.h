#pragma once
#include <vector>

#include "docview/CWinApp.h"

class CDSDocument;
class CMultiDocTemplate;
class QWidget;

// The workbench's application object: start-up and exit, the templates, the default seed
// list's profile value, and the commands of the "Evaluation" and "Help" menus.
class CKorvanApp : public CWinApp {
 public:
  explicit CKorvanApp(Platform platform);
  // The running application, or null.
  static CKorvanApp* instance();

  bool InitInstance() override;
  int ExitInstance() override;

  // The open learned-model documents: SNMC, kNN, then RISE, each template's in order.
  void GetLDDocuments(std::vector<CDocument*>& documents) const;
  // The open dataset documents: text-pair, compound-file, then test template.
  void GetDataSetDocuments(std::vector<CDocument*>& documents) const;
  // Those of them that hold a dataset (File New makes some that do not), in that order.
  std::vector<CDSDocument*> GetDataSetDocumentsWithData() const;

  CMultiDocTemplate* Get3DViewTemplate() const { return view3DTemplate_; }
  CMultiDocTemplate* GetTextTemplate() const { return textTemplate_; }
  CMultiDocTemplate* GetStorageTemplate() const { return storageTemplate_; }
  CMultiDocTemplate* GetTestTemplate() const { return testTemplate_; }
  CMultiDocTemplate* GetSNMCTemplate() const { return snmcTemplate_; }
  CMultiDocTemplate* GetKNNTemplate() const { return knnTemplate_; }
  CMultiDocTemplate* GetRISETemplate() const { return riseTemplate_; }
  CMultiDocTemplate* GetVisualiserTemplate() const { return visualiserTemplate_; }

  // A finished evaluation dialog goes away: closed, then deleted once it is safe.
  static void DisposeOwnerDialog(QWidget* dialog);

 private:
  void ReadDefaultSeeds();
  void WriteDefaultSeeds();
  void RegisterTemplates();
  void OnIterations();
  void OnUpdateIterations(CCmdUI& state);
  void OnAppAbout();

  CMultiDocTemplate* view3DTemplate_ = nullptr;
  CMultiDocTemplate* textTemplate_ = nullptr;
  CMultiDocTemplate* storageTemplate_ = nullptr;
  CMultiDocTemplate* testTemplate_ = nullptr;
  CMultiDocTemplate* snmcTemplate_ = nullptr;
  CMultiDocTemplate* knnTemplate_ = nullptr;
  CMultiDocTemplate* riseTemplate_ = nullptr;
  CMultiDocTemplate* visualiserTemplate_ = nullptr;
  // The seed list in the profile could not be read and the user has not set a new one.
  bool storedSeedsRefused_ = false;
};
