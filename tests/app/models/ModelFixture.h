#pragma once
#include <cmath>

#include <QCoreApplication>

#include "../AppFixture.h"
#include "app/CDSDocument.h"
#include "app/CMainFrame.h"
#include "library/support/vekTestData.h"
#include "runtime/CrtRandom.h"
#include "support/QtApplication.h"

// A generated dataset of count examples: two continuous features, a nominal one and a
// class of three values that the features predict, with a little noise; the same for a
// seed every time.
inline std::unique_ptr<vekDataSet> generatedDataSet(int count, unsigned seed = 7) {
  crt::srand(seed);
  const auto draw = [] { return crt::rand() / 32767.0; };
  std::vector<std::vector<double>> rows;
  for (int i = 0; i < count; ++i) {
    const int label = i % 3;
    const double noisy = draw() < 0.1 ? (label + 1) % 3 : label;
    rows.push_back({label * 2.0 + draw() * 1.5, std::sin(label) * 3 + draw(), double(crt::rand() % 2 + (label == 2)),
                    noisy});
  }
  return vekTest::makeDataSet({vekTest::continuous("width"), vekTest::continuous("height"),
                               vekTest::nominal("shade", {"pale", "mid", "dark"}),
                               vekTest::nominal("kind", {"a", "b", "c"})},
                              rows, 3);
}

// A started workbench with a dataset document over a generated dataset.
class ModelTest : public AppTest {
 protected:
  CDSDocument* dataSetDocument(std::unique_ptr<vekDataSet> data, const std::string& title = "source") {
    CDSDocument* document = CDSDocument::CreateDataSetDocument(title, data);
    EXPECT_NE(document, nullptr);
    return document;
  }
};

// The workbench in its main window, with the orchard sample open.
class ModelWindowTest : public AppTest {
 protected:
  void SetUp() override {
    qtApplication();
    AppTest::SetUp();
    start({[] { return std::make_unique<CMainFrame>(*CWinApp::instance()); }, headless().profiles});
    orchard = open(copyExample("orchard"));
    ASSERT_NE(orchard, nullptr);
  }
  void TearDown() override {
    AppTest::TearDown();
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
  CDSDocument* orchard = nullptr;
};
