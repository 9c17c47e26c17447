#pragma once
#include <string_view>

// The resource script built into the program (resources/tesra.rc).
std::string_view tesraResourceScript();
