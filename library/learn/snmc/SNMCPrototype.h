#pragma once
#include <cstddef>
#include <vector>

#include "dataset/vekSample.h"
#include "dataset/vekValue.h"

// One feature's share of a prototype in the feature-weighting form: how strongly the
// feature counts and, for a hypercube prototype, which codes lie inside it (ascending).
struct SNMCFeatureRecord {
  double weight = 1.0;
  std::vector<double> acceptedCodes;
};

// One prototype of a class: the centre of a k-means cluster of that class's examples.
class SNMCPrototype {
 public:
  // A centre of featureCount missing values except the label at the class position.
  SNMCPrototype(std::size_t featureCount, vekFeatureIndex classPosition, double label);

  double getLabel() const { return centre_.sample[static_cast<std::size_t>(classPosition_)]; }
  vekFeatureIndex getClassPosition() const { return classPosition_; }
  // One value per feature of the training structure; the class position holds the label.
  vekSample& getCentre() { return centre_.sample; }
  const vekSample& getCentre() const { return centre_.sample; }
  // The centre as an example of weight 1.0, the form the metric measures.
  const vekExample& centreExample() const { return centre_; }

  // Multiplies every distance to this prototype.
  double weight = 1.0;
  // Position in store order after learning or reading; -1 before.
  int number = -1;
  // Training examples in the prototype's cluster when it was made.
  int size = 0;
  // The cluster's spread when it was made (a stored prototype has none: 0).
  double spread = 0.0;
  // Empty in the default form; one per feature in the feature-weighting form.
  std::vector<SNMCFeatureRecord> features;

 private:
  vekExample centre_;
  vekFeatureIndex classPosition_;
};
