/*
 * Passes what the user does on the toolbar to two callbacks: a mode click as a command number, a
 * class choice as a combo index. The toolbar itself acts on neither. The current mode comes back
 * through showMode, which only moves the check mark. Modes count from 1, the arrays behind them
 * from 0.
 */
#include "app/visualiser/CMyToolBar.h"

#include <QAction>
#include <QActionGroup>
#include <QComboBox>
#include <QLabel>
#include <QPainter>
#include <QPixmap>

namespace {

// The mode buttons' images: the axes of the global view, a new instance's line across
// them, and a rule's band.
QIcon modeIcon(int mode) {
  QPixmap image(16, 15);
  image.fill(Qt::transparent);
  QPainter painter(&image);
  painter.setPen(QPen(Qt::black, 1));
  // The shapes below take their corners from these x positions, so they meet the axes.
  for (int x : {2, 8, 14}) painter.drawLine(x, 1, x, 13);
  if (mode == 1) {
    painter.setPen(QPen(QColor(215, 0, 0), 1));
    painter.drawPolyline(QPolygon({QPoint(2, 10), QPoint(8, 4), QPoint(14, 8)}));
    painter.setPen(QPen(QColor(0, 160, 0), 1));
    painter.drawPolyline(QPolygon({QPoint(2, 4), QPoint(8, 11), QPoint(14, 3)}));
  } else if (mode == 2) {
    painter.setPen(QPen(Qt::blue, 2));
    painter.drawPolyline(QPolygon({QPoint(2, 9), QPoint(8, 5), QPoint(14, 7)}));
  } else {
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(128, 128, 128));
    painter.drawPolygon(QPolygon({QPoint(2, 4), QPoint(14, 6), QPoint(14, 11), QPoint(2, 9)}));
  }
  return QIcon(image);
}

const char* const modeTips[] = {"Global view mode", "Classification mode", "Rules mode"};

}  // namespace

CMyToolBar::CMyToolBar(QWidget* parent, std::function<void(unsigned)> command, std::function<void(int)> classChosen)
    : QToolBar(parent) {
  setObjectName("CMyToolBar");
  setMovable(false);
  combo_ = new QComboBox(this);
  combo_->setObjectName("classCombo");
  combo_->setFixedWidth(comboWidth);
  QFont bold = combo_->font();
  bold.setPixelSize(12);
  bold.setBold(true);
  combo_->setFont(bold);
  addWidget(combo_);
  addSeparator();
  // One mode button is always checked: pressing the checked one leaves it so.
  auto* modeGroup = new QActionGroup(this);
  for (int mode = 1; mode <= 3; ++mode) {
    QAction* action = modeGroup->addAction(addAction(modeIcon(mode), modeTips[mode - 1]));
    action->setCheckable(true);
    action->setStatusTip(modeTips[mode - 1]);
    // Mode 3 gives 33001 + 3 - 1 = 33003.
    const unsigned id = firstModeCommand + static_cast<unsigned>(mode) - 1;
    connect(action, &QAction::triggered, this, [command, id] { command(id); });
    modes_[mode - 1] = action;
  }
  addSeparator();
  text_ = new QLabel(this);
  text_->setObjectName("pointText");
  text_->setFixedWidth(textWidth);
  addWidget(text_);
  // activated reports only the user's choices, the current entry picked again included; setting
  // the index from code does not call classChosen.
  connect(combo_, &QComboBox::activated, this, [classChosen](int index) { classChosen(index); });
}

void CMyToolBar::showMode(int mode) {
  // setChecked does not emit triggered, so showing a mode never runs its command.
  for (int m = 1; m <= 3; ++m) modes_[m - 1]->setChecked(m == mode);
}
