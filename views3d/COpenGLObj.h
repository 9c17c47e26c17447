#pragma once
#include <QFont>
#include <QOpenGLWidget>

#include "views3d/GLOutlineFont.h"

class QSurfaceFormat;

// A window that draws with OpenGL 1.1 and GLU on a compatibility-profile context: the
// perspective projection, the outline-font display lists and the render cycle around the
// derived class's scene.
class COpenGLObj : public QOpenGLWidget {
 public:
  explicit COpenGLObj(QWidget* parent = nullptr);
  ~COpenGLObj() override;

  // What every OpenGL window asks for: RGBA with a depth buffer, double buffered,
  // compatibility profile (display lists and immediate mode).
  static QSurfaceFormat surfaceFormat();
  // Whether this display can make such a context (asked once); a window system without
  // OpenGL cannot show an OpenGL window at all.
  static bool isAvailable();
  // Width over height of a client area; 1 when the height is 0.
  static float aspectRatio(int width, int height);
  static constexpr double fieldOfView = 30.0, nearPlane = 3.0, farPlane = 20.0;

  // The first of the 255 outline-font lists of this window's context; 0 when none.
  unsigned fontListBase() const { return fontBase_; }
  // The lists of the characters beyond them that texts have needed.
  GLOutlineGlyphs& glyphLists() { return glyphs_; }
  // Whether the context is made and set up.
  bool hasContext() const { return ready_; }
  // Frees the window's OpenGL objects with its context current, while the window still
  // stands where it was made; it draws nothing until Qt sets up a context again.
  void ReleaseGL();
  // Lets a top-level window take OpenGL windows later without Qt making its native window
  // anew, which loses its place on the screen: a hidden OpenGL child has the window
  // composed with OpenGL from its creation. Nothing on a display without OpenGL.
  static void PrepareTopLevel(QWidget& window);

 protected:
  // Draws the scene with the context current and the model-view matrix pushed.
  virtual void DrawScene() = 0;
  // The context was set up again for a new size: the derived lists are to be rebuilt.
  virtual void OnContextReset() {}
  // The context's objects go (the context is current): the derived ones with them.
  virtual void OnReleaseContext() {}
  // Makes the lists of the characters the last texts lacked (with the context current and
  // no list being compiled); whether any was made.
  bool MakeMissingGlyphs();
  // True inside the window's own OpenGL calls, where the context must stay current.
  bool insideRendering() const { return rendering_ > 0; }

  void initializeGL() override;
  void resizeGL(int width, int height) override;
  void paintGL() override;

 private:
  struct Rendering;
  void InitContext();
  void SetProjection(int width, int height);
  void ReleaseContextObjects();

  QFont font_;
  unsigned fontBase_ = 0;
  GLOutlineGlyphs glyphs_;
  bool ready_ = false;
  int rendering_ = 0;
};
