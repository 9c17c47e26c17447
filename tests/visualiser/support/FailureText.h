#pragma once
#include <exception>
#include <string>

namespace visualiserTest {

// The text of the exception an action throws, or "no failure".
template <class Action>
std::string failureOf(Action action) {
  try {
    action();
  } catch (const std::exception& e) {
    return e.what();
  }
  return "no failure";
}

}  // namespace visualiserTest
