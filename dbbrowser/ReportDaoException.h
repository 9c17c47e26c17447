#pragma once
#include <string>

#include "dbbrowser/engine/DbTypes.h"

// The report of an engine's error: its description and number, or, without error
// information, the parts of its status code.
std::string DaoExceptionText(const DbException& error);
// Shows that report.
void ReportDaoException(const DbException& error);
