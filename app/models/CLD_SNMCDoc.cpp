/*
 * Holds one prototype model and takes it through learning, display, saving and loading. LearnFrom
 * asks for the parameters, trains the model and moves it into CreateLDDocument, after which the
 * document owns it and others get bare pointers. A file is written and read as named text streams,
 * with tables of member functions saying which function handles which stream. Exceptions on the
 * way become an error message and a false result.
 */
#include "app/models/CLD_SNMCDoc.h"

#include <functional>
#include <locale>
#include <sstream>

#include "app/CSNMCClassifyView.h"
#include "app/CDSDocument.h"
#include "app/CKorvanApp.h"
#include "app/ResourceIds.h"
#include "app/dialogs/CParamListDlg.h"
#include "compoundfile/CompoundFile.h"
#include "dataset/vekDataSet.h"
#include "docview/UIServices.h"
#include "learn/snmc/SNMCLDStreamIO.h"
#include "learn/snmc/SNMCVariantParaLists.h"
#include "learn/snmc/vekSNMC.h"
#include "learn/snmc/vekSNMCLD.h"

namespace {

using StreamWriter = void (SNMCLDStreamIO::*)(std::ostream&) const;
using StreamReader = void (SNMCLDStreamIO::*)(std::istream&);

// The classic locale fixes the decimal point and turns off digit grouping, whatever the user's
// settings. The writer in OnSaveDocument uses the same one, so files can move between systems.
std::istringstream streamText(const CompoundFileReader& file, const char* name) {
  std::istringstream in(file.readStream(name));
  in.imbue(std::locale::classic());
  return in;
}

void showError(const std::string& text) { messageBox(text, MessageButtons::Ok, MessageIcon::Error); }

}  // namespace

// The list chosen here also makes the untrained model in LearnFrom, so the variant number settles
// both the questions asked and the kind of model.
std::unique_ptr<FactoryParams::SNMCParaList> createSNMCParaList(int variant) {
  switch (variant) {
    case 1: return std::make_unique<FactoryParams::SNMCTypParaList>();
    case 2: return std::make_unique<FactoryParams::SNMCFWParaList>();
    case 3: return std::make_unique<FactoryParams::SNMCDispParamList>();
    case 4: return std::make_unique<FactoryParams::SNMCMinDParamList>();
    default: return std::make_unique<FactoryParams::SNMCParaList>();
  }
}

CLD_SNMCDoc::CLD_SNMCDoc() {
  OnCommand(cmd::Prototypes, [this] { OnPrototypes(); });
  OnUpdateCommand(cmd::Prototypes, [this](CCmdUI& ui) { ui.Enable(learned_ != nullptr); });
  OnCommand(cmd::Clusterize, [] {});
}

// Defined here because the header only declares vekSNMCLD, and unique_ptr needs the complete type
// to delete it.
CLD_SNMCDoc::~CLD_SNMCDoc() = default;

vekLD* CLD_SNMCDoc::GetLD() const { return learned_.get(); }

std::unique_ptr<CLDClassifyView> CLD_SNMCDoc::CreateTestColumn(CClassifyOwner& owner) {
  if (!learned_) return nullptr;
  return std::make_unique<CSNMCClassifyView>(&owner, *learned_, this);
}

// The model held before is destroyed, so pointers obtained earlier from GetLD or GetSNMCLD must
// not be used afterwards.
void CLD_SNMCDoc::SetLearnedData(std::unique_ptr<vekSNMCLD> learned) { learned_ = std::move(learned); }

void CLD_SNMCDoc::DeleteContents() { learned_.reset(); }

CLD_SNMCDoc* CLD_SNMCDoc::LearnFrom(CDSDocument& source, int variant) {
  vekDataSet* data = CalibratedDataSet(source);
  if (!data) return nullptr;
  // Declared outside the block because the model outlives the parameter list and the dialog, which
  // are both gone before training starts.
  std::unique_ptr<vekSNMCLD> learned;
  {
    const auto list = createSNMCParaList(variant);
    CParamListDlg dialog(*list, "SNMC Algorithm Parameters");
    if (!UIServices::current().runDialog(dialog)) return nullptr;
    // Made only after the dialog was accepted, so that the list already holds the user's values.
    learned = list->createLearnedData();
  }
  vekSNMC algorithm;
  // Training fills the model in place; if it fails, the unique_ptr frees the model on return.
  if (!Train(algorithm, *learned, *data)) return nullptr;
  return CreateLDDocument(std::move(learned), source.GetTitle());
}

