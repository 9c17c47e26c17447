/*
 * Turns a histogram table into a smoothed surface and marks example profiles on it. build() draws
 * the profiles into texture_ and profile_, fits a curve along the width of each feature row, then
 * fits cross curves along the depth through samples of those and collects a grid of points.
 * drawSurface sends the grid out: the solid mode shows the profiles through the texture, the
 * wireframe mode asks profileHeight, which reads profile_. The profiles must therefore be drawn
 * before the surface.
 */
#include "views3d/TSSurfaceView.h"

#include <algorithm>
#include <cmath>

#include "dataset/TSHistogram.h"
#include "dataset/vekDataSet.h"
#include "gridkit/NamedColours.h"
#include "views3d/BezierCurve.h"
#include "views3d/GLViewOptions.h"
#include "views3d/SceneSink.h"

namespace {

const unsigned yellow = RGBAImage::rgb(255, 255, 0);
const unsigned white = RGBAImage::rgb(255, 255, 255);

// The colour of a surface point of height h.
void heightColour(SceneSink& sink, double h) { sink.colour(h, 0.2 + 0.8 * h, h); }

void vertexOf(SceneSink& sink, const Point3D& p) { sink.vertex(p.x, p.y, p.z); }

// A nominal class code's named colour; a missing code has none and keeps the default.
unsigned classColour(double code) {
  const auto index = classColourIndex(code);
  if (!index) return yellow;
  const NamedColour& named = g_namedColours[*index];
  return RGBAImage::rgb(named.red, named.green, named.blue);
}

}  // namespace

TSSurfaceView::TSSurfaceView() : texture_(textureSize, textureSize) { texture_.fill(blank); }

std::size_t TSSurfaceView::shownRows() const {
  // 0 also stands for a missing table, so code that has ruled out 0 rows may use data_ and
  // histogram_ unchecked.
  if (!data_ || !histogram_) return 0;
  return std::min(histogram_->getData().size(), static_cast<std::size_t>(data_->getFeatureCount()));
}

void TSSurfaceView::build(int example, SceneSink& sink) {
  if (!data_) return;
  const GLViewOptions& options = g_glViewOptions;
  // Cleared before the test for an empty table, so that an earlier example's profile does not
  // linger in the texture or in profileHeight.
  texture_.fill(blank);
  profile_.clear();
  const std::size_t n = shownRows();
  if (n == 0) return;
  const TSSomeData::Rows& rows = histogram_->getData();
  // Divided by n, not n - 1: over a depth of 2, 4 rows stand at 0, 0.5, 1 and 1.5. profileScale
  // spaces its pixel rows the same way, which keeps the texture on the rows.
  const double zStep = options.zFactor / static_cast<double>(n);
  sink.translate(-options.xFactor / 2, -0.5, -options.zFactor / 2);
  drawProfiles(example, textureSize - 1, textureSize - 1);
  drawNames(sink, n, zStep);

  std::vector<BezierCurve> rowCurves;
  for (std::size_t i = 0; i < n; ++i) {
    const std::size_t m = rows[i].size();
    // m entries span m - 1 steps: 5 entries over a width of 2 stand 0.5 apart. A single entry
    // would divide by zero.
    const double xStep = m < 2 ? 1.0 : options.xFactor / static_cast<double>(m - 1);
    const double z = static_cast<double>(i) * zStep;
    if (options.showGrid) drawGrid(sink, i, xStep, z);
    rowCurves.push_back(BezierCurve::fromRowX(rows[i], xStep, z, xStep / options.magic1, options.curvePrecision));
  }

  // (c at k): cross curve c sampled at t = k / nZ.
  std::vector<std::vector<Point3D>> grid(static_cast<std::size_t>(options.nX),
                                         std::vector<Point3D>(static_cast<std::size_t>(options.nZ) + 1));
  std::vector<double> heights(n);
  for (int c = 0; c < options.nX; ++c) {
    for (std::size_t i = 0; i < n; ++i) {
      Point3D p;
      rowCurves[i].sample(c, options.nX, p);
      heights[i] = p.y;
    }
    const double x = c * options.xFactor / (options.nX - 1);
    const BezierCurve cross = BezierCurve::fromRowZ(heights, x, zStep, zStep / options.magic1, options.curvePrecision);
    for (int k = 0; k <= options.nZ; ++k) cross.sample(k, options.nZ, grid[static_cast<std::size_t>(c)][k]);
  }

  // Only the solid surface carries the profile's texture: lines and points have no texture
  // coordinates of their own and would take the colour of whichever texel came last.
  const bool textured = options.viewMode == GLViewOptions::Solid;
  if (textured) sink.beginTexture(texture_);
  drawSurface(sink, grid);
  if (textured) sink.endTexture();
}

