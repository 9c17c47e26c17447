// The parallel-coordinates drawing: what lands on the canvas, and its hit tests.
#include "visualiser/views/CPCVisualizer.h"

#include <sstream>

#include "visualiser/views/VisualiserViewsFixture.h"

using namespace visualiserTest;

namespace {

class DrawingTest : public VisualiserViewsTest {
 protected:
  QColor pixel(QPoint at) { return drawing().canvas().pixelColor(at); }
  // True when a pixel within three of the point has the colour.
  bool colourNear(QPoint at, const QColor& colour) {
    for (int dx = -3; dx <= 3; ++dx)
      for (int dy = -3; dy <= 3; ++dy)
        if (pixel(at + QPoint(dx, dy)) == colour) return true;
    return false;
  }
};

QColor colourOf(CPCColour colour) { return QColor(colour.red, colour.green, colour.blue); }

// A knowledge base of one continuous attribute and a class of eleven values, one example
// each, and one example of an unknown class.
std::string elevenClasses(const TempFolder& folder) {
  std::ostringstream schema, examples;
  schema << "#attributes\nx continuous\nc nominal\n#codes c\n";
  for (int c = 0; c < 11; ++c) {
    schema << "k" << c << "\n";
    examples << c << ",k" << c << "\n";
  }
  schema << "#End of codes\n#class\nc\n";
  examples << "11,?\n";
  return writeKnowledgeBase(folder, schema.str(), examples.str(), "eleven");
}

}  // namespace

TEST_F(DrawingTest, TheCanvasHoldsEveryAttributesAxisAndItsGeometryStaysFixed) {
  EXPECT_EQ(drawing().canvasWidth(), 3 * 130 + 80);
  EXPECT_EQ(drawing().canvasHeight(), 480);
  EXPECT_EQ(drawing().baseline(), 420);
  EXPECT_EQ(pixel({40, 300}), QColor(Qt::white));  // the first axis
  model().removeAttribute(1);
  drawing().Invalidate();
  EXPECT_EQ(drawing().canvas().width(), 3 * 130 + 80);
  EXPECT_EQ(pixel({40 + 3 * 130, 300}), QColor(Qt::black));  // empty space on the right
}

TEST_F(DrawingTest, EachLineHasItsClassColourAndUnknownValuesAreDotted) {
  // Example 1 (b = 3, a = mid, class no) from the b axis towards the a axis.
  const QPoint from = at(0, model().getExampleValue(1, B));
  EXPECT_TRUE(colourNear(from + QPoint(3, 0), colourOf(classColour(1))));
  // Example 0 has no b: its first half segment is dotted, so some pixels along it stay black.
  const std::vector<CPCLinePoint> line = model().instanceLine(0);
  const QPoint start = at(0, line[0].position), end = at(1, line[1].position);
  int lit = 0, dark = 0;
  for (int x = start.x() + 2; x < (start.x() + end.x()) / 2 - 2; ++x) {
    const int y = start.y() + (end.y() - start.y()) * (x - start.x()) / (end.x() - start.x());
    (pixel({x, y}) == colourOf(classColour(0)) ? lit : dark) += 1;
  }
  EXPECT_GT(lit, 0);
  EXPECT_GT(dark, 0);
}

TEST_F(DrawingTest, ClassesFromTheEleventhOnAndUnknownClassesAreViolet) {
  CMainDoc other;
  ASSERT_TRUE(other.OnOpenDocument(elevenClasses(folder) + ".name"));
  CPCVisualizer lines(*other.GetModel());
  lines.SetupDC(QFont());
  const QColor violet(128, 0, 255);
  int violetPixels = 0;
  for (int x = 42; x < 168; ++x)
    for (int y = 20; y <= 420; ++y) violetPixels += lines.canvas().pixelColor(x, y) == violet;
  EXPECT_GT(violetPixels, 200);  // two lines across the gap
  EXPECT_EQ(CPCVisualizer::GetClassColor(10), (CPCColour{128, 0, 255}));
}

