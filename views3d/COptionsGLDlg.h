#pragma once
#include "docview/UIServices.h"

struct GLViewOptions;

// "View Options": the shared 3D view settings and the document's current example. The
// range checks are those the dialog's fields carry; a value outside keeps it open.
class COptionsGLDlg : public CDialogData {
 public:
  static constexpr unsigned templateId = 141;
  static constexpr const char* viewModes[] = {"Solid", "Wireframe", "Points"};

  COptionsGLDlg() : CDialogData(templateId, "View Options") {}

  // The fields from the settings (Magic 1 by its integer part) and the example numbers.
  void Load(const GLViewOptions& options, int currentExample, int largestExample);
  // The fields back into the settings.
  void Store(GLViewOptions& options) const;
  bool Validate() override;

  int viewMode = -1;  // index into viewModes
  bool showGrid = false;
  unsigned magic1 = 0;
  unsigned nX = 0;
  unsigned nZ = 0;
  double xFactor = 0.0;
  double zFactor = 0.0;
  int exampleNo = -1;  // -1: none
  int largestExample = -1;
};
