#pragma once
#include <QToolBar>
#include <functional>

class QAction;
class QComboBox;
class QLabel;

// The visualiser frame's toolbar: the three mode buttons (commands 33001-33003), the class
// combo box (102) and the text of the point under the mouse (105).
class CMyToolBar : public QToolBar {
 public:
  static constexpr unsigned firstModeCommand = 33001;
  static constexpr int comboWidth = 200;
  static constexpr int textWidth = 500;

  // command runs a mode button's command; classChosen gets the combo's new index.
  CMyToolBar(QWidget* parent, std::function<void(unsigned)> command, std::function<void(int)> classChosen);

  QComboBox* classCombo() const { return combo_; }
  QLabel* pointText() const { return text_; }
  // Checks the button of the mode (1, 2 or 3).
  void showMode(int mode);
  QAction* modeAction(int mode) const { return modes_[mode - 1]; }

 private:
  QComboBox* combo_;
  QLabel* text_;
  QAction* modes_[3];
};
