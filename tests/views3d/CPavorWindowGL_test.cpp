// The 3D view's window on a real OpenGL context. These tests need a display with GLX
// (test.sh runs them under xvfb-run with Mesa's software renderer and TESRA_GL_TESTS=1);
// elsewhere they are skipped, unless TESRA_GL_TESTS asks for them.
#include <GL/gl.h>

#include <QImage>
#include <QMatrix4x4>
#include <QPainter>
#include <filesystem>

#include "Views3dFixture.h"
#include "dataset/vekFileDSIO.h"
#include "support/QtApplication.h"
#include "views3d/COpenGLObj.h"
#include "views3d/CPavorView.h"
#include "views3d/CPavorWindow.h"
#include "views3d/GLSceneSink.h"

namespace {

// Red, green and blue of a frame pixel.
struct Colour {
  int r, g, b;
};
Colour colourAt(const QImage& frame, QPoint at) {
  const QRgb p = frame.pixel(at);
  return {qRed(p), qGreen(p), qBlue(p)};
}

// Whether some pixel within one of at has a colour the test accepts.
template <class Test>
bool near(const QImage& frame, QPoint at, Test test) {
  for (int dy = -1; dy <= 1; ++dy)
    for (int dx = -1; dx <= 1; ++dx) {
      const QPoint p = at + QPoint(dx, dy);
      if (frame.rect().contains(p) && test(colourAt(frame, p))) return true;
    }
  return false;
}

template <class Test>
int count(const QImage& frame, Test test) {
  int n = 0;
  for (int y = 0; y < frame.height(); ++y)
    for (int x = 0; x < frame.width(); ++x) n += test(colourAt(frame, {x, y}));
  return n;
}

bool isWhite(Colour c) { return c.r > 200 && c.g > 200 && c.b > 200; }
bool isBlack(Colour c) { return c.r < 8 && c.g < 8 && c.b < 8; }
bool isYellow(Colour c) { return c.r > 200 && c.g > 200 && c.b < 60; }
// A texture colour on the surface: the decal lets a sixteenth of the surface through.
bool isDecal(Colour c, int r, int g, int b) {
  return std::abs(c.r - r) < 25 && std::abs(c.g - g) < 25 && std::abs(c.b - b) < 25;
}
bool isSurface(Colour c) { return c.g > c.r + 15 && c.g > c.b + 15 && std::abs(c.r - c.b) < 8; }

// A window of the 3D view on a document, shown and rendered.
class PavorWindowTest : public Views3dTest {
 protected:
  void SetUp() override {
    Views3dTest::SetUp();
    qtApplication();
    if (!COpenGLObj::isAvailable()) {
      if (qEnvironmentVariableIsSet("TESRA_GL_TESTS")) FAIL() << "no OpenGL context on this display";
      GTEST_SKIP() << "no OpenGL display (run under xvfb-run with TESRA_GL_TESTS=1)";
    }
  }
  void TearDown() override {
    window.reset();
    if (document) document->RemoveView(&view);
    Views3dTest::TearDown();
  }

  void open(std::unique_ptr<vekDataSet> data, int example = -1) {
    document = std::make_unique<CDataSetViewDocument>(std::move(data));
    document->SetCurrentExample(&view, example);
    document->AddView(&view);
    window.reset(static_cast<CPavorWindow*>(view.CreateWidget(nullptr)));
    window->resize(600, 600);
    window->show();
    view.OnInitialUpdate();
  }
  QImage frame() {
    for (int i = 0; i < 50 && !window->hasContext(); ++i) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    return window->grabFramebuffer().convertToFormat(QImage::Format_RGB32);
  }
  // Where a point of the surface (in its own units) shows in the frame.
  QPoint pixelOf(const QImage& image, double x, double y, double z) const {
    const GLPose& pose = view.GetPose();
    QMatrix4x4 m;
    m.perspective(COpenGLObj::fieldOfView, COpenGLObj::aspectRatio(image.width(), image.height()),
                  COpenGLObj::nearPlane, COpenGLObj::farPlane);
    m.translate(pose.x, pose.y, pose.z);
    m.rotate(pose.rotationX, 1, 0, 0);
    m.rotate(pose.rotationY, 0, 1, 0);
    m.rotate(pose.rotationZ, 0, 0, 1);
    m.translate(-g_glViewOptions.xFactor / 2, -0.5f, -g_glViewOptions.zFactor / 2);
    const QVector3D ndc = m.map(QVector3D(float(x), float(y), float(z)));
    return {int((ndc.x() + 1) / 2 * image.width()), int((1 - ndc.y()) / 2 * image.height())};
  }
  // Looking down on the surface from the front, so that the chosen points are in sight.
  void lookFromAbove() {
    view.GetPose().rotationX = 30;
    view.GetPose().rotationY = 0;
  }

