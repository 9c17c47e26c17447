#pragma once

// Where the scene stands before the camera: turned about X, then Y, then Z (degrees),
// and moved by the position.
struct GLPose {
  float rotationX = 0.0f;
  float rotationY = 145.0f;
  float rotationZ = 0.0f;
  float x = 0.0f;
  float y = 0.0f;
  float z = 0.0f;
};
