#include "dataset/vekFileDSIO.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <stdexcept>
#include <unordered_map>
#include <utility>
#include <vector>

#include "dataset/vekLineReader.h"
#include "dataset/vekOrderedWork.h"
#include "dataset/vekStoredText.h"
#include "runtime/AtomicFileGroup.h"
#include "runtime/NumberText.h"

namespace {

// Case rules of file names are ASCII only, whatever the process locale.
char upperAscii(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

std::string upper(std::string text) {
  for (char& c : text) c = upperAscii(c);
  return text;
}

bool equalsIgnoringCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() &&
         std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return upperAscii(x) == upperAscii(y); });
}

// Why a code text would not read back from a code block as it stands (lines are trimmed,
// empty lines and lines starting with "/" skipped, "?" is the missing value and the end
// line closes the block); null when it reads back.
const char* unstorableCode(const std::string& code) {
  if (code.empty()) return "it is empty";
  if (code.find_first_of("\r\n") != std::string::npos) return "it holds a line end";
  if (trim(code) != code) return "it starts or ends with a blank";
  if (code.front() == '/') return "it starts with \"/\"";
  if (code == "?") return "\"?\" stands for a missing value";
  if (code == "#End of codes") return "it is the line that ends the codes";
  return nullptr;
}

// Refuses, before anything is written, a schema with a code that would come back as another
// code, in another order, or not at all.
void checkCodesStorable(const vekFeatureAttrSet& schema) {
  for (int i = 0; i < schema.getFeatureCount(); ++i) {
    const vekFeatureAttr& f = *schema.getFeature(i);
    if (!f.isNominal() || !f.getCodes()) continue;
    for (const auto& code : *f.getCodes())
      if (const char* reason = unstorableCode(code))
        throw std::runtime_error("The code \"" + code + "\" of the feature " + f.getName() + " cannot be saved: " +
                                 reason);
  }
}

// A continuous value written as a short plain number, read straight from the line without
// cutting its token first; false (the line untouched) for any other token, which the
// feature then parses. Gives what the feature's parser gives for the token.
bool readPlainNumber(std::string_view& line, double& value) {
  double number;
  const std::size_t length = crt::parseShortDecimalPrefix(line, number);
  if (length == 0 || (length < line.size() && !isSeparator(line[length]))) return false;
  value = number;
  cutToken(line, length);
  return true;
}

// Reads the values of one example line into a sample; nominal(i, token) gives the value
// of a nominal feature's token.
template <class NominalValue>
void readValues(vekFeatureAttrSet& schema, std::string_view line, vekSample& sample, NominalValue&& nominal) {
  thread_local std::string scratch;
  std::string_view token;
  const int count = schema.getFeatureCount();
  for (int i = 0; i < count; ++i) {
    vekFeatureAttr* feature = schema.getFeature(i);
    if (!feature->isNominal() && readPlainNumber(line, sample[static_cast<std::size_t>(i)])) continue;
    if (!nextToken(line, token, scratch))
      throw std::runtime_error("No value at position " + std::to_string(i) + " was found");
    try {
      sample[static_cast<std::size_t>(i)] = feature->isNominal() ? nominal(i, token) : feature->parseValue(token);
    } catch (const std::exception& e) {
      throw std::runtime_error(std::string(e.what()) + "  at position " + feature->getName() + " was found");
    }
  }
}

// The codes of a run of example lines read off the reading thread, which must not touch
// the features' code lists. A text a feature held when reading began keeps its code; any
// other is numbered on after those, in the order the run meets it, until the run is merged
// in file order, which adds the codes in the order a serial read would.
class RunCodes {
 public:
  explicit RunCodes(const std::vector<vekCodeList>& known) : known_(&known), met_(known.size()) {}

  double code(int feature, std::string_view text) {
    if (text == "?") return getMissingValue();
    const vekCodeList& known = (*known_)[static_cast<std::size_t>(feature)];
    const int found = known.find(text);
    if (found >= 0) return found;
    vekCodeList& met = met_[static_cast<std::size_t>(feature)];
    const int metAt = met.find(text);
    return static_cast<double>(known.size()) + (metAt >= 0 ? metAt : met.push_back(std::string(text)));
  }

