#pragma once
#include <string>

#include "app/models/CLDDocument.h"

// A model document whose kind has no stored form (kNN, RISE). Saving says so and writes
// nothing, so an older file stays whole; opening a file of the kind gives a document
// without a model, and says that too.
class CUnstoredLDDocument : public CLDDocument {
 public:
  bool OnOpenDocument(const std::string& path) override;
  bool OnSaveDocument(const std::string& path) override;

 protected:
  // "kNN", "RISE".
  explicit CUnstoredLDDocument(std::string kind) : kind_(std::move(kind)) {}

 private:
  std::string kind_;
};
