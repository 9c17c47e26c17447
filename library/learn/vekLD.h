#pragma once
#include "dataset/vekDataSet.h"

// Learned data: a trained model. It learns from a dataset, classifies one example, says
// whether a dataset has the structure it was trained on and measures its accuracy.
class vekLD {
 public:
  virtual ~vekLD() = default;
  // Forgets any earlier training and trains on the dataset.
  virtual void learn(vekDataSet& data) = 0;
  // The predicted label; the missing value when the model cannot decide.
  virtual double classify(const vekSample& example) = 0;
  virtual bool isCompatible(const vekDataSet& data) const = 0;
  // Share of the examples classified right, 0 for a dataset without examples.
  virtual double accuracy(vekDataSet& data);

  // Throws std::runtime_error "Error: training is set not calibrated" for a dataset
  // without a class: learning and testing both read the class value of every example.
  static void requireCalibrated(const vekDataSet& data);

 protected:
  // The structure a model keeps of its training set matches the dataset's schema.
  static bool hasSameStructure(const vekDataSet* trained, const vekDataSet& data);
};

// The prediction counts as right when it and the class value are the same value (a
// missing class value is right exactly when the prediction is missing too).
inline bool isCorrectPrediction(double predicted, const vekExample& example, vekFeatureIndex classIndex) {
  return isSameValue(predicted, example.sample[static_cast<std::size_t>(classIndex)]);
}

// Number of the dataset's examples that a classifier gets right.
template <class Classify>
int countCorrect(const vekDataSet& data, Classify&& classify) {
  const vekFeatureIndex classIndex = data.getClassIndex();
  int correct = 0;
  for (const auto& example : data.items())
    if (isCorrectPrediction(classify(example.sample), example, classIndex)) ++correct;
  return correct;
}

// count / total, and 0 for no examples (an empty testing part must not turn a pass's
// weighted accuracy into NaN).
inline double shareOf(int count, std::size_t total) {
  return total == 0 ? 0.0 : static_cast<double>(count) / static_cast<double>(total);
}
