#pragma once
#include "views3d/SceneSink.h"

class GLOutlineGlyphs;

// Sends the scene to the current OpenGL context in immediate mode (compiled into the
// display list being built); text (UTF-8) is drawn character by character through the
// outline-font lists from fontBase, and beyond them through the glyph lists, which note
// the characters they lack.
class GLSceneSink : public SceneSink {
 public:
  explicit GLSceneSink(unsigned fontBase, GLOutlineGlyphs* glyphs = nullptr) : fontBase_(fontBase), glyphs_(glyphs) {}

  void translate(double x, double y, double z) override;
  void rotate(double degrees, double x, double y, double z) override;
  void scale(double x, double y, double z) override;
  void pushMatrix() override;
  void popMatrix() override;
  void colour(double red, double green, double blue) override;
  void text(const std::string& text) override;
  void beginTexture(const RGBAImage& image) override;
  void endTexture() override;
  void begin(Primitive primitive) override;
  void end() override;
  void normal(double x, double y, double z) override;
  void texCoord(double s, double t) override;
  void vertex(double x, double y, double z) override;

 private:
  unsigned fontBase_;
  GLOutlineGlyphs* glyphs_;
};
