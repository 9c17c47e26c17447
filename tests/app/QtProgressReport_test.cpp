#include "app/QtProgressReport.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QProgressDialog>

#include "support/QtApplication.h"

namespace {

QProgressDialog* shownProgress() {
  for (QWidget* top : QApplication::topLevelWidgets())
    if (auto* progress = qobject_cast<QProgressDialog*>(top); progress && progress->isVisible()) return progress;
  return nullptr;
}

}  // namespace

TEST(QtProgressReport, ShowsOnlyLongWorkAndHearsCancel) {
  qtApplication();
  {
    // Work that ends before the delay never shows.
    QtProgressReport quick("Reading \"quick\"");
    EXPECT_TRUE(quick.Step("1 rows read"));
    EXPECT_EQ(shownProgress(), nullptr);
  }
  QtProgressReport report("Reading \"long\"", 0);
  EXPECT_TRUE(report.Step("4096 rows read"));
  QProgressDialog* progress = shownProgress();
  ASSERT_NE(progress, nullptr);
  EXPECT_EQ(progress->windowTitle(), "Reading \"long\"");
  EXPECT_EQ(progress->labelText(), "4096 rows read");
  EXPECT_EQ(progress->windowModality(), Qt::ApplicationModal);
  EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::BusyCursor);
  progress->cancel();
  EXPECT_FALSE(report.Step("8192 rows read"));
  EXPECT_TRUE(report.Cancelled());
  EXPECT_FALSE(report.Step("12288 rows read"));
}

TEST(QtProgressReport, TakesItsWindowAndCursorAlongWhenItEnds) {
  qtApplication();
  {
    QtProgressReport report("Reading", 0);
    report.Step("0 rows read");
    ASSERT_NE(shownProgress(), nullptr);
  }
  EXPECT_EQ(shownProgress(), nullptr);
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}
