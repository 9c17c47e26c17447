/*
 * Builds the Qt windows for the visualiser's dialogs and runs them modally around data objects
 * owned by the caller. Each run function fills its widgets from the data object, and DataDialog
 * receives a callback that copies the widgets' state back; it is empty where the handlers update
 * the data as the user works. Rules such as which bars are visible or whether a border applies
 * stay in the data classes, and the widgets are refreshed from them after a change. BarsArea and
 * HistogramPlot paint straight from the data, so an update call is enough to show a new state.
 * registerVisualiserForms connects each data type with its run function.
 */
#include "app/dialogs/VisualiserForms.h"

#include <QAbstractSpinBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>
#include <QSlider>
#include <QStyledItemDelegate>
#include <QVBoxLayout>
#include <algorithm>

#include "app/QtUIServices.h"
#include "runtime/NumberText.h"
#include "visualiser/dialogs/CBarsDlg.h"
#include "visualiser/dialogs/CEnterWeightDlg.h"
#include "visualiser/dialogs/CHistoGramDlg.h"
#include "visualiser/dialogs/CNNSetupDlg.h"
#include "visualiser/dialogs/CReliefFSetupDlg.h"
#include "visualiser/dialogs/CSelectAttrDlg.h"
#include "visualiser/model/VisualiserText.h"

namespace {

// Both buttons go through QDialog's virtual accept and reject, so an override in DataDialog takes
// effect. The Cancel button is relabelled because some forms show it in capitals.
QDialogButtonBox* okCancel(DataDialog& dialog, const char* cancelText = "Cancel") {
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
  buttons->button(QDialogButtonBox::Cancel)->setText(cancelText);
  QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
  QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
  return buttons;
}

// Fills a combo box from a fixed list of names. The row is used as the mode number in both
// directions, so reordering a list changes what a stored mode means.
template <std::size_t N>
QComboBox* modeCombo(QWidget* parent, const std::array<const char*, N>& items, int selected) {
  auto* combo = new QComboBox(parent);
  for (const char* item : items) combo->addItem(item);
  combo->setCurrentIndex(selected);
  return combo;
}

QColor toQColor(CPCColour colour) { return QColor(colour.red, colour.green, colour.blue); }

// An edit with arrows whose text stays as typed (the dialog's own check judges it on OK);
// the arrows and the arrow keys step the number in it within 1 .. the largest value.
class SpinEdit : public QAbstractSpinBox {
 public:
  SpinEdit(long value, long largest, int maxLength, QWidget* parent) : QAbstractSpinBox(parent), largest_(largest) {
    lineEdit()->setMaxLength(maxLength);
    lineEdit()->setText(QString::number(value));
  }
  // Steps from the number in the text, or goes to 1 when the text is no number. With a largest
  // value of 10, "9" stepped by 5 gives 14, which is clamped to 10. The inner max keeps the upper
  // bound at 1 or more, since std::clamp needs a lower bound that does not exceed the upper one.
  void stepBy(int steps) override {
    bool number = false;
    const long value = text().trimmed().toLong(&number);
    lineEdit()->setText(QString::number(std::clamp(number ? value + steps : 1L, 1L, std::max(largest_, 1L))));
  }

 protected:
  // Both arrows stay enabled, even at the ends of the range, because the number lives in the text
  // and the base class knows nothing of it. The clamp in stepBy stops at the limits.
  StepEnabled stepEnabled() const override { return StepUpEnabled | StepDownEnabled; }

