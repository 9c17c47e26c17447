#pragma once
#include <string>

class C3WaySplitterFrame;
class CMainDoc;
class vekDataSet;

// Writes the dataset as the text pair of the base name into the program's private folder
// (a failed write throws with the writer's message), opens the pair through the
// visualiser's template and titles the new document "Visualisation of " and the source's
// title. Null when the visualiser cannot open the pair; its reader has said why.
CMainDoc* openInVisualiser(const vekDataSet& dataset, const std::string& baseName, const std::string& sourceTitle);

// The visualiser window of the document's first view, shown maximised with its class box
// filled; null when the document is shown in no such window (headless frames).
C3WaySplitterFrame* showVisualiserFrame(const CMainDoc& document);
