/*
 * Keeps a dataset's surface, its pose and the link to the window that draws it. A new current
 * example or a class set or removed goes through RebuildSurface, which records the scene anew into
 * the target, while mouse clicks change only the pose and ask for a repaint. The target is null
 * until a window registers itself and again after it detaches; the view's state then changes
 * without anything being drawn.
 */
#include "views3d/CPavorView.h"

#include <QLabel>

#include "dataset/vekDataSet.h"
#include "docview/CDocument.h"
#include "docview/UIServices.h"
#include "views3d/CDSViewSource.h"
#include "views3d/COptionsGLDlg.h"
#include "views3d/CPavorWindow.h"
#include "views3d/GLViewOptions.h"
#include "views3d/SceneTarget.h"

namespace {

// Degrees, since the window hands the rotations to glRotatef: 24 clicks make a full turn.
constexpr float turnStep = 15.0f;
constexpr float moveStep = 0.1f;

}  // namespace

CPavorView::CPavorView() {
  // Pushes the scene away from the eye, to between the near plane at 3 and the far plane at 20.
  pose_.z = -5.0f;
  OnCommand(OptionsCommand, [this] { OnOptions(); });
  EnablePrinting({PrintMode::Dialog, PrintMode::Direct, PrintMode::Preview});
}

CPavorView::~CPavorView() {
  // The window goes later, perhaps after the main window: its OpenGL objects go now, in
  // their context, while the window is still in place.
  if (auto* window = dynamic_cast<CPavorWindow*>(GetWidget())) {
    // Detaching clears the pointers both ways, so a window that outlives this view no longer calls
    // into it.
    window->Detach();
    window->ReleaseGL();
  }
}

CDSViewSource* CPavorView::GetSource() const { return dynamic_cast<CDSViewSource*>(GetDocument()); }

QWidget* CPavorView::MakeWidget(QWidget* parent) {
  if (COpenGLObj::isAvailable()) return new CPavorWindow(*this, parent);
  auto* notice = new QLabel(unavailableText, parent);
  notice->setAlignment(Qt::AlignCenter);
  notice->setWordWrap(true);
  return notice;
}

void CPavorView::OnPrint(QPainter& painter, CPrintInfo& info) {
  // The scene belongs to the window's OpenGL context, so the page shows what it renders.
  if (auto* window = dynamic_cast<CPavorWindow*>(GetWidget())) CPrintJob::PrintImage(painter, window->grabFramebuffer());
}

void CPavorView::OnInitialUpdate() {
  CWindowView::OnInitialUpdate();
  try {
    const CDSViewSource* source = GetSource();
    vekDataSet* data = source ? source->GetDataSet() : nullptr;
    surface_.attach(data);
    surface_.setHistograms(source ? source->GetHistogram() : nullptr);
    surface_.setCalibrated(data && data->isCalibrated());
    RebuildSurface();
  } catch (const std::exception& failure) {
    surface_.detach();
    messageBox(failure.what(), MessageButtons::OkCancel);
  }
}

void CPavorView::RebuildSurface() {
  if (!target_) return;
  // Null while the window has no context to compile in. No list was begun then, so endScene is
  // left out as well.
  SceneSink* sink = target_->beginScene();
  if (!sink) return;
  const CDSViewSource* source = GetSource();
  surface_.build(source ? source->GetCurrentExample() : -1, *sink);
  target_->endScene();
}

void CPavorView::OnUpdate(CView*, long hint, CObject*) {
  switch (hint) {
    case CDSViewSource::HintCurrentExample:
      break;
    case CDSViewSource::HintClassSet:
    case CDSViewSource::HintClassRemoved:
      surface_.setCalibrated(hint == CDSViewSource::HintClassSet);
      break;
    default:
      return;
  }
  RebuildSurface();
  Invalidate();
}

void CPavorView::Invalidate() {
  if (target_) target_->redraw();
}

void CPavorView::TakeFocus() {
  if (target_) target_->takeFocus();
}

bool CPavorView::OnLButtonDown(int x, int y, int width, int height) {
  // Too small an area has no 3 x 3 grid of cells to tell the turns apart.
  if (width < 3 || height < 3) return false;
  // With a height of 302 a cell is 100 pixels, so y = 301 gives row 3; testing for >= 2 adds such
  // leftover pixels to the last cell. A corner cell turns the scene about both axes.
  const int row = y / (height / 3), column = x / (width / 3);
  if (row == 1 && column == 1) return false;
  if (row == 0) pose_.rotationX -= turnStep;
  if (row >= 2) pose_.rotationX += turnStep;
  if (column == 0) pose_.rotationY -= turnStep;
  if (column >= 2) pose_.rotationY += turnStep;
  Invalidate();
  return true;
}

bool CPavorView::OnRButtonDown(int x, int y, int width, int height, bool shift) {
  const bool lower = y > height / 2;
  if (shift) {
    pose_.z += lower ? moveStep : -moveStep;
  } else {
    // The scene moves away from the clicked side: a click in the left half shifts it right, one in
    // the lower half shifts it up.
    pose_.x += x < width / 2 ? moveStep : -moveStep;
    pose_.y += lower ? moveStep : -moveStep;
  }
  Invalidate();
  return true;
}

bool CPavorView::OnKeyDown(Key key) {
  if (key == KeyOther) return false;
  CDSViewSource* source = GetSource();
  const vekDataSet* data = source ? source->GetDataSet() : nullptr;
  // The key still counts as the view's own, so the window does not pass it on.
  if (!data) return true;
  const int current = source->GetCurrentExample();
  const int count = static_cast<int>(data->getItemCount());
  int next = current;
  // With 10 examples, Page Down at 9 leaves next at 9; with no current example (-1) neither key
  // moves.
  if (key == KeyPageDown && current >= 0 && current + 1 < count) next = current + 1;
  if (key == KeyPageUp && current > 0) next = current - 1;
  if (next == current) return true;
  // The sender is left out of the hint, so this view has to rebuild its own scene below.
  source->SetCurrentExample(this, next);
  RebuildSurface();
  TakeFocus();
  Invalidate();
  return true;
}

void CPavorView::OnOptions() {
  CDSViewSource* source = GetSource();
  const vekDataSet* data = source ? source->GetDataSet() : nullptr;
  const int current = source ? source->GetCurrentExample() : -1;
  COptionsGLDlg dialog;
  dialog.Load(g_glViewOptions, current, data ? static_cast<int>(data->getItemCount()) - 1 : -1);
  if (!UIServices::current().runDialog(dialog)) return;
  dialog.Store(g_glViewOptions);
  if (source && dialog.exampleNo != current) {
    // With no sender named, this view receives the hint too and rebuilds in OnUpdate.
    source->SetCurrentExample(nullptr, dialog.exampleNo);
    TakeFocus();
  }
  Invalidate();
}