TEST_F(DrawingTest, WithNoAttributeShownTheCanvasIsBlack) {
  model().setAttributesShown(Class, false);
  for (std::size_t a : {B, A, Z}) model().setAttributesShown(a, false);
  drawing().Invalidate();
  const QImage& canvas = drawing().canvas();
  for (int y = 0; y < canvas.height(); y += 7)
    for (int x = 0; x < canvas.width(); x += 7) ASSERT_EQ(canvas.pixelColor(x, y), QColor(Qt::black)) << x << "," << y;
}

TEST_F(DrawingTest, AnAttributeWithoutRangeDrawsItsValuesOnTheBaseline) {
  // z holds 7 everywhere.
  const int height = model().getExampleValue(1, Z);
  EXPECT_GE(height, 0);
  EXPECT_LE(height, 400);
  EXPECT_TRUE(colourNear(at(2, height) + QPoint(-3, 0), colourOf(classColour(1))));
  const std::optional<CPCVisualizer::ValueHit> hit = drawing().HitTestValue(drawing().axisX(2), 300);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->value, 7.0);
}

TEST_F(DrawingTest, HitTestsFindAxesWithinTwoPixelsAndNominalValuesWithinFour) {
  EXPECT_EQ(drawing().HitTestAxis(38), 0);
  EXPECT_EQ(drawing().HitTestAxis(172), 1);
  EXPECT_EQ(drawing().HitTestAxis(173), -1);
  const int mid = model().getNCPos(A, 1);
  const auto valueAt = [&](int height) { return drawing().HitTestValue(drawing().axisX(1), drawing().baseline() - height); };
  EXPECT_EQ(valueAt(mid + 4)->value, 1.0);
  EXPECT_FALSE(valueAt(mid + 30).has_value());
  EXPECT_EQ(valueAt(model().getUnknownPosition(A))->value, -1.0);
  // A continuous axis: nothing on or below the baseline, nor above its weighted top.
  EXPECT_FALSE(drawing().HitTestValue(40, 420));
  model().setWeight(B, 0.5);
  EXPECT_FALSE(drawing().HitTestValue(40, 420 - 201));
  EXPECT_DOUBLE_EQ(drawing().HitTestValue(40, 420 - 200)->value, 6.0);
}

TEST_F(DrawingTest, TheClassFilterDrawsOneClassAndTheNeighboursOnlyThemselves) {
  drawing().ShowClass(2);  // "no"
  EXPECT_EQ(drawing().instancesToDraw(), (std::vector<std::size_t>{1, 3, 5}));
  drawing().ShowNeighbours(false);
  EXPECT_EQ(drawing().instancesToDraw().size(), 6u);
}

TEST_F(DrawingTest, TheRuleBandIsFilledGreyBetweenItsEdges) {
  setMode(CVisualiserFrame::Rules);
  model().setRuleBound(B, 3.0);
  model().setRuleBound(B, 5.0);
  model().setRuleBound(A, 1.0);
  drawing().Invalidate();
  const int lower = model().ruleLowerPositions()[0], upper = model().ruleUpperPositions()[0];
  EXPECT_EQ(pixel(at(0, (lower + upper) / 2) + QPoint(10, 0)).rgb() & 0xffffff, QColor(128, 128, 128).rgb() & 0xffffff);
  EXPECT_TRUE(colourNear(at(0, upper) + QPoint(3, 0), QColor(192, 192, 192)));
}

TEST(AxisLabelTest, ALabelIsCentredOnItsAxisButNeverCutAtTheLeftEdge) {
  const int first = CPCVisualizer::left, second = first + CPCVisualizer::spacing;
  const struct {
    int axis, width, left;
  } cases[] = {{first, 60, first - 30}, {first, 2 * first, 0}, {first, 110, 0}, {second, 110, second - 55}};
  for (const auto& c : cases) EXPECT_EQ(CPCVisualizer::LabelLeft(c.axis, c.width), c.left) << c.axis << " " << c.width;
}
