#pragma once

// One OpenGL display list of the current context; 0 when none is held.
class COGLList {
 public:
  COGLList() = default;
  COGLList(const COGLList&) = delete;
  COGLList& operator=(const COGLList&) = delete;
  virtual ~COGLList() { destroy(); }

  // Deletes the held list and reserves a new name.
  void create();
  // A fresh list, compiled until end().
  void begin();
  void end();
  void call() const;
  unsigned getId() const { return id_; }
  void destroy();

 private:
  unsigned id_ = 0;
};
