#pragma once
#include <iosfwd>
#include <memory>

class vekSNMCLD;
class SNMCPrototype;

// The texts of the six streams a stored SNMC model is made of, bound to one learned data:
// "creator", "structure", "ModifiedStructure", "metric", "transform" and "prototypes".
// Writing may go in any order. Reading must go in that order: readCreator makes the
// learned data (always the default form) and binds this object to it, and every later
// reader checks what it reads against what was read before. Readers throw
// std::runtime_error on malformed text; the half-read learned data is then the caller's to
// delete. Doubles are written so that they read back unchanged.
class SNMCLDStreamIO {
 public:
  explicit SNMCLDStreamIO(vekSNMCLD* learned = nullptr) : learned_(learned) {}

  vekSNMCLD* getLearnedData() const { return learned_; }

  void writeCreator(std::ostream& out) const;
  std::unique_ptr<vekSNMCLD> readCreator(std::istream& in);
  void writeStructure(std::ostream& out) const;
  void readStructure(std::istream& in);
  void writeModifiedStructure(std::ostream& out) const;
  void readModifiedStructure(std::istream& in);
  void writeMetric(std::ostream& out) const;
  void readMetric(std::istream& in);
  // Nothing is written, and nothing read, for a model without initial discretization.
  void writeTransform(std::ostream& out) const;
  void readTransform(std::istream& in);
  void writePrototypes(std::ostream& out) const;
  void readPrototypes(std::istream& in);

  // One prototype's line: label, size, right, wrong, then the centre's values.
  void writePrototype(std::ostream& out, const SNMCPrototype& prototype) const;
  // The rest of a prototype's line after its label, into the prototype and the counter
  // record at its number.
  void readPrototype(std::istream& in, SNMCPrototype& prototype);

 private:
  vekSNMCLD& learned() const;

  vekSNMCLD* learned_;
};
