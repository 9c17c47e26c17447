#pragma once
#include <fstream>
#include <iterator>
#include <regex>
#include <string>

// The number of pages of a PDF file: its page objects, "/Type /Page" (not "/Pages").
inline int pdfPageCount(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  static const std::regex page("/Type\\s*/Page(?![s\\w])");
  return static_cast<int>(std::distance(std::sregex_iterator(bytes.begin(), bytes.end(), page), std::sregex_iterator()));
}
