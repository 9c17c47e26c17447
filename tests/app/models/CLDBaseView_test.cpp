// The model forms in their windows of the main window.
#include "app/models/CLDBaseView.h"

#include <QApplication>

#include "ModelFixture.h"
#include "app/CChildFrame.h"
#include "app/dialogs/CRiseParams.h"
#include "app/models/CLD_RISEDoc.h"
#include "app/models/CLD_kNNDoc.h"

namespace {

CChildFrame& frameOf(CDocument& document) { return dynamic_cast<CChildFrame&>(*document.GetFrames().front()); }

}  // namespace

TEST_F(ModelWindowTest, AModelFormShrinksItsWindowToFitButTheRiseFormKeepsItsRoom) {
  CLD_kNNDoc* knn = CLD_kNNDoc::LearnFrom(*orchard);
  ASSERT_NE(knn, nullptr);
  ui.scriptDialogOf<CRiseParams>([](CRiseParams&) { return true; });
  CLD_RISEDoc* rise = CLD_RISEDoc::LearnFrom(*orchard);
  ASSERT_NE(rise, nullptr);
  QCoreApplication::processEvents();
  // Every new window is placed at the same size; the data grid's window keeps it.
  const QSize placed = frameOf(*orchard).size();
  const CChildFrame& form = frameOf(*knn);
  EXPECT_EQ(form.size(), placed.boundedTo(form.sizeHint()));
  EXPECT_LT(form.height(), placed.height());
  EXPECT_EQ(frameOf(*rise).size(), placed);
  EXPECT_TRUE(ui.messages().empty()) << ui.messageTexts().front();
}
