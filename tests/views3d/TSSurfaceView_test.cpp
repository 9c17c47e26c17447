#include "views3d/TSSurfaceView.h"

#include <cmath>
#include <set>

#include "Views3dFixture.h"
#include "gridkit/NamedColours.h"

namespace {

using Primitive = SceneSink::Primitive;
using vekTest::continuous;
using vekTest::nominal;

const std::uint32_t yellow = RGBAImage::rgb(255, 255, 0) | RGBAImage::drawnAlpha;
const std::uint32_t white = RGBAImage::rgb(255, 255, 255) | RGBAImage::drawnAlpha;

std::uint32_t named(std::size_t index) {
  const NamedColour& c = g_namedColours[index];
  return RGBAImage::rgb(c.red, c.green, c.blue) | RGBAImage::drawnAlpha;
}

// The distinct colours drawn into the texture.
std::set<std::uint32_t> drawnColours(const RGBAImage& image) {
  std::set<std::uint32_t> colours;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if (image.pixel(x, y) != TSSurfaceView::blank) colours.insert(image.pixel(x, y));
  return colours;
}

class SurfaceTest : public Views3dTest {
 protected:
  void SetUp() override {
    Views3dTest::SetUp();
    g_glViewOptions.nX = 4;
    g_glViewOptions.nZ = 5;
  }
  // The scene of the document's dataset for an example.
  RecordingSceneSink build(CDataSetViewDocument& document, int example, bool calibrated = false) {
    surface.attach(document.GetDataSet());
    surface.setHistograms(document.GetHistogram());
    surface.setCalibrated(calibrated);
    RecordingSceneSink sink;
    surface.build(example, sink);
    return sink;
  }

  TSSurfaceView surface;
};

}  // namespace

TEST_F(SurfaceTest, SolidQuadsCarryHeightColoursTextureCoordinatesAndOneNormal) {
  CDataSetViewDocument document(makeRampDataSet());
  const RecordingSceneSink scene = build(document, -1);
  EXPECT_EQ(scene.calls.front(), "translate -1.000000 -0.500000 -1.000000");
  const auto quads = scene.of(Primitive::Quads, true);
  ASSERT_EQ(quads.size(), 3u * 5u * 4u);  // (nX - 1) x nZ quads
  for (const auto& v : quads) {
    EXPECT_EQ(v.normal, (Point3D{-1, 0, 0}));
    const double h = v.position.y;
    EXPECT_EQ(v.colour, (Point3D{h, 0.2 + 0.8 * h, h}));
    EXPECT_DOUBLE_EQ(v.s, v.position.x / 2.0);
    EXPECT_DOUBLE_EQ(v.t, v.position.z / 2.0);
  }
  // The first quad: cross curves 0 and 1 (x = 0 and 2 / 3) at the front row, x's flat 0.1.
  EXPECT_DOUBLE_EQ(quads[0].position.x, 0.0);
  EXPECT_NEAR(quads[1].position.x, 2.0 / 3, 1e-12);
  EXPECT_NEAR(quads[0].position.z, 0.0, 0.001);
  EXPECT_NEAR(quads[0].position.y, 0.1, 0.001);
  // The last corner of the strip of cross curve 0 lies on the back row, c's 0.5.
  const auto& back = quads[4 * 4 + 3];
  EXPECT_NEAR(back.position.z, 4.0 / 3, 0.001);
  EXPECT_NEAR(back.position.y, 0.5, 0.001);
  EXPECT_EQ(scene.calls.back(), "end texture");
}

TEST_F(SurfaceTest, EachFeatureHasItsNameAndGrid) {
  CDataSetViewDocument document(makeRampDataSet());
  const RecordingSceneSink scene = build(document, -1);
  EXPECT_EQ(scene.texts, (std::vector<std::string>{"x", "y", "c"}));
  for (const Point3D& colour : scene.textColours) EXPECT_EQ(colour, (Point3D{1, 1, 1}));
  const auto lines = scene.of(Primitive::Lines, false);
  // x and y: 11 entries, 11 verticals at steps of 0.2; c: 3 entries, 3 verticals at steps of 1.
  ASSERT_EQ(lines.size(), 2u * (2 + 22 + 2) + (2 + 6 + 2));
  const double zStep = 2.0 / 3;
  EXPECT_EQ(lines[0].colour, (Point3D{1, 0, 0}));
  EXPECT_EQ(lines[1].position, (Point3D{2, 0, 0}));
  EXPECT_EQ(lines[2].colour, (Point3D{1, 1, 1}));
  EXPECT_EQ(lines[3].position, (Point3D{0, 1, 0}));
  EXPECT_EQ(lines[24].colour, (Point3D{0, 0, 1}));
  EXPECT_EQ(lines[26].position, (Point3D{0, 0, zStep}));
  EXPECT_EQ(lines[52 + 7].position, (Point3D{2, 1, 2 * zStep}));

  g_glViewOptions.showGrid = false;
  EXPECT_TRUE(build(document, -1).of(Primitive::Lines, false).empty());
}

