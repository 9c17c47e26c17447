#pragma once
#include <string>

// What the visualiser's views ask of the frame they sit in: its interaction mode, the
// toolbar's text for the point under the mouse, and the classification of the new
// instance. The frame implements it; the views find it through their parent frame.
class CVisualiserFrame {
 public:
  enum Mode { GlobalView = 1, Classification = 2, Rules = 3 };

  virtual ~CVisualiserFrame() = default;
  virtual int mode() const = 0;
  virtual void setPointText(const std::string& text) = 0;
  virtual void classifyNewInstance() = 0;
};
