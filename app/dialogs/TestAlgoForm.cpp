/*
 * Shows the settings of a test run, filled from CTestAlgo, and writes them back when OK is
 * pressed. Three local handlers keep the dependent controls in step with the algorithm, the
 * validator and the predefined-splits box; they serve as slots and are also called by hand to set
 * the opening state. The OK handler stores the plain choices first, then reads the numbers one by
 * one, and accepts only when each number it needs could be read.
 */
#include "app/dialogs/TestAlgoForm.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <memory>

#include "app/QtUIServices.h"
#include "app/dialogs/NumberFields.h"
#include "evaluate/vekDefaultSeeds.h"
#include "runtime/NumberText.h"

namespace {

QComboBox* comboOf(QWidget* parent, std::initializer_list<const char*> names, int current) {
  auto* combo = new QComboBox(parent);
  for (const char* name : names) combo->addItem(name);
  combo->setCurrentIndex(current);
  return combo;
}

}  // namespace

bool runTestAlgoDialog(CTestAlgo& data, QWidget* parent) {
  DataDialog dialog(data, parent, [] {});
  auto* form = new QFormLayout(&dialog);
  const auto& a = CTestAlgo::algorithmNames;
  const auto& v = CTestAlgo::validatorNames;
  // The index in the list is what the data stores, so the names must keep the order of the
  // CTestAlgo array.
  auto* algorithm = comboOf(&dialog, {a[0], a[1], a[2], a[3], a[4], a[5], a[6], a[7], a[8]}, data.algorithm);
  auto* knn = DataDialog::integerEdit(QString::number(data.knnParameter), &dialog);
  auto* knnLabel = new QLabel("Parameter", &dialog);
  auto* validator = comboOf(&dialog, {v[0], v[1], v[2]}, data.validator);
  auto* splitter = comboOf(&dialog, {CTestAlgo::splitterNames[0], CTestAlgo::splitterNames[1]}, data.splitter);
  auto* amount = new QLineEdit(&dialog);
  auto* amountLabel = new QLabel(&dialog);
  auto* iterations = DataDialog::integerEdit(QString::number(data.iterations), &dialog);
  auto* predefined = new QCheckBox("Use predefined splits", &dialog);
  auto* extended = new QLineEdit(QString::fromStdString(data.extendedFile), &dialog);
  auto* browse = new QPushButton("...", &dialog);
  // These three names are CTestAlgo's field constants, so a field that the data names can be
  // matched with its edit.
  knn->setObjectName(CTestAlgo::knnField);
  iterations->setObjectName(CTestAlgo::iterationsField);
  amount->setObjectName(CTestAlgo::amountField);
  algorithm->setObjectName("algorithm");
  validator->setObjectName("validator");
  form->addRow("Algorithm", algorithm);
  form->addRow(knnLabel, knn);
  form->addRow("Validator", validator);
  form->addRow("Splitter", splitter);
  form->addRow(amountLabel, amount);
  form->addRow("Iterations :", iterations);
  form->addRow(predefined);
  auto* file = new QHBoxLayout;
  file->addWidget(extended);
  file->addWidget(browse);
  form->addRow("Extended Output file:", file);

  const auto onAlgorithm = [=] {
    knn->setEnabled(algorithm->currentIndex() == 1);
    knnLabel->setEnabled(algorithm->currentIndex() == 1);
  };
  // One edit serves two amounts: the folds for index 0 and the hold-out percent for index 1. Index
  // 2 has no amount, so the edit is emptied and disabled along with the splitter.
  const auto onValidator = [=, &data] {
    const int chosen = validator->currentIndex();
    amountLabel->setText(chosen == 0 ? "Folds:" : chosen == 1 ? "Percent:" : "");
    amount->setText(chosen == 0   ? QString::number(data.folds)
                    : chosen == 1 ? QString::fromStdString(crt::formatGeneral(data.holdOutPercent, 15))
                                  : QString());
    amount->setEnabled(chosen != 2);
    splitter->setEnabled(chosen != 2);
  };
  // The edit shows the seed count while the box is checked; the user's own iterations wait
  // meanwhile, and OK keeps them in the profile.
  auto userIterations = std::make_shared<QString>(QString::number(data.iterations));
  const auto onPredefined = [=] {
    if (predefined->isChecked()) {
      // With 10 stored iterations and the box checked at the start, setChecked runs this once and
      // saves 10; the direct call that follows finds the edit disabled and so does not save the
      // seed count over it.
      if (iterations->isEnabled()) *userIterations = iterations->text();
      iterations->setText(QString::number(getDefaultSeedCount()));
    } else {
      iterations->setText(*userIterations);
    }
    iterations->setEnabled(!predefined->isChecked());
  };
  QObject::connect(algorithm, &QComboBox::currentIndexChanged, &dialog, onAlgorithm);
  QObject::connect(validator, &QComboBox::currentIndexChanged, &dialog, onValidator);
  QObject::connect(predefined, &QCheckBox::toggled, &dialog, onPredefined);
  QObject::connect(browse, &QPushButton::clicked, &dialog, [extended, &data] {
    FileDialogRequest request{false, "Select output file name", {{"Text files(*.txt)", "*.txt"}}, 0, "txt",
                              "", 0, "knowledge"};
    if (!UIServices::current().chooseFile(request)) return;
    data.chosenExtendedFile = request.fileName;
    extended->setText(QString::fromStdString(request.fileName));
  });
  predefined->setEnabled(getDefaultSeedCount() > 0);
  predefined->setChecked(data.usePredefinedSplits && getDefaultSeedCount() > 0);
  // setChecked signals only on a change, and the lists got their index before they were connected,
  // so the handlers are run by hand here.
  onPredefined();
  onAlgorithm();
  onValidator();

  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
  QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, [&, iterations, knn, amount] {
    data.algorithm = algorithm->currentIndex();
    data.validator = validator->currentIndex();
    data.splitter = splitter->currentIndex();
    data.usePredefinedSplits = predefined->isChecked();
    data.extendedFile = extended->text().toStdString();
    // readNumberField has already shown its message when it fails; the return then leaves the
    // dialog open.
    if (!readNumberField(*knn, data.knnParameter)) return;
    if (!data.usePredefinedSplits && !readNumberField(*iterations, data.iterations)) return;
    int own = 0;
    // The edit shows the seed count here, so the user's own number comes from userIterations. It
    // is taken only from 1 to 100: 50 is stored, while 250 or an empty text leaves data.iterations
    // as it was.
    if (data.usePredefinedSplits && crt::parseInt(userIterations->toStdString(), own) && own >= 1 && own <= 100)
      data.iterations = own;
    // The same edit is read as an integer for the folds and as a real number for the percent.
    if (data.validator == CTestAlgo::CrossValidation && !readNumberField(*amount, data.folds)) return;
    if (data.validator == CTestAlgo::HoldOut && !readNumberField(*amount, data.holdOutPercent)) return;
    dialog.accept();
  });
  QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
  form->addRow(buttons);
  return dialog.exec() == QDialog::Accepted;
}
