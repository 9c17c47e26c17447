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
inline constexpr unsigned AvgStatisticDialog = 180;
inline constexpr unsigned MissingValueDialog = 183;
inline constexpr unsigned FeatureDistribsDialog = 190;
inline constexpr unsigned MVDMTableDialog = 192;
inline constexpr unsigned PrototypesGridMenu = 187;

}  // namespace res

namespace cmd {

inline constexpr unsigned Iterations = 32826;
inline constexpr unsigned EvaluationMethod = 32827;
inline constexpr unsigned DataSetEvaluationMethod = 32802;
inline constexpr unsigned PairedTest = 32892;
inline constexpr unsigned WilcoxonTest = 32893;
inline constexpr unsigned Prototypes = 32810;
inline constexpr unsigned Clusterize = 32811;
// The prototypes grid's column switches, Weight to Variance.
inline constexpr unsigned PrototypeWeight = 32874;
inline constexpr unsigned PrototypeVariance = 32880;

}  // namespace cmd
