/*
 * Prints a view page by page on a printer that is already set up. Run lets the view prepare, then
 * hands the job itself to printView, and PrintOn does the printing when it is called with a
 * printer. It starts a painter, PrintPages takes the view from OnBeginPrinting through OnPrint for
 * each page, and EndPrinting closes the sequence. These steps share info_, which carries the page
 * count and the current page.
 */
#include "docview/printing/CPrintJob.h"

#include <QImage>
#include <QPainter>
#include <QPrinter>
#include <QProgressDialog>
#include <algorithm>

#include "docview/CDocument.h"
#include "docview/CWindowView.h"
#include "docview/UIServices.h"

namespace {

QWidget* ownerWindow(const CWindowView& view) { return view.GetWidget() ? view.GetWidget()->window() : nullptr; }

void showFailure(const char* text) { messageBox(text, MessageButtons::Ok, MessageIcon::Error); }

// Each page starts from the painter's state at the beginning, even after a page that failed.
class SavedPainterState {
 public:
  explicit SavedPainterState(QPainter& painter) : painter_(painter) { painter_.save(); }
  ~SavedPainterState() { painter_.restore(); }
  SavedPainterState(const SavedPainterState&) = delete;
  SavedPainterState& operator=(const SavedPainterState&) = delete;

 private:
  QPainter& painter_;
};

}  // namespace

CPrintJob::CPrintJob(CWindowView& view, PrintMode mode) : view_(view) { info_.mode = mode; }

void CPrintJob::Run() {
  if (!view_.OnPreparePrinting(info_)) return;
  const CDocument* document = view_.GetDocument();
  UIServices::current().printView({document ? document->GetTitle() : std::string(), info_.mode, &view_, this});
}

int CPrintJob::PrintOn(QPrinter& printer) {
  CWaitCursor wait;  // a large grid takes many pages
  QPainter painter;
  if (!painter.begin(&printer)) {
    showFailure("The printer could not be started: nothing was printed.");
    return 0;
  }
  int printed = 0;
  try {
    printed = PrintPages(printer, painter);
  } catch (...) {
    // The view gets its OnEndPrinting even when a page throws, so it can release what it set up
    // for the job; the exception then goes on to the caller.
    EndPrinting(painter);
    throw;
  }
  EndPrinting(painter);
  if (printer.printerState() == QPrinter::Error) showFailure("The document could not be printed.");
  return printed;
}

int CPrintJob::PrintPages(QPrinter& printer, QPainter& painter) {
  info_.currentPage = 1;
  view_.OnBeginPrinting(painter, info_);
  // Read after OnBeginPrinting, which may still change maxPage. With maxPage 10 and a range of 3
  // to 20, pages 3 to 10 are printed; a range starting past maxPage prints none.
  int first = 1, last = info_.maxPage;
  if (printer.fromPage() > 0) {
    first = std::max(first, printer.fromPage());
    if (printer.toPage() > 0) last = std::min(last, printer.toPage());
  }
  // Many pages take a while: after a second the job shows how far it is and may be
  // cancelled; a cancelled printer run is dropped, a preview keeps the pages drawn so far.
  QProgressDialog progress("Printing...", "Cancel", 0, std::max(0, last - first + 1), ownerWindow(view_));
  progress.setWindowModality(Qt::WindowModal);
  progress.setMinimumDuration(1000);
  int printed = 0;
  for (int page = first; page <= last; ++page) {
    // For a modal dialog setValue also processes events, without which a press of Cancel would go
    // unnoticed.
    progress.setValue(printed);
    if (progress.wasCanceled()) {
      if (info_.mode != PrintMode::Preview) printer.abort();
      break;
    }
    // Comes before each page but the first, so no blank page follows the last.
    if (printed > 0) printer.newPage();
    info_.currentPage = page;
    SavedPainterState state(painter);
    view_.OnPrint(painter, info_);
    ++printed;
  }
  return printed;
}

void CPrintJob::EndPrinting(QPainter& painter) {
  view_.OnEndPrinting(painter, info_);
  painter.end();
}

void CPrintJob::PrintImage(QPainter& painter, const QImage& image) {
  if (image.isNull() || !painter.device()) return;
  const QSize page(painter.device()->width(), painter.device()->height());
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
  // A 200 by 100 image on an 800 by 600 page is drawn 800 by 400.
  painter.drawImage(QRect(QPoint(0, 0), image.size().scaled(page, Qt::KeepAspectRatio)), image);
}
