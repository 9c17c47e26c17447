#pragma once
#include <functional>

#include "docview/CView.h"

class CDSDocument;

// Ties a statistics window to its dataset document: a change of the document's dataset
// (any update but a new current example) rebuilds the window's tables, and the window
// closes when the document does, so it never reads a dataset that is gone.
class StatisticsDocumentLink : public CView {
 public:
  StatisticsDocumentLink(CDSDocument& document, std::function<void()> rebuild, std::function<void()> close);
  void OnUpdate(CView* sender, long hint, CObject* hintObject) override;
  bool KeepsDocumentOpen() const override { return false; }
  void OnDocumentClosing() override { close_(); }

 private:
  std::function<void()> rebuild_;
  std::function<void()> close_;
};
