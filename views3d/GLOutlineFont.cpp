/*
 * Turns font outlines into OpenGL display lists, one per character. Each outline is flattened into
 * polygons, GLU fills them as a front and a back face, quad strips join the two, and a closing
 * translation moves on to the next character's place. One block of lists is built in a single go
 * for the low character codes; GLOutlineGlyphs adds single lists for other characters once a text
 * has lacked them. The OpenGL context must be current for building and deleting alike.
 */
#include "views3d/GLOutlineFont.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include <QFont>
#include <QFontMetricsF>
#include <QPainterPath>
#include <QTransform>
#include <array>
#include <deque>

namespace {

using Vertex = std::array<GLdouble, 3>;

// GLU tessellation callbacks; the combine callback keeps the vertices it makes until the
// glyph is compiled.
void GLAPIENTRY tessBegin(GLenum type) { glBegin(type); }
void GLAPIENTRY tessVertex(void* vertex) { glVertex3dv(static_cast<const GLdouble*>(vertex)); }
void GLAPIENTRY tessEnd() { glEnd(); }
// GLU calls this where contours cross and a new vertex is needed. The last argument is the pointer
// given to gluTessBeginPolygon; the blend weights go unused because a vertex carries nothing but
// its position.
void GLAPIENTRY tessCombine(GLdouble coords[3], void* [4], GLfloat[4], void** out, void* made) {
  auto& vertices = *static_cast<std::deque<Vertex>*>(made);
  vertices.push_back({coords[0], coords[1], coords[2]});
  *out = vertices.back().data();
}

using TessCallback = void(GLAPIENTRY*)();

// One face of the glyph at depth z, facing along nz.
void tessellateFace(GLUtesselator* tess, const QList<QPolygonF>& contours, double z, double nz) {
  // GLU holds pointers to the vertices until gluTessEndPolygon, and tessCombine appends more
  // meanwhile. A deque keeps its elements in place when it grows at the end; a vector could move
  // them.
  std::deque<Vertex> vertices;
  glNormal3d(0, 0, nz);
  gluTessBeginPolygon(tess, &vertices);
  for (const QPolygonF& contour : contours) {
    gluTessBeginContour(tess);
    for (const QPointF& p : contour) {
      vertices.push_back({p.x(), p.y(), z});
      gluTessVertex(tess, vertices.back().data(), vertices.back().data());
    }
    gluTessEndContour(tess);
  }
  gluTessEndPolygon(tess);
}

// The sides joining the two faces.
void drawSides(const QList<QPolygonF>& contours, double depth) {
  for (const QPolygonF& contour : contours) {
    glBegin(GL_QUAD_STRIP);
    // One pass more than there are points, so that the strip returns to its first point and closes
    // the contour.
    for (qsizetype i = 0; i <= contour.size(); ++i) {
      const QPointF& p = contour[i % contour.size()];
      const QPointF& q = contour[(i + 1) % contour.size()];
      // The edge from p to q turned by a right angle: from (0, 0) to (1, 0) it gives (0, -1, 0).
      glNormal3d(q.y() - p.y(), p.x() - q.x(), 0);
      glVertex3d(p.x(), p.y(), 0);
      glVertex3d(p.x(), p.y(), -depth);
    }
    glEnd();
  }
}

// Outlines are taken at a large size for their detail, then scaled to the unit em square
// with y up.
class GlyphCompiler {
 public:
  GlyphCompiler(const QFont& font, double extrusion)
      : large_(atOutlineSize(font)), metrics_(large_), extrusion_(extrusion), tess_(gluNewTess()) {
    gluTessCallback(tess_, GLU_TESS_BEGIN, reinterpret_cast<TessCallback>(tessBegin));
    gluTessCallback(tess_, GLU_TESS_VERTEX, reinterpret_cast<TessCallback>(tessVertex));
    gluTessCallback(tess_, GLU_TESS_END, reinterpret_cast<TessCallback>(tessEnd));
    gluTessCallback(tess_, GLU_TESS_COMBINE_DATA, reinterpret_cast<TessCallback>(tessCombine));
    // Overlapping strokes wound the same way stay filled, while an inner contour wound the other
    // way leaves a hole.
    gluTessProperty(tess_, GLU_TESS_WINDING_RULE, GLU_TESS_WINDING_NONZERO);
  }
  ~GlyphCompiler() { gluDeleteTess(tess_); }
  GlyphCompiler(const GlyphCompiler&) = delete;
  GlyphCompiler& operator=(const GlyphCompiler&) = delete;

  // Compiles the glyph of a character into the list; control characters draw nothing and
  // do not advance.
  void compile(GLuint list, char32_t code) {
    const QString character = QString::fromUcs4(&code, 1);
    const bool printable = code >= 32;
    QPainterPath path;
    if (printable) path.addText(0, 0, large_, character);
    // Qt's y axis points down, hence the negative factor: (128, -64) becomes (0.5, 0.25).
    const QList<QPolygonF> contours = path.toSubpathPolygons(QTransform::fromScale(1.0 / em, -1.0 / em));
    glNewList(list, GL_COMPILE);
    if (!contours.isEmpty()) {
      tessellateFace(tess_, contours, 0, 1);
      tessellateFace(tess_, contours, -extrusion_, -1);
      drawSides(contours, extrusion_);
    }
    // The advance stays in the matrix after the list is called, so successive lists line up as
    // text: 128 pixels move it by 0.5. A space has no contours but still advances.
    glTranslated(printable ? metrics_.horizontalAdvance(character) / em : 0.0, 0, 0);
    glEndList();
  }

 private:
  static constexpr int em = 256;
  static QFont atOutlineSize(QFont font) {
    font.setPixelSize(em);
    return font;
  }

  // Has to stay declared before metrics_, which is constructed from it.
  QFont large_;
  QFontMetricsF metrics_;
  double extrusion_;
  GLUtesselator* tess_;
};

}  // namespace

unsigned buildOutlineFontLists(const QFont& font, double extrusion) {
  // The names are consecutive, so the list of character c is base + c.
  const GLuint base = glGenLists(outlineFontListCount);
  if (base == 0) return 0;
  GlyphCompiler glyphs(font, extrusion);
  for (int c = 0; c < outlineFontListCount; ++c) glyphs.compile(base + static_cast<GLuint>(c), static_cast<char32_t>(c));
  return base;
}

void deleteOutlineFontLists(unsigned base) {
  if (base != 0) glDeleteLists(base, outlineFontListCount);
}

unsigned GLOutlineGlyphs::ListOf(char32_t character) const {
  const auto found = lists_.find(character);
  return found == lists_.end() ? 0 : found->second;
}

bool GLOutlineGlyphs::MakeMissing(const QFont& font, double extrusion) {
  if (missing_.empty()) return false;
  bool made = false;
  {
    GlyphCompiler glyphs(font, extrusion);
    for (const char32_t character : missing_) {
      const GLuint list = glGenLists(1);
      // Without a free name the character is skipped and still dropped from missing_ below. If no
      // list at all was made the result is false, which keeps the window from rebuilding its scene
      // in vain.
      if (list == 0) continue;
      glyphs.compile(list, character);
      lists_[character] = list;
      made = true;
    }
  }
  missing_.clear();
  return made;
}

void GLOutlineGlyphs::Release() {
  // The names were reserved one at a time and need not be consecutive, so they are deleted singly.
  for (const auto& [character, list] : lists_) glDeleteLists(list, 1);
  lists_.clear();
  missing_.clear();
}
