/*
 * Gives names to the numbers by which code refers to resources and commands: the first namespace
 * covers menus, strings, frames and dialog templates, the second the commands. A dialog data class
 * hands its template number to the CDialogData constructor, as CAboutDlg does with AboutDialog,
 * while command numbers stand for actions. Most values are plain literals in no numeric order, so
 * a new one has to be compared with the whole list of its kind, not just with its neighbours.
 */
#pragma once

// The workbench's resource and command numbers (resources/tesra.rc uses the same).
namespace res {

// Menus, document strings and frames.
inline constexpr unsigned MainFrame = 128;
inline constexpr unsigned VisualiserMenu = 7;
inline constexpr unsigned PavorMenu = 127;
inline constexpr unsigned DatabaseMenu = 129;
inline constexpr unsigned DataSetMenu = 130;
// Has the same value, 131, as ColumnMenu below, so a number identifies a resource only together
// with its kind.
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
inline constexpr unsigned AvgStatisticDialog = 180;
inline constexpr unsigned MissingValueDialog = 183;
inline constexpr unsigned FeatureDistribsDialog = 190;
inline constexpr unsigned MVDMTableDialog = 192;
inline constexpr unsigned PrototypesGridMenu = 187;
// The data-preparation dialogs.
inline constexpr unsigned FeaturesDialog = 151;
inline constexpr unsigned SplitDialog = 155;
// COutlyaersDlg uses this template by default and passes it up to COutlayersDlg_Cont, whose own
// default is ContinuousOutliersDialog. These constructors read a template number of 0 as "use the
// default", so none of the outlier templates can be numbered 0.
inline constexpr unsigned OutliersDialog = 160;
inline constexpr unsigned SelectDataSetDialog = 166;
inline constexpr unsigned MoveExamplesDialog = 168;
inline constexpr unsigned DestinationDialog = 170;
inline constexpr unsigned ClassSplitDialog = 171;
inline constexpr unsigned ReplaceMissingDialog = 175;
inline constexpr unsigned ContinuousOutliersDialog = 176;
inline constexpr unsigned NominalOutliersDialog = 178;
inline constexpr unsigned NoisyColumnDialog = 188;
inline constexpr unsigned NoiseDataDialog = 189;
inline constexpr unsigned MVDMAdvancedDialog = 195;
inline constexpr unsigned CentersDialog = 197;
inline constexpr unsigned EntropyDialog = 199;
// The other dialog templates lie between 100 and 200; this one does not, so a range test on
// template numbers would miss it.
inline constexpr unsigned ClusterDialog = 2004;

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
// The per-class form has the lower number here, as it has for the outlier commands 32840 and
// 32841.
inline constexpr unsigned ReplaceMissingOfColumnPerClass = 32832;
inline constexpr unsigned ReplaceMissingOfColumn = 32833;
inline constexpr unsigned RemoveOutliersOfColumnPerClass = 32840;
inline constexpr unsigned RemoveOutliersOfColumn = 32841;
inline constexpr unsigned RemoveRows = 32861;
inline constexpr unsigned DeleteColumn = 32864;
inline constexpr unsigned AddTestColumn = 32866;
inline constexpr unsigned DataPrecision = 32872;
// The model at position 5 gets 33105 here, 33205 for its prediction column and 33305 for its
// accuracy. Subtracting the first number of the range gives the position back. Positions must stay
// below modelItemsPerRange: position 100 would give 33200, which already means the prediction
// column of model 0. New commands must therefore keep out of 33100 to 33399.
inline constexpr unsigned ClassifyWithModel = 33100;
inline constexpr unsigned PredictionColumnOfModel = 33200;
inline constexpr unsigned AccuracyOfModel = 33300;
inline constexpr unsigned modelItemsPerRange = 100;

inline constexpr unsigned Iterations = 32826;
inline constexpr unsigned EvaluationMethod = 32827;
// A separate command from EvaluationMethod, with a number well away from it, so each needs its own
// handler entry.
inline constexpr unsigned DataSetEvaluationMethod = 32802;
inline constexpr unsigned PairedTest = 32892;
inline constexpr unsigned WilcoxonTest = 32893;
// The dataset document's modelling, statistics and view commands.
inline constexpr unsigned SnmcDefault = 32784;
// The Snmc commands are not one run: a test for 32867 to 32869 misses 32784 and 32873, and one
// from 32784 to 32873 also catches others such as KMeans.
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
inline constexpr unsigned Prototypes = 32810;
inline constexpr unsigned Clusterize = 32811;
// The prototypes grid's column switches, Weight to Variance.
inline constexpr unsigned PrototypeWeight = 32874;
// The switches span seven numbers, 32874 to 32880. The run cannot grow at either end, because
// 32873 and 32881 belong to other commands.
inline constexpr unsigned PrototypeVariance = 32880;
// The data-preparation commands.
inline constexpr unsigned EqualWidthBinning = 32805;
inline constexpr unsigned EqualFrequencyBinning = 32806;
inline constexpr unsigned MaxRangeTransform = 32808;
inline constexpr unsigned ZTransform = 32809;
inline constexpr unsigned Structure = 32817;
// Its conditional counterpart is 32857, so neither number can be computed from the other.
inline constexpr unsigned SplitUnconditionally = 32822;
inline constexpr unsigned RemoveAllMissing = 32828;
inline constexpr unsigned ReplaceMissingConditionally = 32830;
inline constexpr unsigned ReplaceMissingUnconditionally = 32831;
// The outlier pair is two apart, 32834 and 32836, unlike the missing-value pair above, which is
// consecutive.
inline constexpr unsigned RemoveOutliersConditionally = 32834;
inline constexpr unsigned RemoveOutliersUnconditionally = 32836;
inline constexpr unsigned AppendDataSet = 32854;
inline constexpr unsigned ExtractClasses = 32855;
inline constexpr unsigned RemoveLastColumn = 32856;
inline constexpr unsigned SplitConditionally = 32857;
inline constexpr unsigned RemoveByKnn = 32881;
inline constexpr unsigned DuplicateDataSet = 32882;
inline constexpr unsigned AddNoisyData = 32883;
inline constexpr unsigned ChangeDataWithNoise = 32884;
inline constexpr unsigned MvdmClusteringDiscretization = 32887;
inline constexpr unsigned EntropyDiscretization = 32888;
inline constexpr unsigned CentersClusteringDiscretization = 32889;

}  // namespace cmd
