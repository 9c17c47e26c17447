#pragma once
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
