#pragma once
#include "dbbrowser/engine/DbTypes.h"

// Shows an engine's error: its description and number, or, without error information,
// the parts of its status code.
void ReportDaoException(const DbException& error);
