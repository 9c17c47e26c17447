#pragma once
#include <memory>

#include "app/models/CUnstoredLDDocument.h"

class vekRISELD;

// The document of a RISE rule set and its current number of rules; nothing of it is
// stored in its ".rise" file.
class CLD_RISEDoc : public CUnstoredLDDocument {
 public:
  CLD_RISEDoc();
  ~CLD_RISEDoc() override;

  // Asks the RISE options, induces the rules from the source's dataset and shows them in a
  // new document; null when the user cancels or learning fails (said).
  static CLD_RISEDoc* LearnFrom(CDSDocument& source);

  vekLD* GetLD() const override;
  vekRISELD* GetRISELD() const { return learned_.get(); }
  void SetLearnedData(std::unique_ptr<vekRISELD> learned);
  int GetRuleCount() const { return ruleCount_; }
  void SetRuleCount(int count) { ruleCount_ = count; }

 protected:
  void DeleteContents() override;

 private:
  std::unique_ptr<vekRISELD> learned_;
  int ruleCount_ = 0;
};
