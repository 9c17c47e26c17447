#pragma once
#include "views3d/COGLList.h"
#include "views3d/COpenGLObj.h"
#include "views3d/GLSceneSink.h"
#include "views3d/SceneTarget.h"

class CPavorView;

// The window of a 3D view: compiles the view's scene into one display list, replays it
// at every paint in the view's pose, and hands mouse clicks and keys to the view.
class CPavorWindow : public COpenGLObj, public SceneTarget {
 public:
  CPavorWindow(CPavorView& view, QWidget* parent);
  ~CPavorWindow() override;
  // The view goes away before the widget: forget it.
  void Detach();

  // The name of the surface's display list (0 before the first build).
  unsigned surfaceList() const { return list_.getId(); }

  SceneSink* beginScene() override;
  void endScene() override;
  void redraw() override { update(); }
  void takeFocus() override { setFocus(); }

 protected:
  void DrawScene() override;
  void OnContextReset() override;
  void OnReleaseContext() override { list_.destroy(); }
  void mousePressEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  CPavorView* view_;
  COGLList list_;
  GLSceneSink sink_{0};
};