 private:
  long largest_;
};

bool runEnterWeight(CEnterWeightDlg& data, QWidget* parent) {
  // Declared before the dialog because the callback captures it by reference. It is null while the
  // dialog is constructed and must be set before exec, after which the callback may run.
  QLineEdit* edit = nullptr;
  DataDialog dialog(data, parent, [&] { data.weightText = edit->text().toStdString(); });
  auto* form = new QFormLayout(&dialog);
  edit = new QLineEdit(QString::fromStdString(data.weightText), &dialog);
  edit->setMaxLength(static_cast<int>(CEnterWeightDlg::maxWeightLength));
  form->addRow(edit);
  form->addRow(okCancel(dialog));
  return dialog.exec() == QDialog::Accepted;
}

bool runReliefSetup(CReliefFSetupDlg& data, QWidget* parent) {
  // Comes before the widgets are built, since they take their starting values from data and would
  // miss anything this call sets there.
  data.OnInitDialog();
  QComboBox *nominal = nullptr, *distance = nullptr, *weight = nullptr;
  QLineEdit* border = nullptr;
  // The combo rows go back as mode numbers, while the border goes back as plain text; it is not
  // parsed here.
  DataDialog dialog(data, parent, [&] {
    data.nominalDistanceMode = nominal->currentIndex();
    data.distanceMode = distance->currentIndex();
    data.weightMode = weight->currentIndex();
    data.borderText = border->text().toStdString();
  });
  auto* form = new QFormLayout(&dialog);
  nominal = modeCombo(&dialog, CReliefFSetupDlg::nominalDistanceModes, data.nominalDistanceMode);
  distance = modeCombo(&dialog, CReliefFSetupDlg::distanceModes, data.distanceMode);
  weight = modeCombo(&dialog, CReliefFSetupDlg::weightModes, data.weightMode);
  border = new QLineEdit(QString::fromStdString(data.borderText), &dialog);
  border->setMaxLength(static_cast<int>(CReliefFSetupDlg::maxBorderLength));
  border->setEnabled(data.isBorderEnabled());
  // Connected after the combo box has its starting row, so filling it does not count as a change.
  // When the user picks another mode, data decides on the border first; then the edit takes over
  // its text and enabled state, replacing what was typed.
  QObject::connect(weight, &QComboBox::currentIndexChanged, &dialog, [&](int mode) {
    data.OnWeightModeChanged(mode);
    border->setText(QString::fromStdString(data.borderText));
    border->setEnabled(data.isBorderEnabled());
  });
  form->addRow("Nominal distance mode:", nominal);
  form->addRow("Distance mode:", distance);
  form->addRow("Calculate weight mode:", weight);
  form->addRow("Border for feature selection:", border);
  form->addRow(okCancel(dialog));
  return dialog.exec() == QDialog::Accepted;
}

bool runNNSetup(CNNSetupDlg& data, QWidget* parent) {
  data.OnInitDialog();
  QComboBox *nominal = nullptr, *distance = nullptr, *weights = nullptr;
  SpinEdit* k = nullptr;
  // The neighbour count is handed over as typed, because SpinEdit does not restrict typed text to
  // numbers.
  DataDialog dialog(data, parent, [&] {
    data.nominalDistanceMode = nominal->currentIndex();
    data.distanceMode = distance->currentIndex();
    data.weightsMode = weights->currentIndex();
    data.kText = k->text().toStdString();
  });
  auto* form = new QFormLayout(&dialog);
  nominal = modeCombo(&dialog, CNNSetupDlg::nominalDistanceModes, data.nominalDistanceMode);
  distance = modeCombo(&dialog, CNNSetupDlg::distanceModes, data.distanceMode);
  weights = modeCombo(&dialog, CNNSetupDlg::weightsModes, data.weightsMode);
  // Starts from the number data.k, though the result is returned through kText. The largest value
  // limits the arrows, not what can be typed.
  k = new SpinEdit(data.k, data.largestK, static_cast<int>(CNNSetupDlg::maxKLength), &dialog);
  form->addRow("Nominal distance mode:", nominal);
  form->addRow("Distance mode:", distance);
  form->addRow("Attributes' weights:", weights);
  form->addRow("Number of nearest neightbours", k);
  form->addRow(okCancel(dialog));
  return dialog.exec() == QDialog::Accepted;
}

bool runSelectAttributes(CSelectAttrDlg& data, QWidget* parent) {
  data.OnInitDialog();
  // The callback is empty because the add and remove handlers change data at once, leaving nothing
  // to collect on OK.
  DataDialog dialog(data, parent, [] {});
  auto* grid = new QGridLayout(&dialog);
  auto* shown = new QListWidget(&dialog);
  auto* hidden = new QListWidget(&dialog);
  shown->setObjectName("selected");
  hidden->setObjectName("unselected");
  for (QListWidget* list : {shown, hidden}) list->setSelectionMode(QAbstractItemView::ExtendedSelection);
  // Rebuilds both lists from data in its own order, so row n of a list is element n of the
  // matching vector. chosen relies on this, so the lists must not be sorted or filtered by
  // themselves. The rebuild also drops the selection.
  const auto fill = [&] {
    shown->clear();
    hidden->clear();
    for (std::size_t i : data.selected) shown->addItem(QString::fromStdString(data.itemText(i)));
    for (std::size_t i : data.unselected) hidden->addItem(QString::fromStdString(data.itemText(i)));
  };
  // Returns list rows, not attribute numbers. If unselected holds 2, 5 and 7, choosing the middle
  // line yields 1, which stands for attribute 5.
  const auto chosen = [](QListWidget* list) {
    std::vector<std::size_t> rows;
    for (QListWidgetItem* item : list->selectedItems()) rows.push_back(static_cast<std::size_t>(list->row(item)));
    return rows;
  };
  auto* add = new QPushButton("<<", &dialog);
  auto* remove = new QPushButton(">>", &dialog);
  add->setToolTip("Add attribute(s) to graphics");
  remove->setToolTip("Remove attribute(s) from graphics");
  // The rows are collected before data changes, and the lists are refilled afterwards. Without the
  // refill, the rows of the next move would no longer match the vectors.
  const auto addChosen = [&] {
    data.OnAddAttributes(chosen(hidden));
    fill();
  };
  const auto removeChosen = [&] {
    data.OnRemoveAttributes(chosen(shown));
    fill();
  };
  QObject::connect(add, &QPushButton::clicked, &dialog, addChosen);
  QObject::connect(remove, &QPushButton::clicked, &dialog, removeChosen);
  // A double click does the same as the button, so it moves the whole selection of that list.
  QObject::connect(hidden, &QListWidget::itemDoubleClicked, &dialog, addChosen);
  QObject::connect(shown, &QListWidget::itemDoubleClicked, &dialog, removeChosen);
  auto* buttons = new QVBoxLayout;
  buttons->addStretch();
  buttons->addWidget(add);
  buttons->addWidget(remove);
  buttons->addStretch();
  grid->addWidget(new QLabel("SELECTED ATTRIBUTES:", &dialog), 0, 0);
  grid->addWidget(new QLabel("UNSELECTED ATTRIBUTES:", &dialog), 0, 2);
  grid->addWidget(shown, 1, 0);
  grid->addLayout(buttons, 1, 1);
  grid->addWidget(hidden, 1, 2);
  grid->addWidget(okCancel(dialog), 2, 0, 1, 3);
  fill();
  return dialog.exec() == QDialog::Accepted;
}

// The bars of a nominal attribute's values, the first visible one at the top.
class BarsArea : public QWidget {
 public:
  BarsArea(CBarsDlg& data, QWidget* parent) : QWidget(parent), data_(data) {
    const QFontMetrics metrics(font());
    // One row is a text line plus the gap, so names never overlap and neighbouring bars stay
    // apart.
    pitch_ = metrics.height() + CBarsDlg::gap;
    // Measures all names, not just the visible ones, so that the axis keeps its place while
    // scrolling.
    for (const std::string& name : data.barNames)
      nameWidth_ = std::max(nameWidth_, metrics.horizontalAdvance(QString::fromStdString(name)));
    // The size is fixed once for the number of visible bars. The last 80 pixels match the width of
    // the percentage text drawn behind each bar.
    setFixedSize(CBarsDlg::fullLength + 2 * CBarsDlg::margin + nameWidth_ + 30 + 80,
                 pitch_ * static_cast<int>(data.visibleBars()));
  }
  int pitch() const { return pitch_; }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.fillRect(rect(), palette().button());
    const int axis = nameWidth_ + 17;
    painter.setPen(palette().buttonText().color());
    painter.drawLine(axis, 0, axis, height());
    painter.drawLine(axis, 0, axis + CBarsDlg::fullLength, 0);
    for (std::size_t row = 0; row < data_.visibleBars(); ++row) {
      // row is the place on screen and bar the index into data. With firstVisible at 3, the top
      // row shows bar 3.
      const std::size_t bar = row + data_.firstVisible;
      const int y = static_cast<int>(row) * pitch_;
      painter.setPen(palette().buttonText().color());
      painter.drawText(QRect(CBarsDlg::margin, y, nameWidth_, pitch_), Qt::AlignRight | Qt::AlignVCenter,
                       QString::fromStdString(data_.barNames[bar]));
      // 100 percent fills fullLength, and fractions of a pixel are cut off. With a fullLength of
      // 200, 12.7 percent gives 25 pixels.
      const int length = static_cast<int>(CBarsDlg::fullLength * data_.percentages[bar] / 100.0);
      // The colour follows the index in data and not the row, so a bar keeps its colour when the
      // view scrolls.
      painter.fillRect(QRect(axis + 1, y + 1, length, pitch_ - CBarsDlg::gap), bar % 2 == 0 ? QColor(0, 255, 0) : QColor(0, 0, 255));
      painter.drawText(QRect(axis + length + 2, y, 80, pitch_), Qt::AlignLeft | Qt::AlignVCenter,
                       QString::fromStdString(data_.percentText(bar)));
    }
  }

