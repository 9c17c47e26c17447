/*
 * Lists a query's parameters as text rows and writes each edited value straight back into the
 * query definition, so no separate apply step is needed.
 */
#include "dbbrowser/dialogs/CDlgParams.h"

#include "dbbrowser/CDaoRecordset.h"
#include "dbbrowser/VariantToText.h"

CDlgParams::CDlgParams(CDaoQueryDef& query) : CDialogData(templateId, "VEK - Enter Parameters"), query_(query) {
  for (int i = 0; i < query.GetParameterCount(); ++i)
    rows_.push_back({VariantToText(query.GetParamValue(i)), query.GetParameterInfo(i).name});
}

void CDlgParams::OnEndLabelEdit(int row, const std::string& text) {
  if (row < 0 || row >= static_cast<int>(rows_.size())) return;
  rows_[static_cast<std::size_t>(row)].value = text;
  // Row and parameter share one index; the value is stored as text.
  query_.SetParamValue(row, DbVariant::ofText(text));
}
