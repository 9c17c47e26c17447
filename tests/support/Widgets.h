#pragma once
#include <QApplication>
#include <QPushButton>
#include <QString>

// The first top-level window of this kind, or null.
template <class Window>
Window* topLevelOf() {
  for (QWidget* top : QApplication::topLevelWidgets())
    if (auto* window = dynamic_cast<Window*>(top)) return window;
  return nullptr;
}

// The push button of the window with this text (the which-th of several), or null.
inline QPushButton* buttonOf(QWidget& window, const QString& text, int which = 0) {
  for (QPushButton* b : window.findChildren<QPushButton*>())
    if (b->text() == text && which-- == 0) return b;
  return nullptr;
}