CLD_SNMCDoc* CLD_SNMCDoc::CreateLDDocument(std::unique_ptr<vekSNMCLD> learned, const std::string& trainingSource) {
  const CKorvanApp* app = CKorvanApp::instance();
  auto* document = dynamic_cast<CLD_SNMCDoc*>(NewDocument(app ? app->GetSNMCTemplate() : nullptr));
  if (!document) return nullptr;
  // Model, source and title are set before the window is shown, because the view reads the model
  // from the document in its first update.
  document->SetLearnedData(std::move(learned));
  document->SetTrainingSource(trainingSource);
  document->SetTitle("SNMC Learned Data");
  // The model exists only in memory so far, so the document counts as changed from the start.
  document->SetModifiedFlag();
  return document->ShowInNewFrame() ? document : nullptr;
}

bool CLD_SNMCDoc::OnSaveDocument(const std::string& path) {
  if (!learned_) {
    showError("This document holds no model: nothing was saved to\n" + path);
    return false;
  }
  // This only informs the user; saving goes on afterwards.
  if (learned_->getVariant() != 0)
    messageBox("The file keeps the default form of SNMC only: this model will open again as the default SNMC "
               "model, without its variant's weighting.",
               MessageButtons::Ok, MessageIcon::Warning);
  // Entry i writes the stream called streamNames[i], so both arrays must keep the same order and
  // length.
  static constexpr StreamWriter writers[] = {
      &SNMCLDStreamIO::writeCreator, &SNMCLDStreamIO::writeModifiedStructure, &SNMCLDStreamIO::writeStructure,
      &SNMCLDStreamIO::writeMetric,  &SNMCLDStreamIO::writeTransform,         &SNMCLDStreamIO::writePrototypes};
  try {
    const SNMCLDStreamIO io(learned_.get());
    CompoundFileWriter file(path);
    for (std::size_t i = 0; i < std::size(writers); ++i) {
      // A fresh buffer for each stream, so no text of one part runs into the next.
      std::ostringstream out;
      out.imbue(std::locale::classic());
      (io.*writers[i])(out);
      file.writeStream(streamNames[i], out.view());
    }
    // Reached only when every stream was written; an exception skips it and leads to the error
    // message.
    file.commit();
    return true;
  } catch (const std::exception& failure) {
    showError("The model was not saved to " + path + ":\n" + failure.what());
    return false;
  }
}

bool CLD_SNMCDoc::OnOpenDocument(const std::string& path) {
  // The old model goes first, so after a failed load the document holds none.
  learned_.reset();
  // The creator makes the model; the others fill it in, each checked against the earlier.
  static constexpr std::pair<const char*, StreamReader> readers[] = {
      {"structure", &SNMCLDStreamIO::readStructure}, {"ModifiedStructure", &SNMCLDStreamIO::readModifiedStructure},
      {"metric", &SNMCLDStreamIO::readMetric},       {"transform", &SNMCLDStreamIO::readTransform},
      {"prototypes", &SNMCLDStreamIO::readPrototypes}};
  try {
    const CompoundFileReader file(path);
    // One reader object serves all streams: readCreator returns the model, and the later calls go
    // on filling it. The local pointer therefore has to live until the loop ends.
    SNMCLDStreamIO io;
    std::istringstream creator = streamText(file, "creator");
    std::unique_ptr<vekSNMCLD> learned = io.readCreator(creator);
    // Here "structure" comes before "ModifiedStructure", the reverse of the writing order. That
    // works because streams are looked up by name.
    for (const auto& [name, reader] : readers) {
      std::istringstream in = streamText(file, name);
      (io.*reader)(in);
    }
    // Handed over only after the last stream, so a partly read model never reaches the document.
    learned_ = std::move(learned);
    return true;
  } catch (const std::exception& failure) {
    showError(failure.what());
    return false;
  }
}

void CLD_SNMCDoc::OnPrototypes() {
  if (!learned_) return;
  auto prototypes = std::make_unique<vekDataSet>();
  learned_->prototypesToDataSet(*prototypes);
  CDSDocument::CreateDataSetDocument(GetTitle() + " - Prototypes", prototypes);
}
