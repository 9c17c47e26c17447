/*
 * Applies the held model to datasets and gives derived documents the steps of a learning command.
 * CLD_RISEDoc::LearnFrom shows their order: check the dataset, train, make the document, hand it
 * the model, show it.
 */
#include "app/models/CLDDocument.h"

#include "app/CLDClassifyView.h"
#include "app/CDSDocument.h"
#include "dataset/vekDataSet.h"
#include "docview/CFrameWnd.h"
#include "docview/CMultiDocTemplate.h"
#include "docview/UIServices.h"
#include "learn/vekAlgo.h"
#include "learn/vekLD.h"

std::unique_ptr<CLDClassifyView> CLDDocument::CreateTestColumn(CClassifyOwner&) { return nullptr; }

bool CLDDocument::CanClassify(const vekDataSet& data) const {
  // The order matters: GetLD() is dereferenced only once a model is known to exist.
  return HasModel() && data.isCalibrated() && GetLD()->isCompatible(data);
}

bool CLDDocument::ClassifyDataSet(vekDataSet& data) {
  if (!CanClassify(data)) return false;
  data.makeItemsUnique();
  const auto classIndex = static_cast<std::size_t>(data.getClassIndex());
  vekLD& model = *GetLD();
  for (vekExample& example : data.items()) example.sample[classIndex] = model.classify(example.sample);
  // Announced once after the loop, not for each example.
  data.valuesChanged();
  return true;
}

bool CLDDocument::ClassifyExample(vekDataSet& data, std::size_t position) {
  if (position >= data.getItemCount() || !CanClassify(data)) return false;
  vekSample& sample = data.getItem(position).sample;
  // Only this example needs a private body, as the others are not written.
  sample.makeUnique();
  sample[static_cast<std::size_t>(data.getClassIndex())] = GetLD()->classify(sample);
  data.valuesChanged();
  return true;
}

vekDataSet* CLDDocument::CalibratedDataSet(CDSDocument& source) {
  vekDataSet* data = source.GetDataSet();
  if (data && data->isCalibrated()) return data;
  messageBox(uncalibratedMessage);
  return nullptr;
}

bool CLDDocument::Train(vekAlgo& algorithm, vekLD& learned, vekDataSet& data) {
  try {
    // The cursor object lives inside the try block, so it is gone before the handler opens its
    // message box.
    CWaitCursor wait;
    algorithm.train(learned, data);
    return true;
  } catch (const std::exception& failure) {
    messageBox(failure.what(), MessageButtons::Ok, MessageIcon::Error);
    return false;
  }
}

CLDDocument* CLDDocument::NewDocument(CMultiDocTemplate* docTemplate) {
  // A missing template, a failed creation and a document of another class all come out as null.
  return docTemplate ? dynamic_cast<CLDDocument*>(docTemplate->CreateNewDocument()) : nullptr;
}

bool CLDDocument::ShowInNewFrame() {
  CMultiDocTemplate* docTemplate = GetDocTemplate();
  CFrameWnd* frame = docTemplate->CreateNewFrame(*this);
  if (!frame) {
    // The document may be deleted by this call, so no member may be used after it.
    docTemplate->RemoveDocument(this);
    return false;
  }
  docTemplate->InitialUpdateFrame(*frame);
  return true;
}
