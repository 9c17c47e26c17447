/*
 * Checks that CutTextTipDelegate::IsCut compares a text with its cell's present width: the long
 * text is cut at 30 pixels and whole at 300, the single letter whole throughout.
 */
#include "gridkit/CutTextTipDelegate.h"

#include <gtest/gtest.h>

#include <QTableWidget>

#include "support/QtApplication.h"

TEST(CutTextTipDelegateTest, ATextIsCutWhenItsCellIsNarrowerThanTheText) {
  qtApplication();
  QTableWidget list(1, 2);
  auto* delegate = new CutTextTipDelegate(&list);
  list.setItemDelegate(delegate);
  list.setItem(0, 0, new QTableWidgetItem("handicapped-infants"));
  list.setItem(0, 1, new QTableWidgetItem("y"));
  list.setColumnWidth(0, 30);
  list.resize(400, 200);
  list.show();
  const auto cut = [&](int column) {
    QStyleOptionViewItem option;
    option.initFrom(list.viewport());
    // Asked anew on each call, so the last check sees the widened column.
    option.rect = list.visualItemRect(list.item(0, column));
    return delegate->IsCut(option, list.model()->index(0, column));
  };
  EXPECT_TRUE(cut(0));
  EXPECT_FALSE(cut(1));
  list.setColumnWidth(0, 300);
  EXPECT_FALSE(cut(0));
}
