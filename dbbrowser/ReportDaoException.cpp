/*
 * Shows a database error in a warning box, choosing between the engine's own description and a
 * breakdown of the status code.
 */
#include "dbbrowser/ReportDaoException.h"

#include <cstdio>
#include <string>

#include "docview/UIServices.h"

void ReportDaoException(const DbException& error) {
  if (error.hasErrorInfo()) {
    // No help files come with the engines here, so the report offers none.
    messageBox(std::string(error.description()) + "   (" + std::to_string(error.number()) + ")", MessageButtons::Ok,
               MessageIcon::Warning);
    return;
  }
  char text[256];
  {
    // For example, -2147467259 (0x80004005) gives code 16389, facility 0 and severity 1, the
    // severity being the sign bit.
    const long code = error.status();
    std::snprintf(text, sizeof text,
                  "ERROR:CDaoException\n\nSCODE_CODE      =%ld\nSCODE_FACILITY  =%ld\nSCODE_SEVERITY  =%d\nResultFromScode =%ld\n",
                  code & 0xFFFF, (code >> 16) & 0x1FFF, code < 0 ? 1 : 0, code);
  }
  messageBox(text, MessageButtons::Ok, MessageIcon::Warning);
}