  CPavorView view;
  std::unique_ptr<CDataSetViewDocument> document;
  std::unique_ptr<CPavorWindow> window;
};

std::unique_ptr<vekDataSet> orchard() {
  auto data = std::make_unique<vekDataSet>();
  const auto base = std::filesystem::path(TESRA_TEST_SOURCE_DIR) / "examples" / "orchard";
  vekFileDSIO(*data, base.string()).read();
  return data;
}

}  // namespace

TEST_F(PavorWindowTest, TheSampleOpensAndRendersItsSurfaceGridAndProfiles) {
  open(orchard(), 0);
  const QImage image = frame();
  EXPECT_NE(window->surfaceList(), 0u);
  EXPECT_NE(window->fontListBase(), 0u);
  EXPECT_TRUE(isBlack(colourAt(image, {0, 0})));
  EXPECT_GT(count(image, isSurface), 1000);
  EXPECT_GT(count(image, [](Colour c) { return c.r > 200 && c.g < 40 && c.b < 40; }), 20);  // grid lines
  // The first example is overripe: its class's profiles in entry 3 (BROWN), itself in white.
  EXPECT_GT(count(image, [](Colour c) { return isDecal(c, 0xA5, 0x2A, 0x2A); }), 5);
}

TEST_F(PavorWindowTest, ChosenPointsShowTheirColours) {
  open(makeRampDataSet(false));
  lookFromAbove();
  window->update();
  const QImage image = frame();
  EXPECT_TRUE(isBlack(colourAt(image, {2, 2})));
  // The top of a white vertical of the farthest feature's grid.
  EXPECT_TRUE(near(image, pixelOf(image, 1.0, 0.97, 0.0), isWhite));
  // The surface between the first two features, coloured by its height.
  EXPECT_TRUE(near(image, pixelOf(image, 1.0, 0.05, 1.0 / 3), isSurface));
  EXPECT_EQ(count(image, isYellow), 0);
}

TEST_F(PavorWindowTest, ResizingRebuildsTheSceneWithTheSettingsOfThen) {
  open(makeRampDataSet(false), 9);
  lookFromAbove();
  window->update();
  const QImage before = frame();
  const QPoint surfacePoint = pixelOf(before, 1.0, 0.05, 1.0 / 3);
  ASSERT_TRUE(near(before, surfacePoint, isSurface));
  EXPECT_GT(count(before, isYellow), 0);
  // New settings wait for the next rebuild...
  g_glViewOptions.viewMode = GLViewOptions::Points;
  g_glViewOptions.showGrid = false;
  window->update();
  EXPECT_TRUE(near(frame(), surfacePoint, isSurface));
  // ...which a resize makes.
  window->resize(500, 500);
  const QImage after = frame();
  EXPECT_EQ(after.size(), QSize(500, 500) * window->devicePixelRatio());
  EXPECT_FALSE(near(after, pixelOf(after, 1.0, 0.05, 1.0 / 3), isSurface));
  EXPECT_GT(count(after, [](Colour c) { return c.r > 200 && c.b < 40; }), 50);  // the points
}