TEST_F(SurfaceTest, WithoutAClassTheCurrentExampleIsDrawnInYellow) {
  CDataSetViewDocument document(makeRampDataSet(false));
  EXPECT_TRUE(drawnColours((build(document, -1), surface.texture())).empty());
  build(document, 3);
  // x = 3 is bin 3 of 11 entries; y's 5 is bin 0; c's code 0; rows 255 / 3 pixels apart.
  const std::vector<TSSurfaceView::PixelPoint> expected{{76, 0}, {0, 85}, {0, 170}};
  EXPECT_EQ(surface.profile(), expected);
  EXPECT_EQ(surface.texture().pixel(76, 0), yellow);
  EXPECT_EQ(surface.texture().pixel(0, 170), yellow);
  EXPECT_EQ(drawnColours(surface.texture()), std::set<std::uint32_t>{yellow});
  // With the class set but the view told it is not calibrated, the same.
  CDataSetViewDocument calibrated(makeRampDataSet(true));
  build(calibrated, 3, false);
  EXPECT_EQ(drawnColours(surface.texture()), std::set<std::uint32_t>{yellow});
}

TEST_F(SurfaceTest, WithAClassEveryExampleOfItsClassIsDrawnInTheClassColourAndTheCurrentInWhite) {
  CDataSetViewDocument document(makeRampDataSet());
  build(document, 7, true);
  // Class "b" (code 1): examples 5 to 9 in entry 2 of the colour table, example 7 on top.
  EXPECT_EQ(surface.texture().pixel(127, 0), named(2));
  EXPECT_EQ(surface.texture().pixel(178, 0), white);
  EXPECT_EQ(surface.texture().pixel(51, 0), TSSurfaceView::blank);  // class "a"
  EXPECT_EQ(drawnColours(surface.texture()), (std::set<std::uint32_t>{named(2), white}));
  // The profile kept is the last one drawn.
  EXPECT_EQ(surface.profile().front(), (TSSurfaceView::PixelPoint{229, 0}));
}

TEST_F(SurfaceTest, ClassCodesOutsideTheTableAndMissingClassesStayInsideIt) {
  auto data = makeRampDataSet();
  data->getItem(0).sample[2] = -1.5;  // floor -2, mod 138 = 136
  data->getItem(1).sample[2] = -1.5;
  data->getItem(2).sample[2] = getMissingValue();
  CDataSetViewDocument document(std::move(data));
  build(document, 0, true);
  EXPECT_EQ(drawnColours(surface.texture()), (std::set<std::uint32_t>{named(137), white}));
  // An example whose class is missing has no class to draw.
  build(document, 2, true);
  EXPECT_TRUE(drawnColours(surface.texture()).empty());
}

TEST_F(SurfaceTest, AContinuousClassComparesHistogramBinsAndKeepsTheDefaultColour) {
  auto data = makeRampDataSet(false);
  data->setClassIndex(1);  // y: every value in bin 0
  CDataSetViewDocument document(std::move(data));
  build(document, 4, true);
  EXPECT_EQ(drawnColours(surface.texture()), (std::set<std::uint32_t>{yellow, white}));
  EXPECT_EQ(surface.profile().front(), (TSSurfaceView::PixelPoint{229, 0}));
}

