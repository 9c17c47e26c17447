#pragma once
#include <string>

// An identifier as SQL text: in double quotes, each quote inside doubled, so any name
// (blanks, quotes, keywords) stays one identifier.
std::string quoteIdentifier(const std::string& name);
// A string literal: in single quotes, each one inside doubled.
std::string quoteString(const std::string& text);
