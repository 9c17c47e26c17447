/*
 * Applies the row's style first, so that the column's parts can override it.
 */
#include "gridkit/CGridColumn.h"

#include "gridkit/CDSGridRow.h"

void CDSGridColumn::GetCellStyle(long row, CGridStyle& style) {
  if (vekExample* datum = rows_.GetRowStyle(row, style))
    GetValueStyle(*datum, style);
  else
    GetEmptyStyle(row, style);
}
