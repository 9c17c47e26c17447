/*
 * Gives the application tests a workbench that runs without windows, in a scratch folder that also
 * holds its settings. SetUp prepares the folder and the settings path, but a test calls start()
 * itself, so it can first place files or profile values. The helpers that go through the
 * application need start() to have run. The free functions read and write whole files and fetch a
 * grid cell's text.
 */
#pragma once
#include <gtest/gtest.h>

#include <QSettings>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/CDSDocument.h"
#include "app/CKorvanApp.h"
#include "dataset/vekDataSet.h"
#include "docview/CDocManager.h"
#include "docview/CFrameWnd.h"
#include "docview/CMultiDocTemplate.h"
#include "docview/HeadlessFrames.h"
#include "docview/ScriptedUIServices.h"
#include "evaluate/vekDefaultSeeds.h"
#include "gridkit/CGridCore.h"
#include "profile/SettingsProfile.h"

namespace fs = std::filesystem;

inline std::string readBytes(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

inline void writeBytes(const fs::path& file, const std::string& bytes) {
  std::ofstream(file, std::ios::binary) << bytes;
}

// The example pair that ships with the workbench.
inline fs::path examplePair(const char* extension) {
  return fs::path(TESRA_TEST_SOURCE_DIR) / "examples" / (std::string("orchard") + extension);
}

// A started workbench on headless frames, with its profile in a temporary folder and the
// user scripted.
class AppTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    // A parameterised test's name holds a "/", which would leave the folder above behind.
    std::string name = test->name();
    std::replace(name.begin(), name.end(), '/', '_');
    folder = fs::temp_directory_path() / ("tesra-app-" + std::to_string(::getpid()) + "-" + name);
    // Clears what an aborted run with the same process id and test name may have left.
    fs::remove_all(folder);
    fs::create_directories(folder / "profile");
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, QString::fromStdString((folder / "profile").string()));
    regenerateSeeds(0);
  }
  void TearDown() override {
    // The application goes before its folder, so it does not outlive the files it works on.
    app.reset();
    regenerateSeeds(0);
    fs::remove_all(folder);
  }

  static CWinApp::Platform headless() {
    return {[] { return std::make_unique<HeadlessMainFrame>(); },
            [](const std::string& company, const std::string& application) {
              return std::make_unique<SettingsProfile>(company, application);
            }};
  }
  void start(CWinApp::Platform platform = headless()) {
    app = std::make_unique<CKorvanApp>(std::move(platform));
    // A failed ASSERT leaves start() but not the calling test.
    ASSERT_TRUE(app->InitInstance());
  }
  // Exit as the program does, then drop the application.
  void exit() {
    app->ExitInstance();
    app.reset();
  }
  std::string profileValue(const char* section, const char* entry) const {
    return SettingsProfile("Tesra", "Tesra").read(section, entry).value_or("<none>");
  }
  void setProfileValue(const char* section, const char* entry, const std::string& value) const {
    SettingsProfile profile("Tesra", "Tesra");
    profile.write(section, entry, value);
    // Flushed here so that the value can be read through another profile object, such as the one
    // profileValue() makes.
    profile.flush();
  }

  // The cast is unchecked: it holds for a platform whose main frame is a HeadlessMainFrame, as
  // headless() supplies.
  HeadlessMainFrame& main() const { return static_cast<HeadlessMainFrame&>(*app->GetMainWnd()); }
  std::string path(const std::string& name) const { return (folder / name).string(); }
  // The example pair copied into the test folder under another base name.
  std::string copyExample(const std::string& base) const {
    // The base may name a subfolder, as in "sub/pair". The copies below throw if the target
    // exists, so a base serves once per test.
    fs::create_directories(fs::path(path(base)).parent_path());
    fs::copy_file(examplePair(".name"), path(base + ".name"));
    fs::copy_file(examplePair(".data"), path(base + ".data"));
    return path(base + ".name");
  }
  // Null when the opened document is of another type or none was opened.
  CDSDocument* open(const std::string& file) { return dynamic_cast<CDSDocument*>(app->OpenDocumentFile(file)); }
  std::string commandText(unsigned id) const {
    CCmdUI state(id);
    app->UpdateCommandUI(state);
    return state.GetText().value_or("");
  }
  bool commandEnabled(unsigned id) const {
    CCmdUI state(id);
    app->UpdateCommandUI(state);
    return state.IsEnabled();
  }

  fs::path folder;
  ScriptedUIServices ui;
  std::unique_ptr<CKorvanApp> app;
};

inline std::string cellTextOf(CGridCore& grid, long r, long c) {
  CGridStyle style;
  // Row 0 holds the column headings, so example i stands in row i + 1.
  grid.GetStyleRowCol(r, c, style);
  return style.value;
}
