#pragma once
#include "app/CDSDocument.h"

// A dataset document in the role of an editable test set.
class CDSTestDocument : public CDSDocument {
 public:
  bool IsTestDocument() const override { return true; }
};
