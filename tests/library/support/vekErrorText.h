#pragma once
// The message a call fails with, for tests of error texts.
#include <exception>
#include <string>

namespace vekTest {

// The what() of the std::exception the call throws; empty when it throws none.
template <class Call>
std::string errorText(Call&& call) {
  try {
    call();
  } catch (const std::exception& e) {
    return e.what();
  }
  return {};
}

}  // namespace vekTest
