// The visualiser's window on the workbench: template 7 opens a knowledge base in its frame of
// three panes, and the mouse builds, classifies and draws a new instance.
#include "app/visualiser/C3WaySplitterFrame.h"

#include <QAction>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QMouseEvent>
#include <QScrollArea>
#include <QSplitter>
#include <QStatusBar>
#include <QTreeWidget>

#include "AppFixture.h"
#include "app/CMainFrame.h"
#include "app/ResourceIds.h"
#include "app/visualiser/CMyToolBar.h"
#include "docview/CRecentFileList.h"
#include "support/QtApplication.h"
#include "visualiser/dialogs/CNNSetupDlg.h"
#include "visualiser/dialogs/CSelectAttrDlg.h"
#include "visualiser/document/CMainDoc.h"
#include "visualiser/model/CPCModel.h"
#include "visualiser/views/CLeftPaneFormView.h"
#include "visualiser/views/CMyScrollView.h"

namespace {

// Opens the orchard example through the visualiser's template and keeps its document and frame.
// The helpers send mouse events straight to the drawing area and turn axis positions into its
// pixel coordinates.
class VisualiserFrameTest : public AppTest {
 protected:
  void SetUp() override {
    qtApplication();
    AppTest::SetUp();
    // The main window is handed over as a function that makes it, not as a finished object,
    // because its constructor argument is the application instance.
    start({[] { return std::make_unique<CMainFrame>(*CWinApp::instance()); }, headless().profiles});
    document = dynamic_cast<CMainDoc*>(app->GetVisualiserTemplate()->OpenDocumentFile(copyExample("orchard")));
    ASSERT_NE(document, nullptr);
    ASSERT_NE(document->GetModel(), nullptr);
    frame = dynamic_cast<C3WaySplitterFrame*>(document->GetFrames().front());
    ASSERT_NE(frame, nullptr);
    // Queued show, resize and layout events run now, so that positions asked for by the tests are
    // settled.
    QCoreApplication::processEvents();
  }
  void TearDown() override {
    AppTest::TearDown();
    QCoreApplication::processEvents();
    // processEvents does not carry out deleteLater() requests made outside an event loop. They are
    // sent explicitly, so that windows closed by the base TearDown are gone before the next test
    // starts.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }

  // The inner widget of the scroll area receives the events, so points are in drawing coordinates
  // and do not depend on the scroll position.
  QWidget* canvas() const { return static_cast<QScrollArea*>(frame->GetScrollView()->GetWidget())->widget(); }
  // sendEvent delivers at once, so the model can be checked as soon as click() returns. The
  // release event lists no pressed buttons, because the left one is already up by then.
  void click(QPoint at) const {
    QMouseEvent press(QEvent::MouseButtonPress, at, canvas()->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton, {});
    QCoreApplication::sendEvent(canvas(), &press);
    QMouseEvent release(QEvent::MouseButtonRelease, at, canvas()->mapToGlobal(at), Qt::LeftButton, {}, {});
    QCoreApplication::sendEvent(canvas(), &release);
  }
  void contextMenu(QPoint at) const {
    QContextMenuEvent event(QContextMenuEvent::Mouse, at, canvas()->mapToGlobal(at));
    QCoreApplication::sendEvent(canvas(), &event);
  }
  // True when a pixel within one of the point has the colour.
  static bool colourNear(const QImage& image, QPoint at, QColor colour) {
    // Checking a 3 x 3 block takes up the rounding of a midpoint on a slanted line.
    for (int dx = -1; dx <= 1; ++dx)
      for (int dy = -1; dy <= 1; ++dy)
        if (image.pixelColor(at + QPoint(dx, dy)) == colour) return true;
    return false;
  }
  // Image rows grow downwards, so a height above the baseline is subtracted: height 200 gives the
  // row baseline - 200. The visualizer is dereferenced, so this needs a document with a model.
  QPoint axisPoint(std::size_t position, int height) const {
    const CPCVisualizer& drawing = *frame->GetScrollView()->GetVisualizer();
    return {drawing.axisX(position), drawing.baseline() - height};
  }

  CMainDoc* document = nullptr;
  C3WaySplitterFrame* frame = nullptr;
};

QColor colourOf(CPCColour colour) { return QColor(colour.red, colour.green, colour.blue); }

}  // namespace

TEST_F(VisualiserFrameTest, AKnowledgeBaseOpensInThreePanes) {
  EXPECT_EQ(static_cast<CMainFrame&>(*app->GetMainWnd()).GetMenuResource(), 7u);
  EXPECT_TRUE(frame->GetToolBar()->isVisibleTo(frame));
  ASSERT_EQ(frame->GetSplitter()->count(), 2);
  EXPECT_EQ(frame->GetSplitter()->widget(0), frame->GetLeftPane()->GetWidget());
  EXPECT_EQ(frame->GetSplitter()->widget(1), frame->GetScrollView()->GetWidget());
  auto* list = qobject_cast<QTreeWidget*>(frame->GetLeftPane()->GetWidget());
  ASSERT_NE(list, nullptr);
  ASSERT_EQ(list->topLevelItemCount(), 4);  // every attribute but the class
  EXPECT_EQ(list->topLevelItem(3)->text(0), "colour");
  EXPECT_EQ(list->headerItem()->text(1), "Weight ");
  QComboBox* classes = frame->GetToolBar()->classCombo();
  // The first entry stands for all classes, so the three classes of the example take indexes 1 to
  // 3.
  ASSERT_EQ(classes->count(), 4);
  EXPECT_EQ(classes->itemText(0), "All Classes");
  EXPECT_EQ(classes->itemText(3), "overripe");
  // The timer handler is called directly, which refreshes the status text without waiting for a
  // real tick.
  frame->OnTimer();
  EXPECT_EQ(frame->GetStatusText(), "ready");
  EXPECT_TRUE(ui.messages().empty());
}

TEST_F(VisualiserFrameTest, TheViewDrawsEachInstanceInItsClassColour) {
  const CPCModel& model = *document->GetModel();
  // grab() renders the widget into a pixmap, so the check does not depend on what the screen
  // shows.
  const QImage picture = canvas()->grab().toImage();
  for (std::size_t j : {0u, 1u, 5u}) {
    const int first = model.getExampleValue(j, 0), second = model.getExampleValue(j, 1);
    // The line between the first two axes passes through the middle of its end points: with
    // heights 100 and 200 that is height 150, half-way between the axes.
    const QPoint middle = (axisPoint(0, first) + axisPoint(1, second)) / 2;
    EXPECT_TRUE(colourNear(picture, middle, colourOf(classColour(model.getInstanceClass(j))))) << "instance " << j;
  }
}

TEST_F(VisualiserFrameTest, ClicksInClassificationModeBuildAndClassifyANewInstance) {
  // The mode is switched through the toolbar's action here, which also covers its connection to
  // the frame. Other tests call SwitchMode directly.
  frame->GetToolBar()->modeAction(2)->trigger();
  ASSERT_EQ(frame->mode(), 2);
  CPCModel& model = *document->GetModel();
  // Half-way up the diameter and weight axes.
  click(axisPoint(0, 200));
  click(axisPoint(1, 200));
  EXPECT_FALSE(rtzIsUnknownValue(model.getInstanceValue(0)));
  EXPECT_FALSE(rtzIsUnknownValue(model.getInstanceValue(1)));
  // The third axis was not clicked, so its value stays unknown; an instance may be classified with
  // some values missing.
  EXPECT_TRUE(rtzIsUnknownValue(model.getInstanceValue(2)));
  auto* list = qobject_cast<QTreeWidget*>(frame->GetLeftPane()->GetWidget());
  ASSERT_EQ(list->topLevelItemCount(), 5);  // the class too
  EXPECT_EQ(list->topLevelItem(4)->text(1), "Unknown");

  // The menu choice is scripted before the event is sent, because the popup is answered while the
  // event is being handled.
  ui.choosePopupCommand(CMyScrollView::ClassifyInstance);
  contextMenu(axisPoint(2, 100));
  // The class found is stored as a double in the class attribute's slot of the new instance. It is
  // cast back to a label to look up its name and its colour.
  const double found = model.getInstanceValue(model.getClassAttribute());
  ASSERT_FALSE(rtzIsUnknownValue(found));
  EXPECT_EQ(list->topLevelItem(4)->text(1).toStdString(), model.getTrainingSet().getLabelName(static_cast<rtzLabel>(found)));
  // After classification the view draws just the neighbours that the model found, not the whole
  // training set.
  EXPECT_EQ(frame->GetScrollView()->GetVisualizer()->instancesToDraw(), model.getNeighbours());

  // The new instance's thick line runs in its class's colour between the two values.
  const QImage picture = canvas()->grab().toImage();
  // Both clicks were at height 200, so this stretch of the line is level and its middle lies at
  // height 200 too.
  const QPoint middle = (axisPoint(0, 200) + axisPoint(1, 200)) / 2;
  EXPECT_TRUE(colourNear(picture, middle, colourOf(classColour(static_cast<std::uint64_t>(found)))));
  // The streamed text is evaluated only when the expectation fails, so front() is not called on an
  // empty list.
  EXPECT_TRUE(ui.messages().empty()) << ui.messageTexts().front();
}

TEST_F(VisualiserFrameTest, ClassifyingWithoutAValueWarns) {
  frame->SwitchMode(2);
  ui.choosePopupCommand(CMyScrollView::ClassifyInstance);
  // No axis was clicked in this mode, so the new instance has no values and the command ends in a
  // warning.
  contextMenu(axisPoint(0, 100));
  ASSERT_EQ(ui.messageTexts(), std::vector<std::string>{"Choose values for the instance!"});
  EXPECT_EQ(ui.messages().front().caption, "2D-Velt Visualizator");
}

TEST_F(VisualiserFrameTest, PressingTheCurrentModeChangesNothing) {
  frame->SwitchMode(2);
  click(axisPoint(0, 200));
  // Mode 2 is already current, so this call must return without resetting the instance. The change
  // to mode 1 below is a real one and drops the value.
  frame->SwitchMode(2);
  EXPECT_TRUE(document->GetModel()->hasInstanceValues());
  frame->SwitchMode(1);
  EXPECT_FALSE(document->GetModel()->hasInstanceValues());
}

TEST_F(VisualiserFrameTest, PressingTheCurrentModesButtonLeavesItChecked) {
  for (int mode : {1, 2, 3}) {
    frame->GetToolBar()->modeAction(mode)->trigger();
    frame->GetToolBar()->modeAction(mode)->trigger();
    EXPECT_EQ(frame->mode(), mode);
    for (int other : {1, 2, 3}) EXPECT_EQ(frame->GetToolBar()->modeAction(other)->isChecked(), other == mode) << mode;
  }
}

TEST_F(VisualiserFrameTest, TheContextMenusOfModesTwoAndThreeOpenAllOverTheViewAndAModeSwitchClearsThePointText) {
  // A view larger than the picture.
  CMainFrame& main = static_cast<CMainFrame&>(*app->GetMainWnd());
  main.showNormal();
  main.resize(1600, 1200);
  frame->showMaximized();
  QCoreApplication::processEvents();
  QWidget* viewport = static_cast<QScrollArea*>(frame->GetScrollView()->GetWidget())->viewport();
  const CPCVisualizer& drawing = *frame->GetScrollView()->GetVisualizer();
  const QPoint beyond(viewport->width() - 4, viewport->height() - 4);
  ASSERT_GT(beyond.x(), drawing.canvasWidth());
  ASSERT_GT(beyond.y(), drawing.canvasHeight());
  for (const auto& [mode, menu] : {std::pair{2, "Classification"}, std::pair{3, "Rules"}}) {
    frame->SwitchMode(mode);
    QWidget* under = viewport->childAt(beyond);
    QWidget* target = under ? under : viewport;
    const QPoint at = target->mapFrom(viewport, beyond);
    ui.choosePopupCommand(0);
    QContextMenuEvent event(QContextMenuEvent::Mouse, at, target->mapToGlobal(at));
    QCoreApplication::sendEvent(target, &event);
    EXPECT_EQ(ui.popupsShown().size(), static_cast<std::size_t>(mode - 1)) << menu;
  }
  frame->setPointText("diameter = 7.7 2 instances");
  frame->SwitchMode(1);
  EXPECT_EQ(frame->GetPointText(), "");
}

TEST_F(VisualiserFrameTest, SwitchingToClassificationRestoresTheOwnOrderAndClearsTheRule) {
  CPCModel& model = *document->GetModel();
  // Both settings differ from the state expected after the switch: a sort by name, and a lower
  // bound of 7 on the first attribute.
  model.setSortMode(CPCModel::NameAscending);
  model.setRuleBound(0, 7.0);
  frame->SwitchMode(2);
  // The own order is that of the attribute indexes, here 0 to 4.
  EXPECT_EQ(model.getOrder(), (std::vector<std::size_t>{0, 1, 2, 3, 4}));
  EXPECT_FALSE(model.getCurrentRule().bound(0).hasLower());
}

TEST_F(VisualiserFrameTest, UseWeightsIsRefusedWhileWeightsAreCalculated) {
  CPCModel& model = *document->GetModel();
  // The delay keeps the calculation running while the next commands are tried. Without it the
  // weights might be ready before UseWeights is executed.
  model.setCalculationDelay(std::chrono::milliseconds(2000));
  app->ExecuteCommand(C3WaySplitterFrame::CalculateWeights);
  frame->OnTimer();
  // rfind with start position 0 tests for a prefix. The rest of the text is left open because it
  // can change while the calculation runs.
  EXPECT_EQ(frame->GetStatusText().rfind("calculating weights - ", 0), 0u);
  app->ExecuteCommand(C3WaySplitterFrame::UseWeights);
  EXPECT_FALSE(model.isUsingWeights());
  ASSERT_EQ(ui.messageTexts().size(), 1u);
  EXPECT_EQ(ui.messageTexts().front(),
            "Calculation of the weights is not complete or not started at all.\n      Please run calculation or wait...");
  // The slowed calculation is stopped here, before TearDown closes the document that owns the
  // model.
  model.stopWeightCalculation();
}

TEST_F(VisualiserFrameTest, TheKnnSetupOffersAtMostOneNeighbourFewerThanTheItems) {
  // The function stands in for the user: it runs inside ExecuteCommand, and returning true means
  // OK, so the frame takes over the values.
  ui.scriptDialogOf<CNNSetupDlg>([](CNNSetupDlg& dialog) {
    EXPECT_EQ(dialog.largestK, 29);  // 30 examples
    dialog.kText = "3";
    dialog.distanceMode = 1;
    return true;
  });
  app->ExecuteCommand(C3WaySplitterFrame::KnnSetup);
  EXPECT_EQ(frame->GetKnnSettings().k, 3u);
  EXPECT_EQ(frame->GetKnnSettings().distanceMode, 1);
}

TEST_F(VisualiserFrameTest, SelectAttributesHidesAnAxisInEveryView) {
  ui.scriptDialogOf<CSelectAttrDlg>([](CSelectAttrDlg& dialog) {
    EXPECT_EQ(dialog.names, (std::vector<std::string>{"diameter", "weight", "firmness", "colour"}));
    // There is no window to initialise the dialog, so the script does it before moving an
    // attribute. Index 1 is "weight" in the list of names above.
    dialog.OnInitDialog();
    dialog.OnRemoveAttributes({1});
    return true;
  });
  app->ExecuteCommand(CMainDoc::selectAttributesCommand);
  // The attributes keep their original indexes, so hiding index 1 leaves a gap. Index 4 is the
  // class, which the left pane leaves out: four shown attributes give three rows.
  EXPECT_EQ(document->GetModel()->getShownAttributes(), (std::vector<std::size_t>{0, 2, 3, 4}));
  EXPECT_EQ(frame->GetLeftPane()->GetRows().size(), 3u);
}

TEST_F(VisualiserFrameTest, ClosingTheDocumentTakesTheModelAway) {
  // Closing the only frame closes the document as well. The fixture's document and frame pointers
  // must not be used after this, so the test asks the template instead.
  frame->Close();
  QCoreApplication::processEvents();
  EXPECT_TRUE(app->GetVisualiserTemplate()->GetDocuments().empty());
}

TEST_F(VisualiserFrameTest, FileNewMakesAnEmptyVisualiserWhoseModelCommandsAreDisabled) {
  auto* empty = dynamic_cast<CMainDoc*>(app->GetVisualiserTemplate()->OpenDocumentFile(""));
  ASSERT_NE(empty, nullptr);
  EXPECT_EQ(empty->GetModel(), nullptr);
  auto* other = dynamic_cast<C3WaySplitterFrame*>(empty->GetFrames().front());
  ASSERT_NE(other, nullptr);
  QCoreApplication::processEvents();
  EXPECT_EQ(other->GetScrollView()->GetVisualizer(), nullptr);
  EXPECT_TRUE(other->GetLeftPane()->GetRows().empty());
  // The enumerators are converted to unsigned so that the braced list has a single element type.
  for (unsigned id : {unsigned{C3WaySplitterFrame::UseWeights}, unsigned{C3WaySplitterFrame::CalculateWeights},
                      unsigned{C3WaySplitterFrame::KnnSetup}, CMainDoc::selectAttributesCommand})
    EXPECT_FALSE(commandEnabled(id)) << id;
  // Switching the mode and the timer tick have to cope with a frame that has neither model nor
  // visualizer.
  other->SwitchMode(2);
  other->OnTimer();
  EXPECT_EQ(other->GetStatusText(), "ready");
  EXPECT_TRUE(ui.messages().empty());
}

TEST_F(VisualiserFrameTest, Create2DDataViewOpensTheDatasetInTheVisualiser) {
  CDSDocument* data = open(copyExample("garden"));
  ASSERT_NE(data, nullptr);
  // The command takes the active dataset document, which is the garden example opened just above.
  app->ExecuteCommand(cmd::Create2DDataView);
  const std::vector<CDocument*> documents = app->GetVisualiserTemplate()->GetDocuments();
  // The orchard document of the fixture is still open, so the new one is the second and stands
  // last.
  ASSERT_EQ(documents.size(), 2u);
  auto* shown = dynamic_cast<CMainDoc*>(documents.back());
  ASSERT_NE(shown->GetModel(), nullptr);
  EXPECT_EQ(shown->GetModel()->getInstanceCount(), 30u);
  EXPECT_EQ(shown->GetTitle(), "Visualisation of garden.name");
  auto* shownFrame = dynamic_cast<C3WaySplitterFrame*>(shown->GetFrames().front());
  ASSERT_NE(shownFrame, nullptr);
  EXPECT_TRUE(shownFrame->isMaximized());
  EXPECT_EQ(shownFrame->GetToolBar()->classCombo()->count(), 4);
  EXPECT_TRUE(ui.messages().empty()) << ui.messageTexts().front();
}

TEST_F(VisualiserFrameTest, ThePairsWrittenForTheVisualiserStayOutOfTheRecentFiles) {
  CDSDocument* data = open(copyExample("garden"));
  ASSERT_NE(data, nullptr);
  for (int i = 0; i < 2; ++i) {
    data->GetFrames()[0]->ActivateFrame();
    app->ExecuteCommand(cmd::Create2DDataView);
  }
  ASSERT_EQ(app->GetVisualiserTemplate()->GetDocuments().size(), 3u);
  EXPECT_EQ(app->GetRecentFileList()->files(), (std::vector<std::string>{path("garden.name"), path("orchard.name")}));
  EXPECT_EQ(profileValue("Recent File List", "File3"), "<none>");
}