TEST_F(PavorWindowTest, TheClassHintsSwitchBetweenClassProfilesAndTheYellowOne) {
  open(makeRampDataSet(true), 7);
  const auto classB = [](Colour c) { return isDecal(c, 0x8A, 0x2B, 0xE2); };
  QImage image = frame();
  EXPECT_GT(count(image, classB), 5);
  EXPECT_EQ(count(image, isYellow), 0);
  document->UpdateAllViews(nullptr, CDSViewSource::HintClassRemoved);
  image = frame();
  EXPECT_EQ(count(image, classB), 0);
  EXPECT_GT(count(image, isYellow), 5);
  // A structure change does not rebuild: the picture stays.
  document->SetCurrentExample(&view, 2);
  document->UpdateAllViews(nullptr, CDSViewSource::HintStructure);
  EXPECT_EQ(frame(), image);
  document->UpdateAllViews(nullptr, CDSViewSource::HintClassSet);
  EXPECT_GT(count(frame(), [](Colour c) { return isDecal(c, 0, 0, 255); }), 5);  // class "a": BLUE
}

TEST_F(PavorWindowTest, ADocumentWithoutADatasetDrawsNothing) {
  open(nullptr);
  const QImage image = frame();
  EXPECT_EQ(count(image, [](Colour c) { return !isBlack(c); }), 0);
}

TEST_F(PavorWindowTest, AWindowUnderThreePixelsDrawsNothing) {
  open(makeRampDataSet());
  window->resize(2, 40);
  const QImage image = frame();
  EXPECT_EQ(count(image, [](Colour c) { return !isBlack(c); }), 0);
}

TEST_F(PavorWindowTest, PrintsTheRenderedFrameAsAPictureAtTheTopOfThePage) {
  open(orchard(), 0);
  frame();
  QImage page(1200, 1600, QImage::Format_RGB32);
  page.fill(Qt::white);
  QPainter painter(&page);
  CPrintInfo info;
  view.OnPrint(painter, info);
  painter.end();
  // The square frame fills the page's width; below it the page stays white.
  EXPECT_TRUE(isBlack(colourAt(page, {4, 4})));
  EXPECT_GT(count(page, isSurface), 4000);
  EXPECT_TRUE(isWhite(colourAt(page, {600, 1500})));
}

TEST_F(PavorWindowTest, NamesAreDrawnCharacterByCharacterWithListsForCharactersBeyondTheFont) {
  auto data = makeRampDataSet(false);
  data->getFeatures().getFeature(0)->setName("Größe");
  data->getFeatures().getFeature(1)->setName("\u0141\u00f3d\u017a");  // Łódź
  open(std::move(data));
  frame();
  GLOutlineGlyphs& glyphs = window->glyphLists();
  EXPECT_NE(glyphs.ListOf(U'\u0141'), 0u);
  EXPECT_NE(glyphs.ListOf(U'\u017a'), 0u);
  EXPECT_EQ(glyphs.ListOf(U'\u00f6'), 0u);  // among the font's own 255

  // "Größe" advances as its five characters do, not as the seven bytes of its UTF-8.
  window->makeCurrent();
  const auto advance = [](const std::function<void()>& draw) {
    glPushMatrix();
    glLoadIdentity();
    draw();
    GLdouble matrix[16];
    glGetDoublev(GL_MODELVIEW_MATRIX, matrix);
    glPopMatrix();
    return matrix[12];
  };
  const unsigned base = window->fontListBase();
  GLSceneSink sink(base, &glyphs);
  const double drawn = advance([&] { sink.text("Größe"); });
  const double characters = advance([&] {
    for (const unsigned c : {unsigned('G'), unsigned('r'), 0xF6u, 0xDFu, unsigned('e')}) glCallList(base + c);
  });
  const double bytes = advance([&] {
    for (const unsigned char c : std::string("Größe")) glCallList(base + c);
  });
  window->doneCurrent();
  EXPECT_GT(drawn, 0.0);
  EXPECT_DOUBLE_EQ(drawn, characters);
  EXPECT_NE(drawn, bytes);
}
