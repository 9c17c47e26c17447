#pragma once
#include <cstddef>
#include <memory>
#include <string>

#include "docview/CDocument.h"

class CClassifyOwner;
class CDSDocument;
class CLDClassifyView;
class CMultiDocTemplate;
class vekAlgo;
class vekDataSet;
class vekLD;

// The base of the learned-model documents: the title of the dataset document the model
// was learned from, and the learned data, which each derived document holds and deletes.
// A document opened from a file that stores no model holds none; it classifies nothing.
class CLDDocument : public CDocument {
 public:
  // The document's learned data; none in the base.
  virtual vekLD* GetLD() const { return nullptr; }
  bool HasModel() const { return GetLD() != nullptr; }
  // The hidden view that shows this model's verdicts as columns of a test grid; none for
  // models without such columns.
  virtual std::unique_ptr<CLDClassifyView> CreateTestColumn(CClassifyOwner& owner);

  const std::string& GetTrainingSource() const { return trainingSource_; }
  void SetTrainingSource(const std::string& source) { trainingSource_ = source; }

  // Writes the predicted class of every example into its class value; false, with nothing
  // changed, when there is no model or the dataset's structure is not the model's. The
  // examples get private bodies first, so copies of the dataset keep their values.
  bool ClassifyDataSet(vekDataSet& data);
  // The same for the one example at the position (false for a position past the last).
  bool ClassifyExample(vekDataSet& data, std::size_t position);

 protected:
  // The dataset of a learning command's source document, or null after telling the user
  // that it has no class.
  static vekDataSet* CalibratedDataSet(CDSDocument& source);
  // Trains the model on the dataset under the wait cursor; a failure shows the library's
  // text and returns false.
  static bool Train(vekAlgo& algorithm, vekLD& learned, vekDataSet& data);
  // A new document of the template, not yet shown; null when there is no such template.
  static CLDDocument* NewDocument(CMultiDocTemplate* docTemplate);
  // Shows the document in a new frame; when no frame can be made the document (and the
  // model it holds) goes, and the result is false.
  bool ShowInNewFrame();

 private:
  bool CanClassify(const vekDataSet& data) const;

  std::string trainingSource_;
};

// What a model document tells the user when its learning found no class.
inline constexpr const char* uncalibratedMessage = "The DataSet must be callibrated";
