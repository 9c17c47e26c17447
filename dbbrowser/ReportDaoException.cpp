/*
 * Turns an engine's error into text and shows it in a warning box.
 */
#include "dbbrowser/ReportDaoException.h"

#include <cstdio>

#include "docview/UIServices.h"

std::string DaoExceptionText(const DbException& error) {
  // No help files come with the engines here, so the report offers none.
  if (error.hasErrorInfo()) return std::string(error.description()) + "   (" + std::to_string(error.number()) + ")";
  // The status must be negative to count as a failure: -2147467259 gives code 16389, facility 0
  // and severity 1.
  char text[256];
  const long code = error.status();
  std::snprintf(text, sizeof text,
                "ERROR:CDaoException\n\nSCODE_CODE      =%ld\nSCODE_FACILITY  =%ld\nSCODE_SEVERITY  =%d\nResultFromScode =%ld\n",
                code & 0xFFFF, (code >> 16) & 0x1FFF, code < 0 ? 1 : 0, code);
  return text;
}

void ReportDaoException(const DbException& error) { messageBox(DaoExceptionText(error), MessageButtons::Ok, MessageIcon::Warning); }