void TSSurfaceView::drawNames(SceneSink& sink, std::size_t rows, double zStep) const {
  sink.pushMatrix();
  // The negative x factor runs the names from x = 0 away from the surface; z is not scaled, so
  // zStep below keeps its length.
  sink.scale(-0.2, 0.2, 1);
  for (std::size_t f = 0; f < rows; ++f) {
    sink.colour(1, 1, 1);
    // Drawing text moves the origin along; the inner pair undoes that before the step to the next
    // row.
    sink.pushMatrix();
    sink.text(data_->getFeatures().getFeature(static_cast<vekFeatureIndex>(f))->getName());
    sink.popMatrix();
    sink.translate(0, 0, zStep);
  }
  sink.popMatrix();
}

void TSSurfaceView::drawGrid(SceneSink& sink, std::size_t row, double xStep, double z) const {
  const double width = g_glViewOptions.xFactor;
  sink.begin(SceneSink::Primitive::Lines);
  sink.colour(1, 0, 0);
  sink.vertex(0, 0, z);
  sink.vertex(width, 0, z);
  sink.colour(1, 1, 1);
  // Half a step of slack keeps the last line despite rounding: for width 2 and step 0.5, j = 4
  // passes (2 < 2.25) and j = 5 does not.
  for (int j = 0; j * xStep < width + xStep / 2; ++j) {
    sink.vertex(j * xStep, 0, z);
    sink.vertex(j * xStep, 1, z);
  }
  sink.colour(0, 0, 1);
  sink.vertex(0, 0, z);
  sink.vertex(0, 1, z);
  sink.end();
}

void TSSurfaceView::drawSurface(SceneSink& sink, const std::vector<std::vector<Point3D>>& grid) const {
  const GLViewOptions& options = g_glViewOptions;
  const std::size_t nX = grid.size();
  const std::size_t nZ = static_cast<std::size_t>(options.nZ);
  switch (options.viewMode) {
    case GLViewOptions::Solid:
      sink.begin(SceneSink::Primitive::Quads);
      sink.normal(-1, 0, 0);
      for (std::size_t c = 0; c + 1 < nX; ++c)
        for (std::size_t k = 0; k < nZ; ++k)
          for (const Point3D& p : {grid[c][k], grid[c + 1][k], grid[c + 1][k + 1], grid[c][k + 1]}) {
            heightColour(sink, p.y);
            sink.texCoord(p.x / options.xFactor, p.z / options.zFactor);
            vertexOf(sink, p);
          }
      sink.end();
      break;
    case GLViewOptions::Wireframe: {
      const auto line = [&](const Point3D& from, const Point3D& to) {
        // The first point decides the colour of the whole line: red when the profile passes this x
        // within the tolerance of this depth.
        const auto crossing = profileHeight(from.x, from.z);
        if (crossing && std::abs(*crossing - from.z) <= options.profileTolerance)
          sink.colour(1, 0, 0);
        else
          heightColour(sink, from.y);
        vertexOf(sink, from);
        vertexOf(sink, to);
      };
      sink.begin(SceneSink::Primitive::Lines);
      for (std::size_t c = 0; c < nX; ++c) {
        // The inner loop draws the cross edges at k + 1, which leaves the one at k = 0.
        if (c + 1 < nX) line(grid[c][0], grid[c + 1][0]);
        for (std::size_t k = 0; k < nZ; ++k) {
          line(grid[c][k], grid[c][k + 1]);
          if (c + 1 < nX) line(grid[c][k + 1], grid[c + 1][k + 1]);
        }
      }
      sink.end();
      break;
    }
    case GLViewOptions::Points:
      sink.begin(SceneSink::Primitive::Points);
      for (std::size_t c = 0; c < nX; ++c) {
        sink.colour(1, static_cast<double>(c) / static_cast<double>(nX), 0);
        for (std::size_t k = 0; k < nZ; ++k) vertexOf(sink, grid[c][k]);
      }
      sink.end();
      break;
  }
}

TSSurfaceView::ProfileScale TSSurfaceView::profileScale(int w, int h) const {
  const TSSomeData::Rows& rows = histogram_->getData();
  ProfileScale scale;
  scale.w = w;
  // Needs at least one shown row, which drawProfiles checks first. For h = 255, 4 rows stand 63.75
  // pixels apart.
  scale.pitch = static_cast<double>(h) / static_cast<double>(shownRows());
  for (std::size_t f = 0; f < shownRows(); ++f) {
    const vekFeatureAttr& feature = *data_->getFeatures().getFeature(static_cast<vekFeatureIndex>(f));
    scale.entries.push_back(static_cast<int>(rows[f].size()));
    // Null marks a nominal feature, whose code is its bin. The cut lists are pointed to, not
    // copied, so the scale must not outlive them.
    scale.cuts.push_back(feature.isNominal() ? nullptr : &histogram_->getCutsOf(*data_, static_cast<int>(f)));
  }
  return scale;
}

