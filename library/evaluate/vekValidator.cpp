/*
 * Fills in a test's record and pools test accuracies by testing size.
 */
#include "evaluate/vekValidator.h"

void vekValidator::recordResult(AccuracyInfo& record, const vekDataSet& train, vekDataSet& test, vekLD& learned) {
  record.setSubResultCount(0);
  record.trainSize = static_cast<int>(train.getItemCount());
  record.testSize = static_cast<int>(test.getItemCount());
  // Negative means not set; an accuracy stored beforehand is kept and the model is not evaluated.
  if (record.accuracy < 0) record.accuracy = learned.accuracy(test);
}

double vekValidator::pooledAccuracy(const AccuracyInfoArray& tests, double& examples) {
  examples = 0.0;
  double correct = 0.0;
  for (std::size_t i = 0; i < tests.size(); ++i) {
    const AccuracyInfo& test = tests.at(i);
    // An empty testing part carries no weight, whatever its accuracy reads.
    if (test.testSize <= 0) continue;
    examples += test.testSize;
    // Accuracy 1.0 on 10 examples and 0.5 on 30 pool to 25 / 40 = 0.625.
    correct += test.accuracy * test.testSize;
  }
  return examples > 0 ? correct / examples : 0.0;
}
