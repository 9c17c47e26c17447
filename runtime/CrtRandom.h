#pragma once
// The C run-time random generator of the original platform, kept per thread so that
// seeded sequences (and thus evaluation splits) are reproducible and threads do not
// disturb each other's draws.
namespace crt {

inline constexpr int RAND_MAX_VALUE = 0x7FFF;

// Sets the calling thread's generator state.
void srand(unsigned seed);
// Next draw of the calling thread's generator, in 0..32767.
int rand();

}  // namespace crt