void TSSurfaceView::profileOf(const vekSample& sample, const ProfileScale& scale, std::vector<PixelPoint>& line) {
  line.resize(scale.entries.size());
  for (std::size_t f = 0; f < line.size(); ++f) {
    const int m = scale.entries[f];
    const double value = f < sample.size() ? sample[f] : getMissingValue();
    // A missing value stands at the missing bin, the last of the row.
    double bin = m - 1;
    if (!vekValue::isMissing(value)) bin = scale.cuts[f] ? scale.cuts[f]->binOf(value) : std::floor(value);
    // Bins outside the row go to its nearest end (0 for an empty row). This keeps x within 0 .. w,
    // on which the segment index in drawPolyline relies.
    bin = std::clamp(bin, 0.0, static_cast<double>(std::max(m - 1, 0)));
    // Bin 2 of 5 entries with w = 255 gives 2 * 255 / 4 = 127.5, cut to 127.
    line[f].x = m < 2 ? 0 : static_cast<int>(bin * scale.w / (m - 1));
    line[f].y = static_cast<int>(static_cast<double>(f) * scale.pitch);
  }
}

void TSSurfaceView::drawPolyline(const std::vector<PixelPoint>& line, unsigned colour, SegmentSet* drawn) {
  texture_.setColour(colour);
  for (std::size_t f = 1; f < line.size(); ++f) {
    const PixelPoint from = line[f - 1], to = line[f];
    if (drawn) {
      // The feature and both x values act as digits in base span; the feature alone fixes the y
      // values. With span 256, x 10 to 20 between features 0 and 1 gives (0 + 10) * 256 + 20 =
      // 2580.
      const std::size_t segment =
          ((f - 1) * drawn->span + static_cast<std::size_t>(from.x)) * drawn->span + static_cast<std::size_t>(to.x);
      if (drawn->seen[segment]) continue;
      drawn->seen[segment] = true;
    }
    drawLine(from.x, from.y, to.x, to.y, plotPixelCallback, &texture_);
  }
}

void TSSurfaceView::drawProfiles(int example, int w, int h) {
  if (!data_ || shownRows() == 0 || example < 0 || static_cast<std::size_t>(example) >= data_->getItemCount()) return;
  const vekDataSet& data = *data_;
  const std::size_t a = static_cast<std::size_t>(example);
  const ProfileScale scale = profileScale(w, h);
  std::vector<PixelPoint> own;
  profileOf(data.getItem(a).sample, scale, own);
  if (!calibrated_ || !data.isCalibrated()) {
    drawPolyline(own, yellow);
    profile_ = std::move(own);
    return;
  }
  const vekFeatureAttr& label = *data.getFeatures().getClassFeature();
  const std::size_t classIndex = static_cast<std::size_t>(label.getIndex());
  const auto classOf = [classIndex](const vekExample& e) {
    return classIndex < e.sample.size() ? e.sample[classIndex] : getMissingValue();
  };
  const double ownClass = classOf(data.getItem(a));
  const NamedCuts* cuts = label.isNominal() ? nullptr : &histogram_->getCutsOf(data, label.getIndex());
  const auto sameClass = [&](double value) {
    // A continuous class matches by bin, a nominal one by equal code; a missing nominal code
    // matches nothing, not even the example itself.
    if (cuts) return cuts->binOf(value) == cuts->binOf(ownClass);
    return !vekValue::isMissing(value) && value == ownClass;
  };
  // Every profile of the class has the class's colour, so each segment needs drawing once
  // however many examples share it.
  SegmentSet segments(scale.entries.size(), w);
  int drawn = 0;
  for (const vekExample& e : data.items()) {
    const double value = classOf(e);
    if (!sameClass(value)) continue;
    // Filled in place, so after the loop profile_ holds the last matching example, and
    // profileHeight answers for that one.
    profileOf(e.sample, scale, profile_);
    drawPolyline(profile_, cuts ? yellow : classColour(value), &segments);
    ++drawn;
  }
  // Drawn last to lie on top, and without the segment set, which would skip it as already drawn.
  // An example alone in its class keeps the class colour.
  if (drawn > 1) drawPolyline(own, white);
}

std::optional<double> TSSurfaceView::profileHeight(double x, double z) const {
  if (profile_.empty()) return std::nullopt;
  const GLViewOptions& options = g_glViewOptions;
  const double last = textureSize - 1;
  const double pitch = last / static_cast<double>(profile_.size());
  const double px = x / options.xFactor * last, pz = z / options.zFactor * last;
  // A negative depth is raised to 0 before the unsigned cast. Beyond the last row both indices
  // name the last point, so p0.x == p1.x and the branch below handles it without dividing by zero.
  const std::size_t before = std::min(static_cast<std::size_t>(std::max(pz / pitch, 0.0)), profile_.size() - 1);
  const std::size_t after = std::min(before + 1, profile_.size() - 1);
  const PixelPoint p0 = profile_[before], p1 = profile_[after];
  if (p0.x == p1.x) {
    // The profile runs straight across the features here: it passes only along its own x.
    if (std::abs(px - p0.x) > 0.5) return std::nullopt;
    return z;
  }
  const double s = (px - p0.x) / static_cast<double>(p1.x - p0.x);
  if (s < 0.0 || s > 1.0) return std::nullopt;
  // With 4 features and both factors 2, x = 1.2 and z = 0.75 give px = 153 and features 1 and 2.
  // Between points (100, 63) and (200, 127), s = 0.53 and y = 96.92, a depth of about 0.76.
  return (p0.y + s * (p1.y - p0.y)) / last * options.zFactor;
}
