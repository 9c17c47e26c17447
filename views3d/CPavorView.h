#pragma once
#include "docview/CWindowView.h"
#include "views3d/GLPose.h"
#include "views3d/TSSurfaceView.h"

class CDSViewSource;
class SceneTarget;

// The 3D view of a dataset document: the surface of its histogram table carrying the
// current example's profile. It follows the current example through the document's
// hints, turns and moves with the mouse, browses the examples with Page Up and Page Down,
// and edits the shared view settings in its options dialog. Its window (an OpenGL
// widget) compiles the scene; without one (or on a display without OpenGL, where the
// window only says so) the view keeps its state all the same.
class CPavorView : public CWindowView {
 public:
  static constexpr unsigned OptionsCommand = 32781;
  // What the window shows on a display without OpenGL.
  static constexpr const char* unavailableText =
      "OpenGL is not available on this display: the 3D view cannot be drawn.";
  enum Key { KeyOther, KeyPageUp, KeyPageDown };

  CPavorView();
  ~CPavorView() override;

  // The document as a dataset source; null when it is not one.
  CDSViewSource* GetSource() const;
  TSSurfaceView& GetSurface() { return surface_; }
  GLPose& GetPose() { return pose_; }
  const GLPose& GetPose() const { return pose_; }
  // Where the scene goes; the window sets itself, tests a recorder. Null: nowhere.
  void SetSceneTarget(SceneTarget* target) { target_ = target; }

  void OnInitialUpdate() override;
  void OnUpdate(CView* sender, long hint, CObject* hintObject) override;
  void Invalidate() override;
  // Builds the scene for the document's current example.
  void RebuildSurface();

  // A click at (x, y) of a client area width x height; true when the scene moved.
  bool OnLButtonDown(int x, int y, int width, int height);
  bool OnRButtonDown(int x, int y, int width, int height, bool shift);
  // True when the key was the view's own.
  bool OnKeyDown(Key key);
  void OnOptions();
  // The frame rendered for the window, as a picture on the page.
  void OnPrint(QPainter& painter, CPrintInfo& info) override;

 protected:
  QWidget* MakeWidget(QWidget* parent) override;

 private:
  void TakeFocus();

  TSSurfaceView surface_;
  GLPose pose_;
  SceneTarget* target_ = nullptr;
};
