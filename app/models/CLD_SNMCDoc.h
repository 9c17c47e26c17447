#pragma once
#include <memory>
#include <string>

#include "app/models/CLDDocument.h"

namespace FactoryParams {
class SNMCParaList;
}
class vekSNMCLD;

// The document of an SNMC model (the default form or a variant), stored as a ".snmc"
// compound file of six text streams. The stored form keeps the default form only.
class CLD_SNMCDoc : public CLDDocument {
 public:
  // The names of the streams, in the order they are written.
  static constexpr const char* streamNames[] = {"creator", "ModifiedStructure", "structure",
                                                "metric",  "transform",         "prototypes"};

  CLD_SNMCDoc();
  ~CLD_SNMCDoc() override;

  // Asks the variant's parameters (0 default, 1 typicality, 2 feature weighting,
  // 3 dispersion, 4 minimal delta), learns from the source's dataset and shows the model in
  // a new document; null when the user cancels or learning fails (both said).
  static CLD_SNMCDoc* LearnFrom(CDSDocument& source, int variant);
  // A new, modified document holding the learned data; null (the model deleted) when no
  // document or window could be made.
  static CLD_SNMCDoc* CreateLDDocument(std::unique_ptr<vekSNMCLD> learned, const std::string& trainingSource);

  vekLD* GetLD() const override;
  // The "SNMC", "Winner" and "Proper" columns.
  std::unique_ptr<CLDClassifyView> CreateTestColumn(CClassifyOwner& owner) override;
  vekSNMCLD* GetSNMCLD() const { return learned_.get(); }
  void SetLearnedData(std::unique_ptr<vekSNMCLD> learned);

  bool OnOpenDocument(const std::string& path) override;
  bool OnSaveDocument(const std::string& path) override;
  // "&Prototypes": the prototypes as a new dataset document.
  void OnPrototypes();

 protected:
  void DeleteContents() override;

 private:
  std::unique_ptr<vekSNMCLD> learned_;
};

// The parameter list of an SNMC variant (0 to 4; any other number gives the default form),
// with "None" allowed as the initial discretization.
std::unique_ptr<FactoryParams::SNMCParaList> createSNMCParaList(int variant);