  // Adds the codes met to their features and gives the samples the features' codes.
  void merge(vekFeatureAttrSet& schema, std::vector<vekSample>& samples) const {
    for (std::size_t f = 0; f < met_.size(); ++f) {
      if (met_[f].empty()) continue;
      vekFeatureAttr* feature = schema.getFeature(static_cast<vekFeatureIndex>(f));
      feature->prepareCodes();
      vekCodeList& codes = *feature->getCodes();
      std::vector<double> codeOf;
      for (const std::string& text : met_[f]) {
        const int found = codes.find(text);
        codeOf.push_back(found >= 0 ? found : codes.push_back(text));
      }
      const double first = static_cast<double>((*known_)[f].size());
      for (vekSample& sample : samples) {
        double& value = sample[f];
        if (!vekValue::isMissing(value) && value >= first) value = codeOf[static_cast<std::size_t>(value - first)];
      }
    }
  }

 private:
  const std::vector<vekCodeList>* known_;
  std::vector<vekCodeList> met_;
};

// The codes of each nominal feature as reading begins (none for a continuous one).
std::vector<vekCodeList> knownCodes(const vekFeatureAttrSet& schema) {
  std::vector<vekCodeList> known(static_cast<std::size_t>(schema.getFeatureCount()));
  for (int i = 0; i < schema.getFeatureCount(); ++i)
    if (const vekCodeList* codes = schema.getFeature(i)->getCodes()) known[static_cast<std::size_t>(i)] = *codes;
  return known;
}

// A run of example lines, joined by LF, and what reading them gave: the samples of the
// lines before the first bad one and that line's error.
struct LineRun {
  std::string text;
  std::size_t lines = 0;
  std::vector<vekSample> samples;
  std::unique_ptr<RunCodes> codes;
  std::exception_ptr error;

  void add(std::string_view line) {
    text.append(line);
    text += '\n';
    ++lines;
  }

  void parse(vekFeatureAttrSet& schema, const std::vector<vekCodeList>& known) {
    codes = std::make_unique<RunCodes>(known);
    samples.reserve(lines);
    const auto count = static_cast<std::size_t>(schema.getFeatureCount());
    const auto nominal = [this](int i, std::string_view token) { return codes->code(i, token); };
    try {
      for (std::string_view rest(text); !rest.empty();) {
        const std::size_t end = rest.find('\n');
        vekSample sample(count);
        readValues(schema, rest.substr(0, end), sample, nominal);
        samples.push_back(std::move(sample));
        rest.remove_prefix(end + 1);
      }
    } catch (...) {
      error = std::current_exception();
    }
    // Runs wait for their turn without their text, which would add to the peak of reading.
    std::string().swap(text);
  }
};

void addExample(vekDataSet& dataset, const vekSample& sample) {
  if (dataset.isCalibrated())
    dataset.addItem(sample, sample[static_cast<std::size_t>(dataset.getClassIndex())], 1.0);
  else
    dataset.addItem(sample, 1.0);
}

// Adds a run's examples, then throws the error of its bad line if it has one.
void addRun(vekDataSet& dataset, LineRun run) {
  run.codes->merge(dataset.getFeatures(), run.samples);
  for (const vekSample& sample : run.samples) addExample(dataset, sample);
  if (run.error) std::rethrow_exception(run.error);
}

// The features of a schema by name, found without walking the features, which would make
// a schema of many features with a code block each take quadratic time. The first feature
// of a name wins, as with vekFeatureAttrSet::findFeature.
class FeatureNames {
 public:
  explicit FeatureNames(vekFeatureAttrSet& schema) : schema_(schema) {
    for (vekFeatureIndex i = 0; i < schema.getFeatureCount(); ++i) add(i);
  }

  void add(vekFeatureIndex index) { indices_.try_emplace(schema_.getFeature(index)->getName(), index); }

  vekFeatureAttr* find(const std::string& name) const {
    const auto found = indices_.find(name);
    return found == indices_.end() ? nullptr : schema_.getFeature(found->second);
  }

 private:
  vekFeatureAttrSet& schema_;
  std::unordered_map<std::string, vekFeatureIndex> indices_;
};