TEST_F(SurfaceTest, WireframeLinesTurnRedOnTheProfile) {
  g_glViewOptions.viewMode = GLViewOptions::Wireframe;
  g_glViewOptions.showGrid = false;  // only the surface's lines
  CDataSetViewDocument document(makeRampDataSet(false));
  const auto countRed = [](const RecordingSceneSink& scene) {
    EXPECT_TRUE(scene.of(Primitive::Lines, true).empty());  // the lines keep their own colours
    const auto lines = scene.of(Primitive::Lines, false);
    int red = 0;
    for (std::size_t i = 0; i < lines.size(); i += 2) red += lines[i].colour == Point3D{1, 0, 0};
    return std::make_pair(lines.size(), red);
  };
  // Per cross curve: nZ lines along it, and nZ + 1 across to the next but for the last.
  const auto [lines, red] = countRed(build(document, -1));
  EXPECT_EQ(lines, 2u * (4 * 5 + 3 * 6));
  EXPECT_EQ(red, 0);
  // Example 0 runs from x = 0 at the front to 0 behind: the lines along cross curve 0.
  EXPECT_GT(countRed(build(document, 0)).second, 0);
  EXPECT_EQ(surface.profileHeight(0.0, 0.3), 0.3);
  EXPECT_FALSE(surface.profileHeight(1.0, 0.3));
}

TEST_F(SurfaceTest, PointsAreColouredByCrossCurve) {
  g_glViewOptions.viewMode = GLViewOptions::Points;
  CDataSetViewDocument document(makeRampDataSet());
  const RecordingSceneSink& scene = build(document, -1);
  EXPECT_TRUE(scene.of(Primitive::Points, true).empty());  // the points keep their own colours
  const auto points = scene.of(Primitive::Points, false);
  ASSERT_EQ(points.size(), 4u * 5u);
  for (std::size_t i = 0; i < points.size(); ++i) EXPECT_EQ(points[i].colour, (Point3D{1, (i / 5) / 4.0, 0})) << i;
}

TEST_F(SurfaceTest, EmptyTablesAndDatasetsMakeEmptyOrFlatScenes) {
  // No features: no rows, nothing drawn.
  CDataSetViewDocument none(std::make_unique<vekDataSet>());
  EXPECT_TRUE(build(none, 0).calls.empty());
  // No examples: every entry 0, a flat surface without a profile.
  CDataSetViewDocument empty(vekTest::makeDataSet({continuous("x"), nominal("c", {"a", "b"})}, {}, 1));
  const RecordingSceneSink flat = build(empty, 0, true);
  for (const auto& v : flat.of(Primitive::Quads, true)) EXPECT_EQ(v.position.y, 0.0);
  EXPECT_TRUE(drawnColours(surface.texture()).empty());
  // No dataset at all.
  TSSurfaceView detached;
  RecordingSceneSink sink;
  detached.build(0, sink);
  EXPECT_TRUE(sink.calls.empty());
}

TEST_F(SurfaceTest, ARowOfOneEntryIsSpacedOne) {
  CDataSetViewDocument document(vekTest::makeDataSet({nominal("n", {})}, {{getMissingValue()}}));
  const auto lines = build(document, 0).of(Primitive::Lines, false);
  // Verticals at 0, 1 and 2 (while x < 2 + 1 / 2).
  ASSERT_EQ(lines.size(), 2u + 6u + 2u);
  EXPECT_EQ(lines[6].position.x, 2.0);
  EXPECT_EQ(surface.profile(), (std::vector<TSSurfaceView::PixelPoint>{{0, 0}}));
}

TEST_F(SurfaceTest, AStaleTableIsReadOnlyWithinItselfAndTheDataset) {
  CDataSetViewDocument document(makeRampDataSet(false));
  // The dataset grows a feature, and c a code the table never saw (drawn at its last bin).
  document.GetDataSet()->addFeature("w", vekFeatureAttr::Continuous, 1.0);
  for (auto& item : document.GetDataSet()->items()) item.sample[2] = 7.0;
  const RecordingSceneSink wider = build(document, 9);
  EXPECT_EQ(wider.texts, (std::vector<std::string>{"x", "y", "c"}));
  EXPECT_EQ(surface.profile(), (std::vector<TSSurfaceView::PixelPoint>{{229, 0}, {0, 85}, {255, 170}}));
  // It loses features and examples: only what both still have is shown.
  document.GetDataSet()->removeFeature(3);
  document.GetDataSet()->removeFeature(2);
  for (int i = 0; i < 5; ++i) document.GetDataSet()->removeItem(std::size_t{0});
  EXPECT_EQ(build(document, 4).texts, (std::vector<std::string>{"x", "y"}));
  EXPECT_EQ(surface.profile(), (std::vector<TSSurfaceView::PixelPoint>{{229, 0}, {0, 127}}));
  build(document, 9);
  EXPECT_TRUE(drawnColours(surface.texture()).empty());
}
