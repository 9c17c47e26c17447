#include "views3d/COpenGLObj.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QSurfaceFormat>

#include "docview/UIServices.h"
#include "views3d/GLOutlineFont.h"

namespace {

// The glyphs stand out of the text plane by this much (in em units).
constexpr double fontExtrusion = 0.015;

}  // namespace

// Marks the span of one of the window's own OpenGL callbacks.
struct COpenGLObj::Rendering {
  explicit Rendering(COpenGLObj& window) : window_(window) { ++window_.rendering_; }
  ~Rendering() { --window_.rendering_; }
  COpenGLObj& window_;
};

COpenGLObj::COpenGLObj(QWidget* parent) : QOpenGLWidget(parent), font_("Arial") {
  font_.setPixelSize(7);
  font_.setWeight(QFont::Normal);
  setFormat(surfaceFormat());
}

COpenGLObj::~COpenGLObj() { ReleaseGL(); }

void COpenGLObj::ReleaseGL() {
  if (!ready_) return;
  makeCurrent();
  ReleaseContextObjects();
  doneCurrent();
}

void COpenGLObj::PrepareTopLevel(QWidget& window) {
  if (!isAvailable()) return;
  auto* composition = new QOpenGLWidget(&window);
  composition->setObjectName("openGLComposition");
  composition->hide();
}

QSurfaceFormat COpenGLObj::surfaceFormat() {
  QSurfaceFormat format;
  format.setRenderableType(QSurfaceFormat::OpenGL);
  format.setProfile(QSurfaceFormat::CompatibilityProfile);
  format.setSwapBehavior(QSurfaceFormat::DoubleBuffer);
  format.setRedBufferSize(8);
  format.setGreenBufferSize(8);
  format.setBlueBufferSize(8);
  format.setDepthBufferSize(24);
  return format;
}

bool COpenGLObj::isAvailable() {
  static const bool available = [] {
    QOffscreenSurface surface;
    surface.setFormat(surfaceFormat());
    surface.create();
    QOpenGLContext context;
    context.setFormat(surfaceFormat());
    return context.create() && context.makeCurrent(&surface);
  }();
  return available;
}

float COpenGLObj::aspectRatio(int width, int height) {
  return height == 0 ? 1.0f : static_cast<float>(width) / static_cast<float>(height);
}

void COpenGLObj::initializeGL() {
  const Rendering rendering(*this);
  ReleaseContextObjects();
  // A context Qt makes anew (the window moved to another screen, say) starts empty.
  connect(context(), &QOpenGLContext::aboutToBeDestroyed, this, [this] { ReleaseGL(); });
  InitContext();
}

void COpenGLObj::InitContext() {
  glClearDepth(10.0);  // clamped to 1
  glEnable(GL_DEPTH_TEST);
  fontBase_ = buildOutlineFontLists(font_, fontExtrusion);
  if (fontBase_ == 0)
    UIServices::current().showMessage(
        {"wglUseFontOutlines failed!", MessageButtons::Ok, MessageIcon::Default, "GLFont"});
  ready_ = true;
}

bool COpenGLObj::MakeMissingGlyphs() { return glyphs_.MakeMissing(font_, fontExtrusion); }

void COpenGLObj::SetProjection(int width, int height) {
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  gluPerspective(fieldOfView, aspectRatio(width, height), nearPlane, farPlane);
  glMatrixMode(GL_MODELVIEW);
}

void COpenGLObj::ReleaseContextObjects() {
  OnReleaseContext();
  deleteOutlineFontLists(fontBase_);
  fontBase_ = 0;
  glyphs_.Release();
  ready_ = false;
}

// Qt keeps the context over a resize (its lists survive), so a resize sets the projection
// for the new shape and lets the derived class rebuild its lists for it.
void COpenGLObj::resizeGL(int width, int height) {
  const Rendering rendering(*this);
  SetProjection(width, height);
  OnContextReset();
}

void COpenGLObj::paintGL() {
  const Rendering rendering(*this);
  glClearColor(0.0f, 0.0f, 0.0f, 10.0f);  // alpha clamped to 1
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  // A client area under 3 pixels has no room for a scene.
  if (width() < 3 || height() < 3) return;
  glPushMatrix();
  DrawScene();
  glPopMatrix();
  glFinish();
}