std::string firstToken(const std::string& line) {
  std::string_view rest(line);
  std::string token;
  nextToken(rest, token);
  return token;
}

}  // namespace

vekFileDSIO::vekFileDSIO(vekDataSet& dataset, const std::string& basePath, bool lowerCaseExtensions)
    : dataset_(dataset), basePath_(basePath), lowerCaseExtensions_(lowerCaseExtensions) {}

std::string vekFileDSIO::findPairFile(const std::string& basePath, const std::string& extension) {
  const std::string exact = basePath + "." + extension;
  if (crt::pathExists(exact)) return exact;
  namespace fs = std::filesystem;
  const fs::path wanted(exact);
  const fs::path folder = wanted.parent_path().empty() ? fs::path(".") : wanted.parent_path();
  const std::string name = wanted.filename().string();
  std::error_code error;
  for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error))
    if (equalsIgnoringCase(it->path().filename().string(), name))
      return (wanted.parent_path() / it->path().filename()).string();
  return exact;
}

std::string vekFileDSIO::basePathOf(const std::string& path, bool* lowerCase) {
  const std::size_t slash = path.find_last_of("/\\");
  const std::size_t dot = path.rfind('.');
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) {
    if (lowerCase) *lowerCase = false;
    return path;
  }
  if (lowerCase) {
    const std::string ext = path.substr(dot + 1);
    *lowerCase = !ext.empty() && std::none_of(ext.begin(), ext.end(), [](char c) { return c >= 'A' && c <= 'Z'; });
  }
  return path.substr(0, dot);
}

std::string vekFileDSIO::datasetNameOf(const std::string& basePath) {
  const std::size_t slash = basePath.find_last_of("/\\");
  return upper(slash == std::string::npos ? basePath : basePath.substr(slash + 1));
}

std::string vekFileDSIO::pairFileForWriting(const std::string& extension) const {
  const std::string existing = findPairFile(basePath_, extension);
  if (crt::pathExists(existing)) return existing;
  const std::string lower = extension == "NAME" ? "name" : "data";
  return basePath_ + "." + (lowerCaseExtensions_ ? lower : extension);
}

void vekFileDSIO::read() {
  dataset_.clear();
  std::ifstream names(findPairFile(basePath_, "NAME"), std::ios::binary);
  if (!names) throw std::runtime_error("Error opening the NAME-file");
  std::ifstream data(findPairFile(basePath_, "DATA"), std::ios::binary);
  if (!data) throw std::runtime_error("Error opening the DATA-file");
  crt::useClassicLocale(names);
  crt::useClassicLocale(data);
  try {
    readNames(names);
    readData(data);
  } catch (const std::exception& inner) {
    dataset_.clear();
    throw std::runtime_error(std::string("Error reading the files:\n") + inner.what());
  }
  dataset_.setName(datasetNameOf(basePath_));
}

void vekFileDSIO::write() {
  const std::string paths[] = {pairFileForWriting("NAME"), pairFileForWriting("DATA")};
  const char* const names[] = {"NAME", "DATA"};
  crt::AtomicFileGroup files;
  // The text of the failure, then the file and the system's reason on the lines after it.
  const auto failure = [&](const char* what, std::size_t i) {
    return std::runtime_error(std::string("Error ") + what + " the " + names[i] + "-file\n" + paths[i] + "\n" +
                              files.failureReason());
  };
  std::ostream* streams[2] = {};
  for (std::size_t i = 0; i < 2; ++i) {
    streams[i] = files.open(paths[i]);
    if (!streams[i]) throw failure("opening", i);
    crt::useClassicLocale(*streams[i]);
  }
  writeNames(*streams[0]);
  if (!files.finish(0)) throw failure("writing", 0);
  writeData(*streams[1]);
  if (!files.finish(1)) throw failure("writing", 1);
  if (!files.commit()) throw failure("writing", files.failedEntry());
}

