/*
 * Holds at most one display list name, with 0 for none, so that beginning anew first frees the old
 * list.
 */
#include "views3d/COGLList.h"

#include <GL/gl.h>

void COGLList::create() {
  destroy();
  id_ = glGenLists(1);
}

void COGLList::begin() {
  create();
  if (id_ != 0) glNewList(id_, GL_COMPILE);
}

void COGLList::end() {
  if (id_ != 0) glEndList();
}

void COGLList::call() const { glCallList(id_); }

void COGLList::destroy() {
  if (id_ != 0) glDeleteLists(id_, 1);
  id_ = 0;
}
