#include "app/statistics/StatisticsDocumentLink.h"

#include "app/CDSDocument.h"

StatisticsDocumentLink::StatisticsDocumentLink(CDSDocument& document, std::function<void()> rebuild,
                                               std::function<void()> close)
    : rebuild_(std::move(rebuild)), close_(std::move(close)) {
  document.AddView(this);
}

void StatisticsDocumentLink::OnUpdate(CView* sender, long hint, CObject* hintObject) {
  // Every change but a new current example may have replaced features or the dataset
  // itself, which the tables point into.
  if (hint != CDSViewSource::HintCurrentExample) rebuild_();
}
