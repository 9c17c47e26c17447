/*
 * Compiles the view's scene between beginScene and endScene into a display list and replays it at
 * each paint under the view's pose, so a change of pose needs no rebuild. The resize that Qt sends
 * after setting up the context triggers the first build. Once Detach has run the view pointer is
 * null, and painting and input do without the view.
 */
#include "views3d/CPavorWindow.h"

#include <GL/gl.h>

#include <QKeyEvent>
#include <QMouseEvent>

#include "docview/UIServices.h"
#include "views3d/CPavorView.h"

CPavorWindow::CPavorWindow(CPavorView& view, QWidget* parent) : COpenGLObj(parent), view_(&view) {
  setFocusPolicy(Qt::StrongFocus);
  view.SetSceneTarget(this);
}

CPavorWindow::~CPavorWindow() {
  Detach();
  // Done here and not left to the base destructor, where OnReleaseContext would no longer reach
  // this class and list_ would already be gone.
  ReleaseGL();
}

void CPavorWindow::Detach() {
  if (view_) view_->SetSceneTarget(nullptr);
  view_ = nullptr;
}

SceneSink* CPavorWindow::beginScene() {
  if (!hasContext()) return nullptr;
  makeCurrent();
  list_.begin();
  sink_ = GLSceneSink(fontListBase(), &glyphLists());
  return &sink_;
}

void CPavorWindow::endScene() {
  list_.end();
  // A name with characters the font had no lists for yet is drawn again with them.
  if (MakeMissingGlyphs() && view_) view_->RebuildSurface();
  // A build started from a paint or resize must leave the context current for the drawing that
  // follows.
  if (!insideRendering()) doneCurrent();
}

void CPavorWindow::DrawScene() {
  if (!view_) return;
  const GLPose& pose = view_->GetPose();
  // Vertices are rotated about z, then y, then x, and translated last, so the scene turns about
  // its own origin wherever it has been moved.
  glTranslatef(pose.x, pose.y, pose.z);
  glRotatef(pose.rotationX, 1, 0, 0);
  glRotatef(pose.rotationY, 0, 1, 0);
  glRotatef(pose.rotationZ, 0, 0, 1);
  glEnable(GL_DEPTH_TEST);
  if (!glIsList(list_.getId())) runCommandGuarded([this] { view_->RebuildSurface(); });
  list_.call();
}

void CPavorWindow::OnContextReset() {
  if (view_) runCommandGuarded([this] { view_->RebuildSurface(); });
}

void CPavorWindow::mousePressEvent(QMouseEvent* event) {
  if (!view_) return;
  const QPoint at = event->position().toPoint();
  runCommandGuarded([&] {
    if (event->button() == Qt::LeftButton) view_->OnLButtonDown(at.x(), at.y(), width(), height());
    if (event->button() == Qt::RightButton)
      view_->OnRButtonDown(at.x(), at.y(), width(), height(), event->modifiers() & Qt::ShiftModifier);
  });
}

void CPavorWindow::keyPressEvent(QKeyEvent* event) {
  const CPavorView::Key key = event->key() == Qt::Key_PageDown ? CPavorView::KeyPageDown
                              : event->key() == Qt::Key_PageUp ? CPavorView::KeyPageUp
                                                               : CPavorView::KeyOther;
  bool handled = false;
  if (view_) runCommandGuarded([&] { handled = view_->OnKeyDown(key); });
  if (!handled) COpenGLObj::keyPressEvent(event);
}
