#pragma once
#include <algorithm>
#include <locale>
#include <sstream>

#include "AppFixture.h"
#include "app/CPrepDialogMemory.h"
#include "app/ResourceIds.h"
#include "dataset/vekFileDSIO.h"
#include "docview/CView.h"

// Records the hints that reach a document.
class HintRecorder : public CView {
 public:
  void OnUpdate(CView*, long hint, CObject*) override { hints.push_back(hint); }
  std::vector<long> hints;
};

// The schema and the examples of a dataset as the text pair writes them.
inline std::string textOf(const vekDataSet& data) {
  std::ostringstream out;
  out.imbue(std::locale::classic());
  const vekFileDSIO writer(const_cast<vekDataSet&>(data), "");
  writer.writeNames(out);
  writer.writeData(out);
  return out.str();
}

// A copy with sample bodies of its own.
inline std::unique_ptr<vekDataSet> privateCopy(const vekDataSet& data) {
  std::unique_ptr<vekDataSet> copy(data.clone());
  copy->makeItemsUnique();
  return copy;
}

// The workbench with the example dataset open and its hints recorded; the remembered
// dialog values start afresh.
class PrepTest : public AppTest {
 protected:
  void SetUp() override {
    AppTest::SetUp();
    CPrepDialogMemory::reset();
    start();
    document = open(copyExample("orchard"));
    ASSERT_NE(document, nullptr);
    document->AddView(&recorder);
  }
  void TearDown() override {
    if (std::find(document->GetViews().begin(), document->GetViews().end(), &recorder) != document->GetViews().end())
      document->RemoveView(&recorder);
    AppTest::TearDown();
  }
  vekDataSet& data() const { return *document->GetDataSet(); }
  // Runs a command of the document as the menu does.
  void run(unsigned id, CDSDocument* target = nullptr) {
    CDSDocument* on = target ? target : document;
    runCommandGuarded([&] { on->OnCmdMsg(id, nullptr); });
  }
  bool enabled(unsigned id) const {
    CCmdUI state(id);
    document->OnCmdMsg(id, &state);
    return state.IsEnabled();
  }
  // The open dataset document with this title, or null.
  CDSDocument* titled(const std::string& title) const {
    for (CDSDocument* d : app->GetDataSetDocumentsWithData())
      if (d->GetTitle() == title) return d;
    return nullptr;
  }
  std::size_t documentCount() const { return app->GetDataSetDocumentsWithData().size(); }
  // The example pair with other code orders, opened as a second document.
  CDSDocument* openReordered(const std::string& base) {
    std::string names = readBytes(examplePair(".name"));
    const auto swap = [&names](const std::string& from, const std::string& to) {
      names.replace(names.find(from), from.size(), to);
    };
    swap("green\nred\nyellow\n", "yellow\ngreen\nred\n");
    swap("unripe\nripe\noverripe\n", "overripe\nunripe\nripe\n");
    writeBytes(path(base + ".name"), names);
    writeBytes(path(base + ".data"), readBytes(examplePair(".data")));
    return open(path(base + ".name"));
  }

  CDSDocument* document = nullptr;
  HintRecorder recorder;
};
