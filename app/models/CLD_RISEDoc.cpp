/*
 * Holds a RISE rule set with its rule count, and runs the command that learns one from a dataset
 * document. The model stays in a local unique_ptr until a document exists to take it, so a cancel
 * or failure on the way frees it.
 */
#include "app/models/CLD_RISEDoc.h"

#include "app/CDSDocument.h"
#include "app/CKorvanApp.h"
#include "app/dialogs/CRiseParams.h"
#include "learn/rise/vekRISEAlgo.h"
#include "learn/rise/vekRISELD.h"

CLD_RISEDoc::CLD_RISEDoc() : CUnstoredLDDocument("RISE") {}

// Defined here because the unique_ptr needs the complete vekRISELD, which the header only
// declares.
CLD_RISEDoc::~CLD_RISEDoc() = default;

vekLD* CLD_RISEDoc::GetLD() const { return learned_.get(); }

void CLD_RISEDoc::SetLearnedData(std::unique_ptr<vekRISELD> learned) {
  learned_ = std::move(learned);
  // A copy taken now; if the rules change later, SetRuleCount must bring it up to date.
  ruleCount_ = learned_ ? learned_->getRuleCount() : 0;
}

void CLD_RISEDoc::DeleteContents() {
  learned_.reset();
  ruleCount_ = 0;
}

CLD_RISEDoc* CLD_RISEDoc::LearnFrom(CDSDocument& source) {
  // Checked before the options dialog, so nobody fills it in for a dataset that cannot be learned.
  vekDataSet* data = CalibratedDataSet(source);
  if (!data) return nullptr;
  CRiseParams params;
  params.PresetDefaults();
  if (!UIServices::current().runDialog(params)) return nullptr;
  std::unique_ptr<vekRISELD> learned = params.createLearnedData();
  vekRISEAlgo algorithm;
  if (!Train(algorithm, *learned, *data)) return nullptr;
  const CKorvanApp* app = CKorvanApp::instance();
  auto* document = dynamic_cast<CLD_RISEDoc*>(NewDocument(app ? app->GetRISETemplate() : nullptr));
  if (!document) return nullptr;
  document->SetTitle("Rise Learned Data : " + source.GetTitle());
  document->SetLearnedData(std::move(learned));
  // Without a frame the document has already been removed, so its pointer must not be returned.
  return document->ShowInNewFrame() ? document : nullptr;
}
