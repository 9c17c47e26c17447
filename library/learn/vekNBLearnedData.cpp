/*
 * Trains, applies and stores a Naive Bayes model made of counts. Learning copies the dataset,
 * passes the copy through the optional discretization, then tallies its values in one description
 * per class label and derives the priors from the totals. Classification sends each value of an
 * example through the same discretization and multiplies the matching frequencies into one score
 * per label. The text form holds names, types, the number of examples and the label descriptions;
 * reading rebuilds the class index and the priors from these, so it can do so only once every
 * description is loaded.
 */
#include "learn/vekNBLearnedData.h"

#include <istream>
#include <ostream>
#include <stdexcept>

#include "dataset/vekStoredText.h"

vekNBLearnedData::vekNBLearnedData(const TransformUtils::Creator* discretization) : discretization_(discretization) {}

vekNBLearnedData::~vekNBLearnedData() = default;

void vekNBLearnedData::clear() {
  names_.clear();
  types_.clear();
  labels_.clear();
  discretization_.reset();
  structure_.reset();
}

// The class check comes before clear, so a refused dataset leaves the earlier model as it was. The
// structure is copied from data, not from the transformed copy, because isCompatible is asked
// about datasets that have not been discretized.
void vekNBLearnedData::learn(vekDataSet& data) {
  requireCalibrated(data);
  clear();
  structure_.reset(data.copyStructure());
  vekDataSet work(data);
  work.makeItemsUnique();
  // Taken from data but used on work below, so a transform has to leave the class column at its
  // position.
  classIndex_ = data.getClassIndex();
  if (discretization_.hasCreator()) {
    // With a creator to get, a transform is trained on work; otherwise the product already held is
    // applied as it is.
    vekTransform* transform =
        discretization_.getCreator() ? discretization_.createAndTrain(work) : discretization_.getProduct();
    transform->modify(work);
  }
  work.calibrate();
  collectFeatures(work);
  countExamples(work);
}

// Runs after the transform, so a type recorded here is the feature's type once discretized.
void vekNBLearnedData::collectFeatures(const vekDataSet& work) {
  const vekFeatureAttrSet& schema = work.getFeatures();
  for (vekFeatureIndex f = 0; f < schema.getFeatureCount(); ++f) {
    names_.push_back(schema.getFeature(f)->getName());
    types_.push_back(schema.getFeature(f)->isNominal() ? 1 : 0);
  }
}

// Labels keep the order in which they first occur, and examples with a missing class value share
// one label of their own.
vekNBLabelDescription& vekNBLearnedData::descriptionOf(double label) {
  for (auto& description : labels_)
    if (isSameValue(description->getLabel(), label)) return *description;
  labels_.push_back(std::make_unique<vekNBLabelDescription>(label));
  return *labels_.back();
}

void vekNBLearnedData::countExamples(const vekDataSet& work) {
  examples_ = static_cast<unsigned>(work.getItemCount());
  const auto classIndex = static_cast<std::size_t>(classIndex_);
  const auto features = static_cast<std::size_t>(work.getFeatureCount());
  for (const auto& item : work.items()) {
    vekNBLabelDescription& description = descriptionOf(item.sample[classIndex]);
    description.addExample();
    for (std::size_t f = 0; f < features; ++f)
      if (f != classIndex) description.countValue(f, item.sample[f]);
  }
  // Priors need the final totals: 4 of 10 examples give 0.4. Without examples there are no labels,
  // so nothing is divided by zero.
  for (auto& description : labels_)
    description->setPrior(static_cast<double>(description->getExampleCount()) / static_cast<double>(examples_));
}

bool vekNBLearnedData::isCompatible(const vekDataSet& data) const { return hasSameStructure(structure_.get(), data); }

const vekNBLabelDescription& vekNBLearnedData::getDescription(std::uint32_t i) const {
  if (i >= labels_.size()) throw std::out_of_range("Out of range. No label at position " + std::to_string(i));
  return *labels_[i];
}

double vekNBLearnedData::getLabel(std::uint32_t i) const { return getDescription(i).getLabel(); }

double vekNBLearnedData::getPrior(std::uint32_t i) const { return getDescription(i).getPrior(); }

double vekNBLearnedData::transformed(std::size_t feature, double value) const {
  const vekTransform* transform = discretization_.getProduct();
  return transform ? transform->transformValue(static_cast<vekFeatureIndex>(feature), value) : value;
}

double vekNBLearnedData::probabilityOf(std::uint32_t label, std::size_t feature, double value) const {
  const vekNBLabelDescription& description = getDescription(label);
  const double p = description.conditionalProbability(feature, value);
  // With a prior of 0.4 from 10 examples, a value never seen with the label yields 0.04 instead of
  // 0.
  return p != 0.0 ? p : description.getPrior() / static_cast<double>(examples_);
}

