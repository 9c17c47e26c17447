#pragma once
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QTimer>
#include <functional>

// Works the modal dialog that is about to open, from inside its own event loop.
inline void whenShown(const std::function<void(QDialog&)>& work) {
  QTimer::singleShot(0, [work] {
    for (QWidget* top : QApplication::topLevelWidgets())
      if (auto* dialog = qobject_cast<QDialog*>(top); dialog && dialog->isVisible()) return work(*dialog);
  });
}

// Works the modal dialog a test opens next as a user would: the test fails when none opens,
// and a dialog the work leaves open is cancelled.
inline void workModalDialog(const std::function<void(QDialog&)>& work) {
  QTimer::singleShot(0, [work] {
    auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    ASSERT_NE(dialog, nullptr);
    work(*dialog);
    if (dialog->isVisible()) dialog->reject();
  });
}
