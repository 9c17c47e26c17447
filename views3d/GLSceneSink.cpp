/*
 * Passes the scene calls on to the current OpenGL context, nearly all of them one to one. Text is
 * the exception: characters 0 .. 254 run the font's display lists and later ones the glyph lists.
 * A character without a list is skipped and noted, so the scene has to be compiled again after
 * MakeMissing to show it.
 */
#include "views3d/GLSceneSink.h"

#include <GL/gl.h>

#include <QList>
#include <QString>

#include "views3d/GLOutlineFont.h"
#include "views3d/RGBAImage.h"

void GLSceneSink::translate(double x, double y, double z) { glTranslated(x, y, z); }
void GLSceneSink::rotate(double degrees, double x, double y, double z) { glRotated(degrees, x, y, z); }
void GLSceneSink::scale(double x, double y, double z) { glScaled(x, y, z); }
void GLSceneSink::pushMatrix() { glPushMatrix(); }
void GLSceneSink::popMatrix() { glPopMatrix(); }
void GLSceneSink::colour(double red, double green, double blue) { glColor3d(red, green, blue); }

void GLSceneSink::text(const std::string& text) {
  if (fontBase_ == 0 || text.empty()) return;
  for (const char32_t character : QString::fromStdString(text).toUcs4()) {
    if (character < static_cast<char32_t>(outlineFontListCount)) {
      // List names follow the character codes: with a base of 1000, "A" (65) calls list 1065.
      glCallList(fontBase_ + character);
    } else if (const unsigned list = glyphs_ ? glyphs_->ListOf(character) : 0) {
      glCallList(list);
    } else if (glyphs_) {
      glyphs_->NoteMissing(character);
    }
  }
}

void GLSceneSink::beginTexture(const RGBAImage& image) {
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, 4, image.width(), image.height(), 0, GL_RGBA, GL_UNSIGNED_BYTE, image.pixels());
  glEnable(GL_TEXTURE_2D);
  glEnable(GL_ALPHA_TEST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
  // Decal mixes by the texel's alpha: 0 leaves the surface colour, 239 covers about 94 % of it.
  glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_DECAL);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  // Just level 0 is loaded; the default minifying filter expects mipmaps and would leave the
  // texture incomplete and unused.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
}

void GLSceneSink::endTexture() { glDisable(GL_TEXTURE_2D); }

void GLSceneSink::begin(Primitive primitive) {
  switch (primitive) {
    case Primitive::Quads:
      glBegin(GL_QUADS);
      break;
    case Primitive::Lines:
      glBegin(GL_LINES);
      break;
    case Primitive::Points:
      glBegin(GL_POINTS);
      break;
  }
}

void GLSceneSink::end() { glEnd(); }
void GLSceneSink::normal(double x, double y, double z) { glNormal3d(x, y, z); }
void GLSceneSink::texCoord(double s, double t) { glTexCoord2d(s, t); }
void GLSceneSink::vertex(double x, double y, double z) { glVertex3d(x, y, z); }
