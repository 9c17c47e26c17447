#pragma once
#include <iosfwd>
#include <string>
#include <string_view>

#include "dataset/vekDataSet.h"

// Reader and writer of the text dataset pair: a schema file "<base>.NAME" and an examples
// file "<base>.DATA". The stream operations also serve the "name" and "data" streams of
// compound files.
class vekFileDSIO {
 public:
  // lowerCaseExtensions: new files are written as ".name"/".data" (else ".NAME"/".DATA").
  vekFileDSIO(vekDataSet& dataset, const std::string& basePath, bool lowerCaseExtensions = false);
  virtual ~vekFileDSIO() = default;
  virtual void clearName() { basePath_.clear(); }

  void read();
  void write();

  void readNames(std::istream& in);
  void readData(std::istream& in);
  void readExample(std::string_view line);
  void readExampleValues(std::string_view line, vekSample& sample);
  void writeNames(std::ostream& out) const;
  void writeData(std::ostream& out) const;
  void writeExample(std::ostream& out, const vekExample& example) const;
  void writeCodes(std::ostream& out, const vekFeatureAttr& feature) const;
  void readCodes(std::istream& in, vekFeatureAttr& feature);
  void writeOrderings(std::ostream& out) const;
  void readOrderings(std::istream& in);

  // The file of a pair with the given extension ("NAME" or "DATA"): the exact name when it
  // exists, else a file of that name in any case in the same folder, else the exact name.
  static std::string findPairFile(const std::string& basePath, const std::string& extension);
  // Base path of a pair file (its final extension removed); lowerCase tells whether the
  // extension was typed in lower case.
  static std::string basePathOf(const std::string& path, bool* lowerCase = nullptr);
  // Upper-case base name: what a dataset read from a pair is called.
  static std::string datasetNameOf(const std::string& basePath);

 private:
  std::string pairFileForWriting(const std::string& extension) const;
  void appendExample(std::string& line, const vekExample& example) const;

  vekDataSet& dataset_;
  std::string basePath_;
  bool lowerCaseExtensions_;
};
