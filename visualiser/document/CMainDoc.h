#pragma once
#include <memory>
#include <optional>
#include <string>

#include "docview/CDocument.h"

class CPCModel;

// The visualiser's document: one knowledge base loaded into a visualiser model, which the
// frame, the views and the RISE view read directly. File New makes one without a model.
// Nothing is saved.
class CMainDoc : public CDocument {
 public:
  static constexpr unsigned selectAttributesCommand = 32858;
  static constexpr int canvasHeight = 400;

  CMainDoc();
  ~CMainDoc() override;

  // Null in a document made by File New.
  CPCModel* GetModel() const { return model_.get(); }

  bool OnNewDocument() override;
  // Reads <base>.NAME and <base>.DATA, the base being the path without its extension.
  bool OnOpenDocument(const std::string& path) override;

  // "Select Attributes": every attribute but the class, shown or hidden.
  void OnSelectAttributes();

  void ClearInstance();
  void SetInstanceValue(std::size_t attribute, double value);
  double GetInstanceValue(std::size_t attribute) const;
  // "Unknown", the nominal value's name or the number with 15 significant digits.
  std::string GetValueString(std::size_t attribute) const;

  // The path without the file name's extension; none when the file name has no ".".
  static std::optional<std::string> basePath(const std::string& path);

 protected:
  void DeleteContents() override;

 private:
  std::unique_ptr<CPCModel> model_;
};
