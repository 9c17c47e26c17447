/*
 * Turns a learned SNMC model into text and back, one write and read pair for each of its parts.
 * The writers take their data from the bound learned data and fail when training has not supplied
 * what they need. On the way back, readCreator builds new learned data and rebinds this object to
 * it, and the other readers fill that same object. The schemas come before the metric, the
 * transform and the prototypes because those readers take feature counts, the class position and
 * nominal codes from them. Every failure raised here is a std::runtime_error thrown through fail.
 */
#include "learn/snmc/SNMCLDStreamIO.h"

#include <cmath>
#include <istream>
#include <ostream>
#include <stdexcept>
#include <string>

#include "dataset/vekFileDSIO.h"
#include "dataset/vekStoredText.h"
#include "learn/snmc/vekSNMCLD.h"
#include "runtime/NumberText.h"
#include "transform/vekTransformRecords.h"

namespace {

const char* const missingFactory = "Couldn't locate the needed factory. Check the version of the file!";

[[noreturn]] void fail(const std::string& message) { throw std::runtime_error(message); }

// The extraction skips white space, so marks may stand on lines of their own. At the end of the
// text the result is '\0', which matches none of the marks the readers expect and so ends in their
// error branch.
char nextCharacter(std::istream& in) {
  char c = 0;
  in >> c;
  return in ? c : '\0';
}

// The structures are read before the metric, the transform and the prototypes, which are
// checked against them.
const char* const noStructure = "The model's structure is missing";

// The reference points into the learned data, which keeps ownership; it is valid only until that
// structure is replaced.
const vekDataSet& needStructure(const vekDataSet* structure) {
  if (!structure) fail(noStructure);
  return *structure;
}

const char* const badPrototype = "Error reading the prototypes";

// A label a stored model can hold: missing, or a value of its class (for a nominal class
// one of its codes). Any other number marks a damaged file; one past the range of int
// would not even convert to a code.
bool isClassValue(const vekDataSet& structure, double label) {
  if (vekValue::isMissing(label)) return true;
  const vekFeatureAttr& feature = *structure.getFeatures().getClassFeature();
  if (!feature.isNominal()) return std::isfinite(label);
  // With three codes, 0, 1 and 2 pass while -1, 1.5 and 3 are refused. NaN fails the comparisons
  // too.
  return label >= 0 && label < feature.getCodeCount() && label == std::floor(label);
}

// The creator a holder keeps, or the one embedded in its product.
const TransformUtils::Creator* transformCreatorOf(const vekSNMCLD::TransformHolder& holder) {
  if (holder.getCreator()) return holder.getCreator();
  return holder.getProduct() ? &holder.getProduct()->getCreator() : nullptr;
}

const vekMetric::Creator* metricCreatorOf(const vekSNMCLD::MetricHolder& holder) {
  if (holder.getCreator()) return holder.getCreator();
  return holder.getProduct() ? &holder.getProduct()->getCreator() : nullptr;
}

// A schema as the text pair writes it.
void writeSchema(std::ostream& out, const vekDataSet* structure) {
  if (!structure) fail("The model has not been trained");
  // vekFileDSIO takes a non-const data set even for writing, hence the cast; only its names are
  // written here.
  vekFileDSIO(const_cast<vekDataSet&>(*structure), std::string()).writeNames(out);
}

std::unique_ptr<vekDataSet> readSchema(std::istream& in) {
  auto structure = std::make_unique<vekDataSet>();
  vekFileDSIO(*structure, std::string()).readNames(in);
  return structure;
}

// A centre's values as an examples line, continuous values at round-trip precision.
std::string centreLine(const vekFeatureAttrSet& schema, const vekSample& centre) {
  // Every value is followed by a comma, the last one too: a continuous 1.5 and a missing
  // continuous value give "1.5,?," and the line end. The class position is written like any other
  // feature.
  std::string line;
  for (int i = 0; i < schema.getFeatureCount(); ++i) {
    const vekFeatureAttr& f = *schema.getFeature(i);
    const double value = centre[static_cast<std::size_t>(i)];
    if (f.isNominal())
      line += escaped(f.formatValue(value));
    else
      line += vekValue::isMissing(value) ? std::string("?") : crt::formatRoundTrip(value);
    line += ',';
  }
  return line + '\n';
}

}  // namespace

vekSNMCLD& SNMCLDStreamIO::learned() const {
  if (!learned_) fail("No learned data to store");
  return *learned_;
}

