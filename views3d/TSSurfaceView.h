#pragma once
#include <optional>
#include <vector>

#include "views3d/RGBAImage.h"
#include "views3d/TSViewer.h"

class BezierCurve;
class SceneSink;
class TSHistogram;
class vekSample;
struct NamedCuts;
class vekDataSet;
struct Point3D;

// The 3D surface of a dataset's histogram table: the features one behind the other along
// the depth, each feature's bins along the width, the bin frequencies as heights, smoothed
// by Bezier curves; the texture carries the current example's profile (with a class, the
// profiles of every example of its class). build() sends the scene to a drawing sink.
class TSSurfaceView : public TSViewer<vekDataSet> {
 public:
  struct PixelPoint {
    int x = 0;
    int y = 0;
    bool operator==(const PixelPoint&) const = default;
  };
  static constexpr int textureSize = 256;
  static constexpr unsigned blank = 0x00FFFFFFu;  // white with alpha 0

  TSSurfaceView();

  void setHistograms(TSHistogram* histogram) { histogram_ = histogram; }
  void setCalibrated(bool calibrated) { calibrated_ = calibrated; }
  bool isCalibrated() const { return calibrated_; }

  // The scene for example a (-1: none) with the shared view settings. Nothing without a
  // dataset; an empty table makes an empty scene.
  void build(int example, SceneSink& sink);
  // Draws the profiles of example a into the texture, which is w + 1 by h + 1 pixels.
  void drawProfiles(int example, int w, int h);
  // Where the kept profile crosses the surface position x (between the two features that
  // bracket z), as a surface depth; none when it does not pass there.
  std::optional<double> profileHeight(double x, double z) const;

  const RGBAImage& texture() const { return texture_; }
  // The profile of the last example drawn, one point per feature, in texture pixels.
  const std::vector<PixelPoint>& profile() const { return profile_; }

 private:
  // The rows the scene shows: those of the table's features the dataset still has.
  std::size_t shownRows() const;
  // How values become profile pixels: each shown row's entry count and cut list (none for
  // a nominal feature), the pitch of the feature rows and the width of the value axis.
  struct ProfileScale {
    std::vector<int> entries;
    std::vector<const NamedCuts*> cuts;
    double pitch = 0.0;
    int w = 0;
  };
  ProfileScale profileScale(int w, int h) const;
  static void profileOf(const vekSample& sample, const ProfileScale& scale, std::vector<PixelPoint>& line);
  // The profile segments already drawn: a feature, its value pixel and the next feature's.
  struct SegmentSet {
    SegmentSet(std::size_t features, int w) : span(static_cast<std::size_t>(w) + 1), seen(features * span * span) {}
    std::size_t span;
    std::vector<bool> seen;
  };
  // Draws the polyline's segments (those not yet in drawn, when given) in the colour.
  void drawPolyline(const std::vector<PixelPoint>& line, unsigned colour, SegmentSet* drawn = nullptr);
  void drawNames(SceneSink& sink, std::size_t rows, double zStep) const;
  void drawGrid(SceneSink& sink, std::size_t row, double xStep, double z) const;
  void drawSurface(SceneSink& sink, const std::vector<std::vector<Point3D>>& grid) const;

  TSHistogram* histogram_ = nullptr;
  bool calibrated_ = false;
  RGBAImage texture_;
  std::vector<PixelPoint> profile_;
};
