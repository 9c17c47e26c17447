#pragma once

// How a print job runs.
enum class PrintMode {
  Dialog,  // the print dialog chooses the printer (a PDF file among them) and the pages
  Direct,  // straight to the default printer
  Preview  // the pages in a preview window, from where they may be printed
};

// What a view is told of the job that prints it and tells it back: the number of pages
// (one unless the view says more when preparing or beginning) and the page being printed.
struct CPrintInfo {
  PrintMode mode = PrintMode::Dialog;
  int maxPage = 1;
  int currentPage = 1;
};
