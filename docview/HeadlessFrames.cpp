/*
 * Keeps child frames in a vector whose order stands for the window stack, with the last one
 * active. A frame activates or destroys itself by calling its owner, which reorders the vector or
 * moves the frame to released_.
 */
#include "docview/HeadlessFrames.h"

#include <algorithm>

void HeadlessChildFrame::ActivateFrame() { owner_.BringToFront(this); }

void HeadlessChildFrame::DestroyNativeWindow() { owner_.Release(this); }

bool HeadlessMainFrame::LoadFrame(unsigned resourceId) {
  loadedResource_ = resourceId;
  return loadSucceeds_;
}

CFrameWnd* HeadlessMainFrame::CreateChildFrame(CMultiDocTemplate& docTemplate) {
  released_.clear();
  frames_.push_back(std::make_unique<HeadlessChildFrame>(docTemplate, *this));
  return frames_.back().get();
}

CFrameWnd* HeadlessMainFrame::MDIGetActive() const { return frames_.empty() ? nullptr : frames_.back().get(); }

std::vector<CFrameWnd*> HeadlessMainFrame::GetChildFrames() const {
  std::vector<CFrameWnd*> frames;
  for (const auto& frame : frames_) frames.push_back(frame.get());
  return frames;
}

void HeadlessMainFrame::BringToFront(HeadlessChildFrame* frame) {
  const auto found = std::find_if(frames_.begin(), frames_.end(), [frame](const auto& f) { return f.get() == frame; });
  // [A, B, C] with A brought forward becomes [B, C, A]; the others keep their order.
  if (found != frames_.end()) std::rotate(found, found + 1, frames_.end());
}

void HeadlessMainFrame::Release(HeadlessChildFrame* frame) {
  const auto found = std::find_if(frames_.begin(), frames_.end(), [frame](const auto& f) { return f.get() == frame; });
  if (found == frames_.end()) return;
  // The call comes from the frame's own DestroyNativeWindow, so deleting it here would destroy an
  // object still executing.
  released_.push_back(std::move(*found));
  frames_.erase(found);
}
