/*
 * Lets scene code run without OpenGL by recording what it draws. The sink keeps a current colour,
 * normal, texture coordinate and texture flag, as immediate mode drawing does, and copies them
 * into each vertex. A target hands out such a sink and counts requests, while the test base resets
 * the global view options around each test.
 */
#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "library/support/vekTestData.h"
#include "views3d/CDataSetViewDocument.h"
#include "views3d/GLViewOptions.h"
#include "views3d/Point3D.h"
#include "views3d/SceneSink.h"
#include "views3d/SceneTarget.h"

// Every call of a scene, with each vertex taken together with the state it was drawn in.
class RecordingSceneSink : public SceneSink {
 public:
  struct Vertex {
    Primitive primitive;
    Point3D position;
    Point3D colour;
    Point3D normal;
    double s = 0.0, t = 0.0;
    bool textured = false;
  };

  // The numbers become text with six decimals, so tests compare strings such as "translate
  // -1.000000 -0.500000 -1.000000".
  void translate(double x, double y, double z) override { calls.push_back("translate " + triple(x, y, z)); }
  void rotate(double degrees, double x, double y, double z) override { calls.push_back("rotate"); }
  void scale(double x, double y, double z) override { calls.push_back("scale " + triple(x, y, z)); }
  void pushMatrix() override { calls.push_back("push"); }
  void popMatrix() override { calls.push_back("pop"); }
  // Colour, normal, texture coordinate and vertex calls are left out of the call list; their
  // effect is seen in the vertices. The colour holds until the next change, across begin and end.
  void colour(double red, double green, double blue) override { colour_ = {red, green, blue}; }
  void text(const std::string& text) override {
    calls.push_back("text " + text);
    texts.push_back(text);
    // Text takes the colour current at the call, so entry i here belongs to entry i of the texts.
    textColours.push_back(colour_);
  }
  void beginTexture(const RGBAImage&) override {
    calls.push_back("texture");
    textured_ = true;
  }
  void endTexture() override {
    calls.push_back("end texture");
    textured_ = false;
  }
  void begin(Primitive primitive) override {
    calls.push_back("begin");
    primitive_ = primitive;
  }
  void end() override { calls.push_back("end"); }
  void normal(double x, double y, double z) override { normal_ = {x, y, z}; }
  void texCoord(double s, double t) override { s_ = s, t_ = t; }
  void vertex(double x, double y, double z) override {
    // State is copied now, so a later colour or normal change leaves earlier vertices as they
    // were.
    vertices.push_back({primitive_, {x, y, z}, colour_, normal_, s_, t_, textured_});
  }

  // Drawing order is kept, so in a list of lines entries 2k and 2k + 1 are the two ends of line k.
  std::vector<Vertex> of(Primitive primitive, bool textured) const {
    std::vector<Vertex> picked;
    for (const Vertex& v : vertices)
      if (v.primitive == primitive && v.textured == textured) picked.push_back(v);
    return picked;
  }

  std::vector<std::string> calls;
  std::vector<std::string> texts;
  std::vector<Point3D> textColours;
  std::vector<Vertex> vertices;

 private:
  static std::string triple(double x, double y, double z) {
    return std::to_string(x) + " " + std::to_string(y) + " " + std::to_string(z);
  }
  Primitive primitive_ = Primitive::Points;
  Point3D colour_, normal_;
  double s_ = 0.0, t_ = 0.0;
  bool textured_ = false;
};

// Stands for a view's window: keeps the last scene and counts what the view asked of it.
class RecordingTarget : public SceneTarget {
 public:
  SceneSink* beginScene() override {
    // Each scene starts from an empty recording with default state. The returned pointer is to the
    // member, so it stays valid as long as the target, but the former scene's contents are gone.
    scene = RecordingSceneSink();
    return &scene;
  }
  // Counted at the end, so a scene that was begun but not ended is not a build.
  void endScene() override { ++builds; }
  void redraw() override { ++redraws; }
  void takeFocus() override { ++focusTaken; }

  RecordingSceneSink scene;
  int builds = 0;
  int redraws = 0;
  int focusTaken = 0;
};

// Each test starts from the default view settings and leaves them so.
class Views3dTest : public ::testing::Test {
 protected:
  // A derived fixture must call this before changing options, or its changes are overwritten.
  void SetUp() override { g_glViewOptions = GLViewOptions(); }
  void TearDown() override { g_glViewOptions = GLViewOptions(); }
};

// Two continuous features x (0 .. 9) and y (constant 5), and the nominal class c with
// codes "a", "b": examples 0 .. 4 are "a", 5 .. 9 "b".
inline std::unique_ptr<vekDataSet> makeRampDataSet(bool withClass = true) {
  std::vector<std::vector<double>> rows;
  for (int i = 0; i < 10; ++i) rows.push_back({double(i), 5.0, i < 5 ? 0.0 : 1.0});
  // Feature c is present either way; withClass only decides whether index 2 is the class or -1
  // says there is none. Row 7 is 7, 5, 1, which makes it class "b".
  return vekTest::makeDataSet({vekTest::continuous("x"), vekTest::continuous("y"), vekTest::nominal("c", {"a", "b"})},
                              rows, withClass ? 2 : -1);
}