 private:
  CBarsDlg& data_;
  int pitch_ = 0;
  int nameWidth_ = 0;
};

bool runBars(CBarsDlg& data, QWidget* parent) {
  QSlider* slider = nullptr;
  // The slider's value is a row among the visible bars, counted from 0 at the top, and not an
  // index into all bars.
  DataDialog dialog(data, parent, [&] { data.OnOK(static_cast<std::size_t>(slider->value())); });
  dialog.setWindowTitle(QString::fromStdString(data.windowCaption()));
  auto* layout = new QGridLayout(&dialog);
  auto* bars = new BarsArea(data, &dialog);
  slider = new QSlider(Qt::Vertical, &dialog);
  // A vertical slider has its minimum at the bottom by default. Inverting it puts 0 at the top,
  // beside the first visible bar.
  slider->setInvertedAppearance(true);
  slider->setRange(0, static_cast<int>(data.visibleBars()) - 1);
  slider->setFixedHeight(bars->height() + bars->pitch());
  auto* previous = new QPushButton(QString::fromUtf8("\u25b2"), &dialog);
  auto* next = new QPushButton(QString::fromUtf8("\u25bc"), &dialog);
  // Enables each arrow only while there is something to scroll to in its direction, then repaints
  // the bars. It must follow each change of firstVisible.
  const auto showScroll = [&] {
    previous->setEnabled(data.firstVisible > 0);
    next->setEnabled(data.firstVisible < data.lastFirstVisible());
    bars->update();
  };
  QObject::connect(previous, &QPushButton::clicked, &dialog, [&] {
    data.OnPreviousBars();
    showScroll();
  });
  QObject::connect(next, &QPushButton::clicked, &dialog, [&] {
    data.OnNextBars();
    showScroll();
  });
  previous->setVisible(data.canScroll());
  next->setVisible(data.canScroll());
  showScroll();
  auto* arrows = new QVBoxLayout;
  arrows->addWidget(previous);
  arrows->addWidget(next);
  arrows->addStretch();
  layout->addWidget(slider, 0, 0);
  layout->addWidget(bars, 0, 1);
  layout->addLayout(arrows, 0, 2);
  layout->addWidget(okCancel(dialog, "CANCEL"), 1, 0, 1, 3);
  const bool accepted = dialog.exec() == QDialog::Accepted;
  // Covers every way out other than acceptance, including Escape and closing the window, not just
  // the button.
  if (!accepted) data.OnCancel();
  return accepted;
}

