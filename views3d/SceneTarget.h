#pragma once

class SceneSink;

// Where a view compiles its scene and asks to be shown again: its window's display list,
// or a recorder in tests.
class SceneTarget {
 public:
  virtual ~SceneTarget() = default;
  // The sink for a fresh scene, or null while there is nowhere to draw (no context yet).
  virtual SceneSink* beginScene() = 0;
  virtual void endScene() = 0;
  virtual void redraw() = 0;
  virtual void takeFocus() = 0;
};