void vekFileDSIO::readNames(std::istream& in) {
  const crt::ClassicLocaleScope classic(in);
  vekFeatureAttrSet& schema = dataset_.getFeatures();
  std::string line, token;
  if (!readLine(in, line) || firstToken(line) != "#attributes")
    throw std::runtime_error("No #attributes statement found");
  FeatureNames names(schema);
  std::string ending;
  while (readLine(in, line)) {
    const std::size_t codesAt = line.find("#codes");
    if (codesAt != std::string::npos) {
      const std::size_t nameAt = std::min(line.size(), codesAt + 7);
      vekFeatureAttr* feature = names.find(trim(std::string_view(line).substr(nameAt)));
      if (!feature) throw std::runtime_error(".name file integrity error - feature cannot be found");
      readCodes(in, *feature);
      continue;
    }
    std::string_view rest(line);
    std::string name;
    if (!nextToken(rest, name)) throw std::runtime_error("No feature name found");
    if (name == "#class" || name == "#noclass") {
      ending = name;
      break;
    }
    std::string type;
    if (!nextToken(rest, type)) throw std::runtime_error("No feature type found");
    const bool nominal = type != "continuous";
    const vekFeatureIndex index = schema.addFeature(name, nominal ? 1 : 0, 1.0);
    names.add(index);
    vekFeatureAttr* feature = schema.getFeature(index);
    if (nominal) feature->prepareCodes();
    std::string visibility;
    if (nextToken(rest, visibility)) {
      if (visibility == "hidden") schema.hideFeature(index);
      std::string weightText;
      if (!nextToken(rest, weightText)) throw std::runtime_error("Weight expected");
      double weight;
      if (!crt::parseDouble(weightText, weight) || !(weight >= 0 && weight <= 1))
        throw std::runtime_error("Weight must be in range [0, 1]");
      feature->setWeight(weight);
    }
  }
  if (ending == "#class") {
    if (!readLine(in, line) || firstToken(line).empty()) throw std::runtime_error("No label name found");
    vekFeatureAttr* feature = names.find(firstToken(line));
    if (!feature) throw std::runtime_error(".name file integrity error - feature cannot be found");
    dataset_.setClassFeature(feature);
  }
  if (!ending.empty() && readLine(in, line) && line == "#orderings") readOrderings(in);
}

void vekFileDSIO::readCodes(std::istream& in, vekFeatureAttr& feature) {
  std::string line;
  for (;;) {
    if (!readLine(in, line)) throw std::runtime_error("End of codifications section expected!");
    if (line == "#End of codes") return;
    feature.parseValue(line);
  }
}

void vekFileDSIO::readOrderings(std::istream& in) {
  std::string line, token;
  vekFeatureAttrSet& schema = dataset_.getFeatures();
  if (!readLine(in, line)) {
    // Without a visible feature the ordering is written as an empty line, which reads as none.
    if (schema.getVisibleFeatureCount() == 0) return;
    throw std::runtime_error("couldn't locate the orderings");
  }
  // The listed features go first, in the order listed, the others after them in the order
  // they had. The writer lists each feature once; a repeated one marks a damaged file (and
  // moving it again and again would take quadratic time).
  std::vector<char> shown(static_cast<std::size_t>(schema.getFeatureCount()), 0), listed(shown.size(), 0);
  for (vekFeatureIndex index : schema.getOrder().indices()) shown[static_cast<std::size_t>(index)] = 1;
  std::vector<vekFeatureIndex> order;
  std::string_view rest(line);
  while (nextToken(rest, token)) {
    int index;
    if (!crt::parseInt(token, index) || index < 0 || index >= schema.getFeatureCount() ||
        listed[static_cast<std::size_t>(index)])
      throw std::runtime_error("Error reading the key");
    listed[static_cast<std::size_t>(index)] = 1;
    // The writer never lists hidden or class features; ignore them so they stay hidden.
    if (shown[static_cast<std::size_t>(index)]) order.push_back(index);
  }
  for (vekFeatureIndex index : schema.getOrder().indices())
    if (!listed[static_cast<std::size_t>(index)]) order.push_back(index);
  schema.getOrder().indices() = std::move(order);
}