// The frequency polygons of a continuous attribute with the cursor.
class HistogramPlot : public QWidget {
 public:
  HistogramPlot(CHistoGramDlg& data, QWidget* parent) : QWidget(parent), data_(data) {
    setFixedSize(data.bitmapWidth(), data.bitmapHeight());
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.fillRect(rect(), Qt::black);
    // Bin centres and the cursor are pixel offsets from the left margin. The strip of 30 pixels
    // below the baseline holds the labels.
    const int m = CHistoGramDlg::margin, baseline = height() - 30;
    const auto drawSeries = [&](std::size_t s, const QColor& colour) {
      const std::vector<double>& heights = data_.series[s].heights;
      QPolygon line;
      // Stops at the shorter of the two vectors. Heights are subtracted because y grows downwards:
      // with the baseline at 170, a height of 40 lands at 130.
      for (std::size_t j = 0; j < heights.size() && j < data_.binCentres.size(); ++j)
        line << QPoint(m + data_.binCentres[j], baseline - static_cast<int>(heights[j]));
      painter.setPen(colour);
      // A polyline through a single point draws nothing, so a lone bin is marked with a small
      // circle.
      if (line.size() == 1) painter.drawEllipse(line[0], 2, 2);
      painter.drawPolyline(line);
    };
    // Series 0 is drawn last, in white, so that it lies on top of the others. The rest take the
    // legend colour of their own index, so legendColours needs an entry for each series.
    for (std::size_t s = 1; s < data_.series.size(); ++s) drawSeries(s, toQColor(data_.legendColours[s]));
    if (!data_.series.empty()) drawSeries(0, Qt::white);
    painter.setPen(Qt::white);
    for (std::size_t j = 0; j < data_.binCentres.size(); ++j) {
      // Half a pitch left of the centre is where the bin begins. A single bin gets no tick marks.
      const int x = m + data_.binCentres[j] - CHistoGramDlg::binPitch / 2;
      if (data_.binCentres.size() > 1) painter.drawLine(x, baseline - 3, x, baseline);
    }
    painter.drawLine(m - 3, m, m + 3, m);
    painter.drawLine(m, m, m, baseline);
    painter.drawLine(m, baseline, width() - m, baseline);
    painter.drawLine(width() - m, baseline - 3, width() - m, baseline + 3);
    const QString minimum = QString::fromStdString(crt::gcvt(data_.minimum, 5));
    painter.drawText(QPoint(m, baseline + 3 + fontMetrics().ascent()), minimum);
    painter.drawText(QPoint(m + fontMetrics().horizontalAdvance(minimum) + 10, baseline + 3 + fontMetrics().ascent()),
                     "Attribute's values");
    painter.drawText(QRect(0, baseline + 3, width() - m, 20), Qt::AlignRight | Qt::AlignTop,
                     QString::fromStdString(crt::gcvt(data_.maximum, 5)));
    painter.setPen(QPen(Qt::white, 1));
    const int x = m + data_.cursor;
    painter.drawLine(x, baseline, x, m);
  }

