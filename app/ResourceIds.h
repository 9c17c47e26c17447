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

}  // namespace res

namespace cmd {

inline constexpr unsigned Iterations = 32826;
inline constexpr unsigned EvaluationMethod = 32827;
inline constexpr unsigned DataSetEvaluationMethod = 32802;
inline constexpr unsigned PairedTest = 32892;
inline constexpr unsigned WilcoxonTest = 32893;
// The dataset document's modelling, statistics and view commands.
inline constexpr unsigned SnmcDefault = 32784;
inline constexpr unsigned SnmcTypicalWeighing = 32867;
inline constexpr unsigned SnmcFeatureWeighing = 32868;
inline constexpr unsigned SnmcDispersionWeighing = 32869;
inline constexpr unsigned SnmcMinDispersionDistance = 32873;
inline constexpr unsigned KnnAlgorithm = 32812;
inline constexpr unsigned RiseAlgorithm = 32821;
inline constexpr unsigned KMeans = 32804;
inline constexpr unsigned AverageDeviation = 32865;
inline constexpr unsigned MissingValueStatistics = 32871;
inline constexpr unsigned Probabilities = 32885;
inline constexpr unsigned MvdmTables = 32886;
inline constexpr unsigned Create3DDataView = 32787;
inline constexpr unsigned Create2DDataView = 32837;

}  // namespace cmd
