#include "learn/vekWorkTeam.h"

#include <algorithm>

#include "learn/vekParallel.h"

namespace {
// Between jobs a member spins this many rounds (some tens of microseconds) before sleeping.
constexpr int spinRounds = 4000;

inline void relax() {
#if defined(__x86_64__) || defined(__i386__)
  __builtin_ia32_pause();
#else
  std::this_thread::yield();
#endif
}

// Waits until the atomic no longer holds the value: spinning first, then sleeping.
std::uint32_t awaitChange(std::atomic<std::uint32_t>& word, std::uint32_t value) {
  std::uint32_t now;
  for (int round = 0; (now = word.load(std::memory_order_acquire)) == value; ++round) {
    if (round < spinRounds)
      relax();
    else
      word.wait(value, std::memory_order_acquire);
  }
  return now;
}
}  // namespace

vekWorkTeam::vekWorkTeam(unsigned size) : size_(std::max(1u, size)) {
  members_.reserve(size_ - 1);
  for (unsigned part = 1; part < size_; ++part) members_.emplace_back([this, part] { memberLoop(part); });
}

vekWorkTeam::~vekWorkTeam() {
  stopping_ = true;
  epoch_.fetch_add(1, std::memory_order_release);
  epoch_.notify_all();
  for (auto& member : members_) member.join();
}

unsigned vekWorkTeam::partsFor(std::size_t count, std::size_t minimumRange) const {
  const std::size_t byWork = count / std::max<std::size_t>(1, minimumRange);
  return static_cast<unsigned>(std::clamp<std::size_t>(byWork, 1, size_));
}

unsigned vekWorkTeam::suitedSize(std::size_t items) {
  const auto configured = static_cast<std::size_t>(vekParallel::threadCount());
  return static_cast<unsigned>(std::clamp<std::size_t>(items / 128, 1, std::min<std::size_t>(configured, 16)));
}

void vekWorkTeam::runOnAll(Job& job) {
  job_ = &job;
  remaining_.store(size_ - 1, std::memory_order_relaxed);
  epoch_.fetch_add(1, std::memory_order_release);
  epoch_.notify_all();
  job.run(0);
  for (std::uint32_t left = remaining_.load(std::memory_order_acquire); left != 0;)
    left = awaitChange(remaining_, left);
}

void vekWorkTeam::memberLoop(unsigned part) {
  std::uint32_t seen = 0;
  for (;;) {
    seen = awaitChange(epoch_, seen);
    if (stopping_) return;
    job_->run(part);
    if (remaining_.fetch_sub(1, std::memory_order_acq_rel) == 1) remaining_.notify_one();
  }
}
