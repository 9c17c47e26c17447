#pragma once

// The settings every 3D view shares; the options dialog edits them and each view takes
// them up at its next rebuild.
struct GLViewOptions {
  enum ViewMode { Solid = 0, Wireframe = 1, Points = 2 };

  int viewMode = Solid;
  bool showGrid = true;
  double magic1 = 3.0;             // tangent length = spacing / magic1
  int nX = 30;                     // cross curves along the width
  int nZ = 130;                    // samples along each cross curve
  double xFactor = 2.0;            // width of the surface (the value axis)
  double zFactor = 2.0;            // depth of the surface (the feature axis)
  double curvePrecision = 0.001;   // stop distance of the curve evaluation
  double profileTolerance = 0.05;  // how near the profile a wireframe vertex turns red
};

extern GLViewOptions g_glViewOptions;
