#pragma once
#include <gtest/gtest.h>

#include <clocale>
#include <locale>
#include <stdexcept>

// Runs each test of a fixture under a comma-decimal process locale, and puts the classic one
// back after; skips the test where that locale is not installed.
template <class Base = ::testing::Test>
class CommaLocaleTest : public Base {
 protected:
  void SetUp() override {
    try {
      previous_ = std::locale::global(std::locale("de_DE.UTF-8"));
    } catch (const std::runtime_error&) {
      GTEST_SKIP() << "locale de_DE.UTF-8 is not installed";
    }
    active_ = true;
  }
  void TearDown() override {
    if (active_) std::locale::global(previous_);
    std::setlocale(LC_ALL, "C");
  }

 private:
  std::locale previous_;
  bool active_ = false;
};
