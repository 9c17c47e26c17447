#pragma once
// Resident memory of a benchmark program.
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>

// Resident memory of the process from /proc: current and peak, in bytes; the peak can be
// reset where the kernel allows it.
namespace resident {
inline long long field(const char* name) {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line))
    if (line.rfind(name, 0) == 0) return std::atoll(line.c_str() + std::strlen(name)) * 1024;
  return -1;
}
inline long long now() { return field("VmRSS:"); }
inline long long peak() { return field("VmHWM:"); }
inline bool resetPeak() {
  std::ofstream clear("/proc/self/clear_refs");
  clear << "5";
  clear.flush();
  return static_cast<bool>(clear);
}
}  // namespace resident
