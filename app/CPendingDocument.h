#pragma once
#include <string>

#include "docview/CDocument.h"

// Stands for a kind of document this version of the workbench cannot make yet: its
// template is registered (so the file types and File New list it), and opening or
// making one says so and fails.
class CPendingDocument : public CDocument {
 public:
  explicit CPendingDocument(std::string kind) : kind_(std::move(kind)) {}
  bool OnNewDocument() override;
  bool OnOpenDocument(const std::string& path) override;
  std::string Refusal() const;

 private:
  std::string kind_;
};