void vekFileDSIO::readData(std::istream& in) {
  const crt::ClassicLocaleScope classic(in);
  // Runs of lines are cut here, in order, read into samples on several threads and added
  // in file order; the first bad line in the file stops the reading, as it would serially.
  // Short runs keep the text in flight small.
  constexpr std::size_t runLength = 1024;
  vekFeatureAttrSet& schema = dataset_.getFeatures();
  const std::vector<vekCodeList> known = knownCodes(schema);
  vekOrderedWork<LineRun> work(vekOrderedWork<LineRun>::defaultThreads(),
                               [&schema, &known](LineRun& run) { run.parse(schema, known); });
  vekLineReader lines(in);
  std::string_view line;
  LineRun run;
  for (bool more = true; more;) {
    more = lines.next(line) && line != "#end of examples";
    if (more) run.add(line);
    if (run.lines == runLength || (!more && run.lines > 0)) work.submit(std::exchange(run, LineRun()));
    while (work.pending() > 0 && (!more || work.pending() >= work.window())) addRun(dataset_, work.take());
  }
}

void vekFileDSIO::readExample(std::string_view line) {
  vekSample sample(static_cast<std::size_t>(dataset_.getFeatureCount()));
  readExampleValues(line, sample);
  addExample(dataset_, sample);
}

void vekFileDSIO::readExampleValues(std::string_view line, vekSample& sample) {
  vekFeatureAttrSet& schema = dataset_.getFeatures();
  readValues(schema, line, sample,
             [&schema](int i, std::string_view token) { return schema.getFeature(i)->parseValue(token); });
}

void vekFileDSIO::writeNames(std::ostream& out) const {
  const crt::ClassicLocaleScope classic(out);
  const vekFeatureAttrSet& schema = dataset_.getFeatures();
  checkCodesStorable(schema);
  out << "#attributes\n";
  for (int i = 0; i < schema.getFeatureCount(); ++i) {
    const vekFeatureAttr& f = *schema.getFeature(i);
    writeEscaped(out, f.getName());
    out << '\t' << (f.isNominal() ? "nominal" : "continuous") << '\t' << (f.isHidden() ? "hidden" : "visible")
        << '\t' << f.getWeight() << '\n';
    if (f.isNominal() && f.getCodes()) writeCodes(out, f);
  }
  if (schema.hasClassFeature()) {
    out << "#class\n";
    writeEscaped(out, schema.getClassFeature()->getName());
    out << '\n';
  } else {
    out << "#noclass\n";
  }
  writeOrderings(out);
}

void vekFileDSIO::writeCodes(std::ostream& out, const vekFeatureAttr& feature) const {
  out << "#codes " << feature.getName() << '\n';
  for (const auto& code : *feature.getCodes()) out << code << '\n';
  out << "#End of codes\n";
}

void vekFileDSIO::writeOrderings(std::ostream& out) const {
  out << "#orderings\n";
  for (vekFeatureIndex index : dataset_.getFeatures().getOrder().indices()) out << index << " \t";
  out << '\n';
}

void vekFileDSIO::appendExample(std::string& line, const vekExample& example) const {
  const vekFeatureAttrSet& schema = dataset_.getFeatures();
  for (int i = 0; i < schema.getFeatureCount(); ++i) {
    schema.getFeature(i)->appendValue(line, example.sample[static_cast<std::size_t>(i)], true);
    line += ',';
  }
  line += '\n';
}

void vekFileDSIO::writeData(std::ostream& out) const {
  const crt::ClassicLocaleScope classic(out);
  // Runs of examples are formatted on several threads and written in file order, one
  // stream write per run.
  constexpr std::size_t runLength = 4096;
  struct Run {
    std::size_t first = 0, last = 0;
    std::string text;
  };
  const vekDataSet::Items& items = dataset_.items();
  vekOrderedWork<Run> work(vekOrderedWork<Run>::defaultThreads(), [this, &items](Run& run) {
    for (std::size_t i = run.first; i < run.last; ++i) appendExample(run.text, items[i]);
  });
  std::size_t next = 0;
  while (next < items.size() || work.pending() > 0) {
    for (; next < items.size() && work.pending() < work.window(); next = std::min(items.size(), next + runLength))
      work.submit({next, std::min(items.size(), next + runLength), {}});
    const Run run = work.take();
    out.write(run.text.data(), static_cast<std::streamsize>(run.text.size()));
  }
}

void vekFileDSIO::writeExample(std::ostream& out, const vekExample& example) const {
  std::string line;
  appendExample(line, example);
  out << line;
}
