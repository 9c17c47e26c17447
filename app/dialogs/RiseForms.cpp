/*
 * Shows the parameter dialog and the rule report as modal windows over their data objects. The
 * parameter dialog lists its switches in one table that drives both the creation of the check
 * boxes and their reading back. Its two numbers are parsed into locals on OK and reach the data in
 * the callback given to DataDialog. The report only displays text.
 */
#include "app/dialogs/RiseForms.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QTextEdit>
#include <QVBoxLayout>
#include <vector>

#include "app/QtUIServices.h"
#include "app/dialogs/NumberFields.h"
#include "runtime/NumberText.h"

namespace {

// Ties a caption to a bool inside the data object. The box is null until the dialog creates it, so
// the callback must not run before then.
struct Flag {
  const char* text;
  bool& value;
  QCheckBox* box = nullptr;
};

// A real as the framework's data exchange shows it.
QString realText(double value) { return QString::fromStdString(crt::formatGeneral(value, 15)); }

}  // namespace

bool runRiseParamsDialog(CRiseParams& data, QWidget* parent) {
  std::vector<Flag> flags{{"&Use Pruning? ", data.pruning},
                          {"Use &Optimizations? ", data.optimizations},
                          {"&Remove No Wins", data.removeNoWins},
                          {"&Speed Up The Algorithm ", data.speedUp},
                          {"&Less Rules", data.lessRules},
                          {"Run SN&MC before RISE", data.snmcSeeding}};
  QLineEdit* p = nullptr;
  QLineEdit* q = nullptr;
  // Hold the parsed numbers until the callback runs. With P "2" and Q "x", pValue becomes 2 but
  // the dialog stays open and data.p keeps its old value.
  double pValue = data.p, qValue = data.q;
  DataDialog dialog(data, parent, [&] {
    for (Flag& flag : flags) flag.value = flag.box->isChecked();
    data.p = pValue;
    data.q = qValue;
  });
  auto* layout = new QVBoxLayout(&dialog);
  for (Flag& flag : flags) {
    flag.box = new QCheckBox(flag.text, &dialog);
    flag.box->setChecked(flag.value);
    layout->addWidget(flag.box);
  }
  auto* group = new QGroupBox("Paramteres", &dialog);
  auto* form = new QFormLayout(group);
  p = new QLineEdit(realText(data.p), group);
  q = new QLineEdit(realText(data.q), group);
  p->setObjectName("P");
  q->setObjectName("Q");
  form->addRow("P=", p);
  form->addRow("Q=", q);
  layout->addWidget(group);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
  // OK is not wired straight to accept, so the window closes only when both texts parse. If P is
  // refused, Q is not read, and the user sees one message at a time.
  QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, [&] {
    if (readNumberField(*p, pValue) && readNumberField(*q, qValue)) dialog.accept();
  });
  QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
  layout->addWidget(buttons);
  return dialog.exec() == QDialog::Accepted;
}

bool runShowRulesDialog(CShowRules& data, QWidget* parent) {
  DataDialog dialog(data, parent, [] {});
  auto* layout = new QVBoxLayout(&dialog);
  auto* report = new QTextEdit(&dialog);
  report->setReadOnly(true);
  // Set as plain text so that characters such as "<" in the rules appear as they are and are not
  // read as markup.
  report->setPlainText(QString::fromStdString(data.text));
  report->setMinimumSize(480, 360);
  layout->addWidget(report);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
  QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
  QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
  layout->addWidget(buttons);
  return dialog.exec() == QDialog::Accepted;
}
