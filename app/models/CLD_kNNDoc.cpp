/*
 * Trains a nearest-neighbour model with fixed settings and opens it in a new document, which then
 * owns it. LearnFrom returns null as soon as a step fails, and hands the model over before showing
 * the window, because the view reads k from it.
 */
#include "app/models/CLD_kNNDoc.h"

#include "app/CDSDocument.h"
#include "app/CKorvanApp.h"
#include "docview/UIServices.h"
#include "distance/vekContinuousDistance.h"
#include "distance/vekMVDMDistance.h"
#include "distance/vekMetric.h"
#include "learn/vekKNNLD.h"
#include "learn/vekkNNAlgo.h"

CLD_kNNDoc::CLD_kNNDoc() : CUnstoredLDDocument("kNN") {}

// Defined here, where vekKNNLD is a complete type that unique_ptr can delete.
CLD_kNNDoc::~CLD_kNNDoc() = default;

vekLD* CLD_kNNDoc::GetLD() const { return learned_.get(); }

void CLD_kNNDoc::SetLearnedData(std::unique_ptr<vekKNNLD> learned) { learned_ = std::move(learned); }

void CLD_kNNDoc::DeleteContents() { learned_.reset(); }

CLD_kNNDoc* CLD_kNNDoc::LearnFrom(CDSDocument& source) {
  vekDataSet* data = CalibratedDataSet(source);
  if (!data) return nullptr;
  const DistanceUtils::ContCreator continuous(DistanceUtils::ContFactoryOf<vekContinuousDistance1>::instance(), false);
  const MVDMUiliities::Creator discrete(1.0);
  const vekMetric::Creator metric(continuous, discrete, 2.0, false);
  // The 5 is only the starting value of k: "Apply" in the model's form can replace it later
  // through setK.
  auto learned = std::make_unique<vekKNNLD>(&metric, 5, false);
  vekkNNAlgo algorithm;
  if (!Train(algorithm, *learned, *data)) return nullptr;
  // Covers making the document and its window, up to the return.
  CWaitCursor wait;
  const CKorvanApp* app = CKorvanApp::instance();
  auto* document = dynamic_cast<CLD_kNNDoc*>(NewDocument(app ? app->GetKNNTemplate() : nullptr));
  if (!document) return nullptr;
  document->SetLearnedData(std::move(learned));
  document->SetTrainingSource(source.GetTitle());
  document->SetTitle("kNN Learned Data");
  return document->ShowInNewFrame() ? document : nullptr;
}