void SNMCLDStreamIO::writeCreator(std::ostream& out) const {
  vekRoundTripPrecision precision(out);
  const vekSNMCLD& ld = learned();
  const vekMetric::Creator* metric = metricCreatorOf(ld.getMetricHolder());
  if (!metric) fail("The model has no metric");
  // The short name goes first because readCreator must find the factory before that factory can
  // parse the rest.
  metric->getFactory().writeShortName(out);
  metric->getFactory().writeCreator(out, *metric);
  if (const TransformUtils::Creator* transform = transformCreatorOf(ld.getTransformHolder())) {
    // This mark tells the reader whether a transform's name and creator follow or the iteration
    // count comes next.
    out << "1\n";
    transform->getFactory().writeShortName(out);
    TransformUtils::Factory::instance().writeCreator(out, *transform);
  } else {
    out << "0\n";
  }
  out << ld.getKMeansIterations() << '\n';
}

std::unique_ptr<vekSNMCLD> SNMCLDStreamIO::readCreator(std::istream& in) {
  // dynamic_cast gives null for a null pointer as well as for a factory of another kind, so the
  // one check below covers both.
  const auto* metricFactory = dynamic_cast<const vekMetric::Factory*>(vekMetric::Factory::instance().readFactory(in));
  if (!metricFactory) fail(missingFactory);
  std::unique_ptr<vekMetric::Creator> metric = metricFactory->readCreator(in);
  std::unique_ptr<TransformUtils::Creator> transform;
  switch (nextCharacter(in)) {
    case '1': {
      const auto* factory =
          dynamic_cast<const TransformUtils::Factory*>(TransformUtils::Factory::instance().readFactory(in));
      if (!factory) fail(missingFactory);
      transform = factory->readCreator(in);
      break;
    }
    case '0':
      break;
    default:
      fail("Couldn't locate the transformation existennce mark!");
  }
  // Zero is accepted; a negative or unreadable number is not.
  int iterations = -1;
  if (!(in >> iterations) || iterations < 0) fail("Invalid parameter 'KMeans iterations' read.");
  auto ld = std::make_unique<vekSNMCLD>();
  ld->adoptMetricCreator(std::move(metric));
  ld->adoptTransformCreator(std::move(transform));
  ld->setKMeansIterations(iterations);
  // The caller owns the result and this object keeps only a plain pointer, so the learned data
  // must outlive the later reads. The binding changes last: a failure further up leaves the
  // earlier one in place.
  learned_ = ld.get();
  return ld;
}

void SNMCLDStreamIO::writeStructure(std::ostream& out) const {
  vekRoundTripPrecision precision(out);
  writeSchema(out, learned().trainingStructure_.get());
}

// The schema is read completely before it is assigned, so a failed read leaves the previous
// structure untouched.
void SNMCLDStreamIO::readStructure(std::istream& in) { learned().trainingStructure_ = readSchema(in); }

void SNMCLDStreamIO::writeModifiedStructure(std::ostream& out) const {
  vekRoundTripPrecision precision(out);
  writeSchema(out, learned().transformedStructure_.get());
}

void SNMCLDStreamIO::readModifiedStructure(std::istream& in) { learned().transformedStructure_ = readSchema(in); }

void SNMCLDStreamIO::writeMetric(std::ostream& out) const {
  const vekMetric* metric = learned().getMetric();
  if (!metric) fail("The model has not been trained");
  vekRoundTripPrecision precision(out);
  metric->getFactory().writeObject(out, *metric);
}

void SNMCLDStreamIO::readMetric(std::istream& in) {
  vekSNMCLD& ld = learned();
  const vekMetric::Creator* creator = metricCreatorOf(ld.metric_);
  if (!creator) fail("The model has no metric");
  const vekDataSet& schema = needStructure(ld.transformedStructure_.get());
  std::unique_ptr<vekMetric> metric = creator->createMetric();
  metric->getFactory().readObject(in, *metric, &schema.getFeatures());
  // The holder receives the metric only once it has been read in full; an exception before this
  // discards the partial one.
  ld.metric_.setProduct(std::move(metric));
}

void SNMCLDStreamIO::writeTransform(std::ostream& out) const {
  const vekSNMCLD& ld = learned();
  if (!ld.transform_.hasCreator()) return;
  const vekTransform* transform = ld.transform_.getProduct();
  if (!transform) fail("The model has not been trained");
  vekRoundTripPrecision precision(out);
  TransformUtils::Factory::instance().writeState(out, *transform);
}

void SNMCLDStreamIO::readTransform(std::istream& in) {
  vekSNMCLD& ld = learned();
  const TransformUtils::Creator* creator = transformCreatorOf(ld.transform_);
  if (!creator) return;
  // Keys index the columns of the training structure: with 4 features, 0 to 3 are accepted.
  const int features = needStructure(ld.trainingStructure_.get()).getFeatureCount();
  std::unique_ptr<vekTransform> transform = creator->createTransform();
  TransformUtils::Factory::instance().readState(in, *transform);
  // Every column transform rewrites its own position of the examples it is given.
  for (const auto& column : transform->getTransforms())
    if (column->getKey() < 0 || column->getKey() >= features) fail("Error reading the key");
  ld.transform_.setProduct(std::move(transform));
}

