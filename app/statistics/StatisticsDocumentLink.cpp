#include "app/statistics/StatisticsDocumentLink.h"

#include "app/CDSDocument.h"

StatisticsDocumentLink::StatisticsDocumentLink(CDSDocument& document, std::function<void()> rebuild,
                                               std::function<void()> close)
    : rebuild_(std::move(rebuild)), close_(std::move(close)) {
  document.AddView(this);
}

void StatisticsDocumentLink::OnUpdate(CView* sender, long hint, CObject* hintObject) {
  if (hint == CDSViewSource::HintStructure || hint == CDSViewSource::HintClassSet ||
      hint == CDSViewSource::HintClassRemoved)
    rebuild_();
}
