/*
 * Compiles one display list per character code so that text can be drawn by calling lists with its
 * bytes. For each code, Qt supplies the outline as polygons, tessellateFace fills them through a
 * GLU tessellator for the front and the back, and drawSides closes the gap between the two. The
 * tess callbacks issue the resulting primitives straight into the list being compiled, so a
 * current context is needed throughout.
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
// GLU asks for a new vertex where contours cross or coincide, and later hands the pointer stored
// in out to tessVertex, which reads three doubles from it.
void GLAPIENTRY tessCombine(GLdouble coords[3], void* [4], GLfloat[4], void** out, void* made) {
  auto& vertices = *static_cast<std::deque<Vertex>*>(made);
  vertices.push_back({coords[0], coords[1], coords[2]});
  *out = vertices.back().data();
}

using TessCallback = void(GLAPIENTRY*)();

// One face of the glyph at depth z, facing along nz.
void tessellateFace(GLUtesselator* tess, const QList<QPolygonF>& contours, double z, double nz) {
  // GLU keeps pointers to these coordinates until gluTessEndPolygon, while tessCombine appends to
  // the same container. A deque leaves its elements in place when it grows at the end; a vector
  // could move them and leave those pointers dangling.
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
    // Runs one past the last point, and the modulo brings it back to the first, which closes the
    // strip: 3 points give 4 pairs of vertices.
    for (qsizetype i = 0; i <= contour.size(); ++i) {
      const QPointF& p = contour[i % contour.size()];
      const QPointF& q = contour[(i + 1) % contour.size()];
      // The edge direction turned by a right angle: an edge from (0, 0) to (1, 0) gets (0, -1, 0).
      glNormal3d(q.y() - p.y(), p.x() - q.x(), 0);
      glVertex3d(p.x(), p.y(), 0);
      glVertex3d(p.x(), p.y(), -depth);
    }
    glEnd();
  }
}

}  // namespace

unsigned buildOutlineFontLists(const QFont& font, double extrusion) {
  const GLuint base = glGenLists(outlineFontListCount);
  if (base == 0) return 0;
  // Outlines are taken at a large size for their detail, then scaled to the unit em
  // square with y up.
  QFont large(font);
  large.setPixelSize(256);
  const double em = 256.0;
  const QFontMetricsF metrics(large);
  const QTransform toUnits = QTransform::fromScale(1.0 / em, -1.0 / em);
  GLUtesselator* tess = gluNewTess();
  gluTessCallback(tess, GLU_TESS_BEGIN, reinterpret_cast<TessCallback>(tessBegin));
  gluTessCallback(tess, GLU_TESS_VERTEX, reinterpret_cast<TessCallback>(tessVertex));
  gluTessCallback(tess, GLU_TESS_END, reinterpret_cast<TessCallback>(tessEnd));
  // The _DATA form passes on the pointer given to gluTessBeginPolygon, which is how tessCombine
  // reaches the vertices of the current face.
  gluTessCallback(tess, GLU_TESS_COMBINE_DATA, reinterpret_cast<TessCallback>(tessCombine));
  // Overlapping contours of the same direction stay filled, while an inner contour of the opposite
  // direction cuts a hole.
  gluTessProperty(tess, GLU_TESS_WINDING_RULE, GLU_TESS_WINDING_NONZERO);
  for (int c = 0; c < outlineFontListCount; ++c) {
    const QString character(QChar(static_cast<char16_t>(c)));
    QPainterPath path;
    // Control characters get no outline and no advance, but still a list, so that list base + c
    // belongs to code c throughout.
    if (c >= 32) path.addText(0, 0, large, character);
    const QList<QPolygonF> contours = path.toSubpathPolygons(toUnits);
    glNewList(base + static_cast<GLuint>(c), GL_COMPILE);
    if (!contours.isEmpty()) {
      tessellateFace(tess, contours, 0, 1);
      tessellateFace(tess, contours, -extrusion, -1);
      drawSides(contours, extrusion);
    }
    // Recorded in the list, so it takes effect at each call and the next letter starts where this
    // one ends: an advance of 128 pixels moves by 0.5.
    glTranslated(c >= 32 ? metrics.horizontalAdvance(character) / em : 0.0, 0, 0);
    glEndList();
  }
  gluDeleteTess(tess);
  return base;
}

void deleteOutlineFontLists(unsigned base) {
  if (base != 0) glDeleteLists(base, outlineFontListCount);
}
