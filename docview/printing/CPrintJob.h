#pragma once
#include "docview/printing/CPrintInfo.h"

class CWindowView;
class QImage;
class QPainter;
class QPrinter;

// The framework's printing of one view. The view prepares (it may refuse), then the print
// dialog, the default printer or the preview window takes over (through the UI services)
// and the pages are printed: the view begins, draws each page in turn and ends, each time
// on a fresh painter.
class CPrintJob {
 public:
  CPrintJob(CWindowView& view, PrintMode mode);

  // The print command: the view prepares, then the UI services take the job.
  void Run();
  // The pages onto a printer that is set up (its page range, if any, limits them). The
  // number of pages printed: 0 when the printer does not start, which is shown. A long
  // job shows its progress and may be cancelled.
  int PrintOn(QPrinter& printer);
  const CPrintInfo& GetInfo() const { return info_; }

  // A picture as large as the page allows, its proportions kept, at the page's top left.
  static void PrintImage(QPainter& painter, const QImage& image);

 private:
  int PrintPages(QPrinter& printer, QPainter& painter);
  void EndPrinting(QPainter& painter);

  CWindowView& view_;
  CPrintInfo info_;
};
