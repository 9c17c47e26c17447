/*
 * Keeps per-class figures in a map keyed by label and moves them through text streams. The table
 * writes its entries in label order between parentheses, each entry between angle brackets, and
 * reading rebuilds the map from that form.
 */
#include "learn/snmc/SNMCClassTable.h"

#include <istream>
#include <ostream>
#include <stdexcept>

void SNMCClassInfo::write(std::ostream& out) const {
  out << "< ";
  writeValue(out, label);
  out << ' ' << size << ' ' << right << ' ' << wrong << ' ' << '>';
}

void SNMCClassInfo::read(std::istream& in) {
  char open = 0, close = 0;
  in >> open;
  // With failbit set, the >> extractions below store nothing more, so the single check at the end
  // covers this case too.
  if (open != '<') in.setstate(std::ios::failbit);
  readValue(in, label);
  in >> size >> right >> wrong >> close;
  if (close != '>' || size < 0 || right < 0 || wrong < 0) in.setstate(std::ios::failbit);
  if (in.fail()) throw std::runtime_error("Error Info");
}

SNMCClassInfo& SNMCClassTable::find(double label) {
  auto [it, inserted] = entries_.try_emplace(label);
  if (inserted) it->second.label = label;
  return it->second;
}

const SNMCClassInfo* SNMCClassTable::lookup(double label) const {
  const auto it = entries_.find(label);
  return it == entries_.end() ? nullptr : &it->second;
}

void SNMCClassTable::write(std::ostream& out) const {
  out << "( ";
  for (const auto& [label, info] : entries_) {
    info.write(out);
    out << ' ';
  }
  out << ')';
}

void SNMCClassTable::read(std::istream& in) {
  clear();
  char c = 0;
  if (!(in >> c) || c != '(') throw std::runtime_error("Error reading the set");
  while (in >> c) {
    if (c == ')') return;
    // The character just read belongs to the entry, whose own read expects the '<'.
    in.putback(c);
    SNMCClassInfo info;
    info.read(in);
    entries_.try_emplace(info.label, info);
  }
  throw std::runtime_error("Error reading the set");
}
