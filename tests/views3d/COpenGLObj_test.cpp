/*
 * Checks the parts of the OpenGL wrapper that need no context: the aspect ratio, an empty display
 * list and the requested surface format.
 */
#include "views3d/COpenGLObj.h"

#include <gtest/gtest.h>

#include <QSurfaceFormat>

#include "views3d/COGLList.h"

TEST(COpenGLObjTest, TheAspectIsWidthOverHeightAndOneWithoutAHeight) {
  EXPECT_FLOAT_EQ(COpenGLObj::aspectRatio(600, 300), 2.0f);
  // A height of zero must not be divided by.
  EXPECT_FLOAT_EQ(COpenGLObj::aspectRatio(600, 0), 1.0f);
  EXPECT_FLOAT_EQ(COpenGLObj::aspectRatio(0, 0), 1.0f);
}

TEST(COGLListTest, WithoutANameEndingAndDestroyingDoNothing) {
  COGLList list;
  list.end();
  // A second destroy must do no harm either.
  list.destroy();
  list.destroy();
  EXPECT_EQ(list.getId(), 0u);
}

TEST(COpenGLObjTest, TheFormatAsksForTheCompatibilityProfileWithDepth) {
  const QSurfaceFormat format = COpenGLObj::surfaceFormat();
  EXPECT_EQ(format.profile(), QSurfaceFormat::CompatibilityProfile);
  EXPECT_EQ(format.swapBehavior(), QSurfaceFormat::DoubleBuffer);
  // A deeper buffer is welcome, so 24 is a minimum.
  EXPECT_GE(format.depthBufferSize(), 24);
}
