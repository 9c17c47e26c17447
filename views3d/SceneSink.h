#pragma once
#include <string>

class RGBAImage;

// The drawing calls a 3D scene is made of, in the order OpenGL takes them: the window
// compiles them into a display list, tests record them.
class SceneSink {
 public:
  enum class Primitive { Quads, Lines, Points };

  virtual ~SceneSink() = default;
  virtual void translate(double x, double y, double z) = 0;
  virtual void rotate(double degrees, double x, double y, double z) = 0;
  virtual void scale(double x, double y, double z) = 0;
  virtual void pushMatrix() = 0;
  virtual void popMatrix() = 0;
  virtual void colour(double red, double green, double blue) = 0;
  // The text (UTF-8) in the outline font, from the current origin, one character cell per
  // character.
  virtual void text(const std::string& text) = 0;
  // Loads the image as a decal texture and turns texturing on, until endTexture.
  virtual void beginTexture(const RGBAImage& image) = 0;
  virtual void endTexture() = 0;
  virtual void begin(Primitive primitive) = 0;
  virtual void end() = 0;
  virtual void normal(double x, double y, double z) = 0;
  virtual void texCoord(double s, double t) = 0;
  virtual void vertex(double x, double y, double z) = 0;
};
