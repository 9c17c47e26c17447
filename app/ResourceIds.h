#pragma once

// The workbench's resource and command numbers (resources/tesra.rc uses the same).
namespace res {

// Menus, document strings and frames.
inline constexpr unsigned MainFrame = 128;
inline constexpr unsigned VisualiserMenu = 7;
inline constexpr unsigned PavorMenu = 127;
inline constexpr unsigned DatabaseMenu = 129;
inline constexpr unsigned DataSetMenu = 130;
inline constexpr unsigned StorageDocString = 131;
inline constexpr unsigned ModelMenu = 137;
inline constexpr unsigned TestMenu = 143;
inline constexpr unsigned KnnDocString = 172;
inline constexpr unsigned RiseDocString = 173;
// The grid's context menus and its dialogs.
inline constexpr unsigned ColumnMenu = 131;
inline constexpr unsigned RowMenu = 134;
inline constexpr unsigned CellMenu = 135;
inline constexpr unsigned LDSelectDialog = 181;
inline constexpr unsigned ClassBehaviourDialog = 182;
inline constexpr unsigned ContinuousFormattingDialog = 184;

// Dialog templates.
inline constexpr unsigned AboutDialog = 100;
inline constexpr unsigned InputDialog = 103;
inline constexpr unsigned TestAlgoDialog = 142;
inline constexpr unsigned ParamListDialog = 149;
inline constexpr unsigned RiseParamsDialog = 153;
inline constexpr unsigned ShowRulesDialog = 154;
inline constexpr unsigned TestResultsDialog = 156;
inline constexpr unsigned DSIteratorDialog = 158;
inline constexpr unsigned ParamListDSDialog = 179;
inline constexpr unsigned PairedTestDialog = 200;

}  // namespace res

namespace cmd {

// The grid's commands; a model's item adds the model's position to the first of a range.
inline constexpr unsigned CreateTestView = 32807;
inline constexpr unsigned ColumnProperties = 32791;
inline constexpr unsigned CellProperties = 32795;
inline constexpr unsigned SetAsClass = 32796;
inline constexpr unsigned RemoveClass = 32797;
inline constexpr unsigned RenameColumn = 32813;
inline constexpr unsigned TransformColumn = 32814;
inline constexpr unsigned OrderAscending = 32819;
inline constexpr unsigned OrderDescending = 32820;
inline constexpr unsigned ConvertColumn = 32825;
inline constexpr unsigned RemoveMissingOfColumn = 32829;
inline constexpr unsigned ReplaceMissingOfColumnPerClass = 32832;
inline constexpr unsigned ReplaceMissingOfColumn = 32833;
inline constexpr unsigned RemoveOutliersOfColumnPerClass = 32840;
inline constexpr unsigned RemoveOutliersOfColumn = 32841;
inline constexpr unsigned RemoveRows = 32861;
inline constexpr unsigned DeleteColumn = 32864;
inline constexpr unsigned AddTestColumn = 32866;
inline constexpr unsigned DataPrecision = 32872;
inline constexpr unsigned ClassifyWithModel = 33100;
inline constexpr unsigned PredictionColumnOfModel = 33200;
inline constexpr unsigned AccuracyOfModel = 33300;
inline constexpr unsigned modelItemsPerRange = 100;

inline constexpr unsigned Iterations = 32826;
inline constexpr unsigned EvaluationMethod = 32827;
inline constexpr unsigned DataSetEvaluationMethod = 32802;
inline constexpr unsigned PairedTest = 32892;
inline constexpr unsigned WilcoxonTest = 32893;

}  // namespace cmd
