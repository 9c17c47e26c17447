#pragma once
#include <string>

#include "support/TempFolder.h"

// Knowledge bases written for a test: a schema and an examples text under one base path.
namespace visualiserTest {

// Writes <name>.NAME and <name>.DATA into the folder and gives the base path.
inline std::string writeKnowledgeBase(const TempFolder& folder, const std::string& schema, const std::string& examples,
                                      const std::string& name = "kb") {
  folder.write(name + ".NAME", schema);
  folder.write(name + ".DATA", examples);
  return folder.file(name);
}
}  // namespace visualiserTest