double vekNBLearnedData::conditionalProbability(std::uint32_t label, std::size_t feature, double value) const {
  // Called for its range check alone: a bad label throws before the value is transformed.
  getDescription(label);
  return probabilityOf(label, feature, transformed(feature, value));
}

// Each value goes through the discretization once, whatever the number of labels.
double vekNBLearnedData::classify(const vekSample& example) {
  if (types_.size() != example.size()) throw std::invalid_argument("The example's size is wrong");
  // Learned from no examples (a leave-one-out pass over one example, an empty training
  // part): no label to give, like every other learner then.
  if (labels_.empty() && structure_) return getMissingValue();
  const auto labels = static_cast<std::uint32_t>(labels_.size());
  std::vector<double> scores(labels);
  for (std::uint32_t i = 0; i < labels; ++i) scores[i] = labels_[i]->getPrior();
  for (std::size_t f = 0; f < types_.size(); ++f) {
    if (static_cast<vekFeatureIndex>(f) == classIndex_) continue;
    const double value = transformed(f, example[f]);
    for (std::uint32_t i = 0; i < labels; ++i) scores[i] *= probabilityOf(i, f, value);
  }
  // Below any product of frequencies, so even a score of 0 can win.
  double best = -1.0;
  std::uint32_t winner = ~std::uint32_t{0};
  for (std::uint32_t i = 0; i < labels; ++i) {
    // The first test guards labels_[winner] while there is no winner yet. On equal scores the
    // larger prior wins, so 0.5 * 0.5 beats 0.25 * 1; if the priors are equal too, the earlier
    // label stays.
    const bool beatsPrior = winner < labels && labels_[i]->getPrior() > labels_[winner]->getPrior();
    if (scores[i] > best || (scores[i] == best && beatsPrior)) {
      best = scores[i];
      winner = i;
    }
  }
  return getLabel(winner);
}

// Maps grow only as far as the highest feature counted, so a class in last place has no map at
// all, while one further forward has an empty map. Both count as uncounted here.
vekFeatureIndex vekNBLearnedData::countedClassIndex() const {
  if (labels_.empty()) return -1;
  const auto uncounted = [this](std::size_t f) {
    for (const auto& description : labels_)
      if (f < description->getMapCount() && !description->getMap(f).entries().empty()) return false;
    return true;
  };
  for (std::size_t f = 0; f < names_.size(); ++f)
    if (uncounted(f)) return static_cast<vekFeatureIndex>(f);
  return -1;
}

// The order of the parts and the angle brackets around the descriptions must stay in step with
// read.
void vekNBLearnedData::write(std::ostream& out) const {
  out << "#feature names\n";
  writeVector(out, names_);
  out << "\n\n#feature types: 0 - continuous, 1 - discrete\n";
  writeIntVector(out, types_);
  out << "\n\n#number of examples learned\n" << examples_ << "\n\n";
  out << "#learned data's label descriptions\n<\n";
  for (const auto& description : labels_) description->write(out);
  out << ">\n\n";
}

namespace {
// Runs a read step; any std::runtime_error it throws becomes one with the given text.
template <class Step>
void readStep(std::istream& in, const char* failure, Step&& step) {
  skipComments(in);
  try {
    step();
  } catch (const std::runtime_error&) {
    throw std::runtime_error(failure);
  }
  // A failed extraction, such as letters where a number belongs, sets the stream's state without
  // throwing, so it is checked separately.
  if (!in) throw std::runtime_error(failure);
}
}  // namespace

void vekNBLearnedData::read(std::istream& in) {
  readStep(in, "Error reading the feature names", [&] { readVector(in, names_); });
  readStep(in, "Error reading the feature types", [&] { readIntVector(in, types_); });
  readStep(in, "Error reading the number of learned examples", [&] { in >> examples_; });
  readStep(in, "Error reading the label descriptions", [&] {
    char c;
    // The empty text never reaches the caller, as readStep replaces it.
    if (!(in >> c) || c != '<') throw std::runtime_error("");
  });
  labels_.clear();
  for (std::uint32_t i = 0;; ++i) {
    skipComments(in);
    // Only peeked at, so that a description still finds its first character in the stream.
    const int next = in.peek();
    if (next == std::char_traits<char>::eof()) throw std::runtime_error("Error reading the label descriptions");
    if (next == '>') {
      in.get();
      classIndex_ = countedClassIndex();
      // The stored priors are rounded; the counts give them exactly as learning did.
      if (examples_ > 0)
        for (auto& d : labels_) d->setPrior(static_cast<double>(d->getExampleCount()) / static_cast<double>(examples_));
      return;
    }
    auto description = std::make_unique<vekNBLabelDescription>();
    description->clear();
    try {
      description->read(in);
    } catch (const std::runtime_error&) {
      throw std::runtime_error("Error reading the label description " + std::to_string(i));
    }
    // Added only once read in full, so a description that fails never joins the labels.
    labels_.push_back(std::move(description));
  }
}
