#pragma once

class QTableView;

// Widens a column of a list to the texts it shows, never narrowing it below the width it
// was given (the widths of the dialog resources are those of a smaller font).
void widenColumnToContents(QTableView& list, int column);