void SNMCLDStreamIO::writePrototypes(std::ostream& out) const {
  const vekSNMCLD& ld = learned();
  vekRoundTripPrecision precision(out);
  // The layout is '{', feature count, class position, prototype count, one line per prototype, '}'
  // and then the class table.
  out << '{' << ld.store_.getFeatureCount() << ' ';
  writeTransformKey(out, ld.store_.getClassPosition());
  out << '\n' << ld.store_.size() << '\n';
  for (const auto& p : ld.store_) writePrototype(out, *p);
  out << '}';
  ld.classTable_.write(out);
}

void SNMCLDStreamIO::writePrototype(std::ostream& out, const SNMCPrototype& p) const {
  const vekSNMCLD& ld = learned();
  const vekDataSet& schema = needStructure(ld.transformedStructure_.get());
  // A prototype whose number has no record, such as -1 before numbering, is written with a default
  // counter. The size always comes from the prototype itself.
  SNMCPrototypeCounter counter;
  if (p.number >= 0 && static_cast<std::size_t>(p.number) < ld.counters_.size())
    counter = ld.counters_[static_cast<std::size_t>(p.number)];
  writeValue(out, p.getLabel());
  out << p.size << '\t' << counter.right << '\t' << counter.wrong << '\t'
      << centreLine(schema.getFeatures(), p.getCentre());
}

void SNMCLDStreamIO::readPrototypes(std::istream& in) {
  vekSNMCLD& ld = learned();
  if (nextCharacter(in) != '{') fail("'{' expected!");
  int features = 0;
  in >> features;
  const vekFeatureIndex key = readTransformKey(in);
  const vekDataSet& training = needStructure(ld.trainingStructure_.get());
  const vekDataSet& transformed = needStructure(ld.transformedStructure_.get());
  // Both schemas must agree with the header. The test for a negative key matters separately: two
  // schemas without a class would agree on it, yet isClassValue dereferences the class feature.
  if (features != training.getFeatureCount() || features != transformed.getFeatureCount() ||
      key != training.getClassIndex() || key != transformed.getClassIndex() || key < 0)
    fail("The prototypes do not fit the model's structure");
  // Old content goes only after the header has passed. The counters are cleared because
  // readPrototype fills them by number, and records beyond the new count would otherwise stay.
  ld.store_.reset(features, key);
  ld.trialCache_.invalidate();
  ld.counters_.clear();
  int count = -1;
  if (!(in >> count) || count < 0) fail("Unexpected number of prototypes");
  // Nothing is reserved for the count: a count beyond the text fails at the text's end.
  for (int i = 0; i < count; ++i) {
    double label;
    if (!readValue(in, label) || !isClassValue(transformed, label)) fail(badPrototype);
    std::unique_ptr<SNMCPrototype> p = ld.newPrototype(label);
    // Set before readPrototype, which uses it as the index of the counter record. writePrototypes
    // writes in store order and insert keeps equal labels in sequence, so for its output this is
    // also the store position.
    p->number = i;
    readPrototype(in, *p);
    ld.store_.insert(std::move(p));
  }
  if (nextCharacter(in) != '}') fail("'}' expected!");
  ld.classTable_.read(in);
  // The entry for the totals passes this check, since its label is the missing value.
  for (const auto& [label, info] : ld.classTable_)
    if (!isClassValue(transformed, label)) fail("Error reading the set");
}

void SNMCLDStreamIO::readPrototype(std::istream& in, SNMCPrototype& p) {
  vekSNMCLD& ld = learned();
  if (!ld.transformedStructure_) fail(noStructure);
  if (p.number < 0) fail(badPrototype);
  SNMCPrototypeCounter counter;
  if (!(in >> counter.size >> counter.right >> counter.wrong) || counter.size < 0 || counter.right < 0 ||
      counter.wrong < 0)
    fail(badPrototype);
  p.size = counter.size;
  const auto number = static_cast<std::size_t>(p.number);
  // Grows the table just far enough: number 2 on an empty table makes three records, the first two
  // default ones.
  if (ld.counters_.size() <= number) ld.counters_.resize(number + 1);
  ld.counters_[number] = counter;
  std::string line;
  // The numbers were extracted without their line end, so this takes the rest of the same line,
  // the centre's values.
  if (!readLine(in, line)) fail(badPrototype);
  vekFileDSIO(*ld.transformedStructure_, std::string()).readExampleValues(line, p.getCentre());
}
