#pragma once
#include <QPoint>
#include <QWidget>
#include <vector>

// The window that draws one feature's row of the histogram table (its bin values relative
// to the table's fullest bin, the missing-value bin last) as a black step line.
class CVEKHistogramWnd : public QWidget {
 public:
  explicit CVEKHistogramWnd(QWidget* parent = nullptr);

  void SetHistogram(const std::vector<double>& row);
  const std::vector<double>& GetHistogram() const { return values_; }

  // The step line over a client area of width x height: from the bottom left, each bin a
  // level step of width / bins pixels at its height (an empty bin on the last pixel row, a
  // full one on the first), back down at the right. None for an area under 3 pixels or a
  // row without bins.
  static std::vector<QPoint> StepLine(const std::vector<double>& values, int width, int height);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  std::vector<double> values_;
};
