/*
 * Builds a complete application for the docview tests without real windows, files or stored
 * settings. The application sets up three templates whose documents accept or refuse a path by its
 * text and whose views record the hints they get. The test fixture pairs it with scripted services
 * that answer dialogs and messages.
 */
#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "docview/CDocument.h"
#include "docview/CMultiDocTemplate.h"
#include "docview/CView.h"
#include "docview/CWinApp.h"
#include "docview/HeadlessFrames.h"
#include "docview/ProfileStore.h"
#include "docview/ScriptedUIServices.h"

// A document that opens any path not containing "bad" and saves unless told to fail.
class NoteDocument : public CDocument {
 public:
  // Nothing is read from disk. The path is noted before the check, so a refused path is recorded
  // too.
  bool OnOpenDocument(const std::string& path) override {
    opened = path;
    return path.find("bad") == std::string::npos;
  }
  // Notes the attempt even when failSaves makes it fail.
  bool OnSaveDocument(const std::string& path) override {
    saved.push_back(path);
    return !failSaves;
  }
  std::string opened;
  std::vector<std::string> saved;
  bool failSaves = false;
};

// Adds nothing, but gives the third template a document class of its own.
class OtherDocument : public NoteDocument {};

// A view that records the hints it was given.
class RecordingView : public CView {
 public:
  void OnUpdate(CView* sender, long hint, CObject* object) override { hints.push_back(hint); }
  std::vector<long> hints;
};

// Strings 1 to 3 describe the templates with the same ids, in fields split by \n. In string 1,
// "Note" gives titles such as Note1, "Note File" is the entry for a new file, and the next two are
// the filter text and the extension.
inline const char* fixtureResources = R"rc(
STRINGTABLE
BEGIN
  1 "\nNote\nNote File\nNotes (*.note)\n.note\nNote.Document\nNote Document"
  2 "\nPlain\nPlain File\nPlain texts (*.txt)\n.txt\nPlain.Document\nPlain Document"
  3 "\nOther\nOther File\nOthers (*.oth)\n.oth\nOther.Document\nOther Document"
  61440 "Open"
  61441 "Save As"
  61442 "All Files (*.*)"
END
)rc";

// An application with three headless templates: notes (.note), plain notes (.txt, the
// same document class) and others (.oth).
class TestApp : public CWinApp {
 public:
  TestApp()
      : CWinApp("Test",
                Platform{[] { return std::make_unique<HeadlessMainFrame>(); },
                         [](const std::string&, const std::string&) { return std::make_unique<MemoryProfileStore>(); }},
                CResourceSet::parse(fixtureResources)) {
    SetRegistryKey("Tests");
    LoadStdProfileSettings(4);
    // The order matters: the first template added is the fallback for unknown extensions and the
    // preselected filter.
    notes = AddDocTemplate(std::make_unique<CMultiDocTemplate>(1, DocumentClass::of<NoteDocument>(),
                                                               ViewClass::of<RecordingView>()));
    plain = AddDocTemplate(std::make_unique<CMultiDocTemplate>(2, DocumentClass::of<NoteDocument>(),
                                                               ViewClass::of<RecordingView>()));
    others = AddDocTemplate(std::make_unique<CMultiDocTemplate>(3, DocumentClass::of<OtherDocument>(),
                                                                ViewClass::of<RecordingView>()));
    auto frame = CreateMainFrame();
    frame->LoadFrame(128);
    SetMainWnd(std::move(frame));
  }
  // The cast relies on the constructor's frame factory, which makes a HeadlessMainFrame.
  HeadlessMainFrame& main() const { return static_cast<HeadlessMainFrame&>(*GetMainWnd()); }
  CMultiDocTemplate* notes;
  CMultiDocTemplate* plain;
  CMultiDocTemplate* others;
};

class DocviewTest : public ::testing::Test {
 protected:
  // Declared before app, so the services exist while the application is built and are destroyed
  // after it.
  ScriptedUIServices ui;
  TestApp app;
  NoteDocument* openNote(const std::string& path) {
    // Gives null when the open fails. OtherDocument derives from NoteDocument, so .oth paths work
    // here as well.
    return dynamic_cast<NoteDocument*>(app.OpenDocumentFile(path));
  }
};
