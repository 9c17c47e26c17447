#pragma once
// The library's random helpers, all drawn from the calling thread's C run-time generator.

// rand() / 32768 times x (x in single precision).
double randomReal(double x);
// trunc(rand() / 32768 times n), n in single precision: 0..n-1 for n >= 1.
int randomBelow(int n);

class UniformRandom {
 public:
  // When reseed is true the generator is seeded from the clock once.
  UniformRandom(double low, double high, bool reseed);
  // low + randomReal(width).
  double next() const;

 private:
  double low_;
  float width_;
};