 private:
  CHistoGramDlg& data_;
};

bool runHistogram(CHistoGramDlg& data, QWidget* parent) {
  // Nothing is collected on OK, since each move of the slider has already gone to data through
  // SetCursor.
  DataDialog dialog(data, parent, [] {});
  dialog.setWindowTitle(QString::fromStdString(data.windowCaption()));
  auto* layout = new QVBoxLayout(&dialog);
  auto* plot = new HistogramPlot(data, &dialog);
  auto* slider = new QSlider(Qt::Horizontal, &dialog);
  // One slider step is one pixel of the plot, so the slider's value serves directly as the cursor
  // position. The starting value is set before the signal is connected and does not call
  // SetCursor.
  slider->setRange(0, data.plotWidth);
  slider->setValue(data.cursor);
  slider->setFixedWidth(data.plotWidth + 20);
  auto* current = new QLabel(QString::fromStdString(data.resultText()), &dialog);
  // SetCursor comes first because both the label and the repainted plot read the new position from
  // data.
  QObject::connect(slider, &QSlider::valueChanged, &dialog, [&](int x) {
    data.SetCursor(x);
    current->setText(QString::fromStdString(data.resultText()));
    plot->update();
  });
  auto* row = new QHBoxLayout;
  row->addWidget(new QLabel("Current value:", &dialog));
  row->addWidget(current, 1);
  if (data.showClasses) {
    auto* legend = new QComboBox(&dialog);
    // Texts and colours are matched by index, so there must be at least as many colours as texts.
    // The combo box serves as a legend; its selection is not read.
    for (std::size_t i = 0; i < data.legendTexts.size(); ++i) {
      QPixmap swatch(28, 12);
      swatch.fill(toQColor(data.legendColours[i]));
      legend->addItem(QIcon(swatch), QString::fromStdString(data.legendTexts[i]));
    }
    row->addWidget(new QLabel("Class legend:", &dialog));
    row->addWidget(legend);
  }
  layout->addWidget(plot);
  layout->addWidget(slider);
  layout->addLayout(row);
  layout->addWidget(okCancel(dialog, "CANCEL"));
  return dialog.exec() == QDialog::Accepted;
}

}  // namespace

// A run function must take a reference to its data type and the parent widget, and return whether
// the dialog was accepted.
void registerVisualiserForms(QtUIServices& services) {
  services.registerDialog<CEnterWeightDlg>(runEnterWeight);
  services.registerDialog<CReliefFSetupDlg>(runReliefSetup);
  services.registerDialog<CNNSetupDlg>(runNNSetup);
  services.registerDialog<CSelectAttrDlg>(runSelectAttributes);
  services.registerDialog<CBarsDlg>(runBars);
  services.registerDialog<CHistoGramDlg>(runHistogram);
}
