#include "learn/vekWorkTeam.h"

#include <algorithm>

#include "learn/vekParallel.h"
#include "runtime/TickClock.h"

namespace {
// Between scans a member spins this many rounds (some tens of microseconds) before sleeping.
constexpr int spinRounds = 2000;

// The scan word: epoch in the top 24 bits, then the piece count and the next piece in 20 each.
constexpr unsigned pieceBits = 20;
constexpr std::uint64_t pieceMask = (std::uint64_t{1} << pieceBits) - 1;
constexpr std::uint32_t epochMask = (1u << 24) - 1;

std::uint64_t packScan(std::uint32_t epoch, std::uint64_t pieces) {
  return (std::uint64_t{epoch & epochMask} << (2 * pieceBits)) | (pieces << pieceBits);
}
std::uint32_t epochOf(std::uint64_t scan) { return static_cast<std::uint32_t>(scan >> (2 * pieceBits)); }
unsigned piecesOf(std::uint64_t scan) { return static_cast<unsigned>((scan >> pieceBits) & pieceMask); }
unsigned nextOf(std::uint64_t scan) { return static_cast<unsigned>(scan & pieceMask); }

inline void relax() {
#if defined(__x86_64__) || defined(__i386__)
  __builtin_ia32_pause();
#else
  std::this_thread::yield();
#endif
}
}  // namespace

vekWorkTeam::vekWorkTeam(unsigned size) : size_(std::max(1u, size)) {
  members_.reserve(size_ - 1);
  for (unsigned member = 1; member < size_; ++member) members_.emplace_back([this] { memberLoop(); });
}

vekWorkTeam::~vekWorkTeam() {
  stopping_.store(true, std::memory_order_release);
  epoch_.fetch_add(1, std::memory_order_release);
  epoch_.notify_all();
  for (auto& member : members_) member.join();
}

unsigned vekWorkTeam::piecesFor(std::size_t count, std::size_t pieceSize) {
  if (count == 0) return 0;
  const std::size_t size = std::max<std::size_t>(1, pieceSize);
  return static_cast<unsigned>(std::clamp<std::size_t>(count / size, 1, pieceMask));
}

unsigned vekWorkTeam::suitedSize(std::size_t items) {
  const auto configured = static_cast<std::size_t>(vekParallel::threadCount());
  return static_cast<unsigned>(std::clamp<std::size_t>(items / 128, 1, std::min<std::size_t>(configured, 16)));
}

void vekWorkTeam::runPieces(Job& job, unsigned pieces) {
  const std::uint32_t epoch = epoch_.load(std::memory_order_relaxed) + 1;
  job_.store(&job, std::memory_order_relaxed);
  finished_.store(0, std::memory_order_relaxed);
  scan_.store(packScan(epoch, pieces), std::memory_order_release);
  epoch_.store(epoch, std::memory_order_release);
  epoch_.notify_all();
  claimPieces(epoch);
  for (int round = 0; finished_.load(std::memory_order_acquire) != pieces; ++round) {
    if (round < spinRounds)
      relax();
    else
      std::this_thread::yield();
  }
}

// Costs are milliseconds per item over runs long enough (some thousand scans) for the
// millisecond clock.
bool vekWorkTeam::nextScanShared(std::size_t items) {
  constexpr unsigned timingRun = 1024, keepingRun = 16 * timingRun;
  if (scansInPhase_ == 0) {
    phaseStart_ = crt::tickCount();
    itemsInPhase_ = 0;
  }
  itemsInPhase_ += items;
  const Phase phase = phase_;
  if (++scansInPhase_ >= (phase == Phase::Keeping ? keepingRun : timingRun)) {
    const double cost = static_cast<double>(crt::tickCount() - phaseStart_) / static_cast<double>(itemsInPhase_);
    if (phase == Phase::TimingShared) sharedCost_ = cost;
    if (phase == Phase::TimingAlone) keepShared_ = sharedCost_ <= cost;
    phase_ = phase == Phase::TimingShared ? Phase::TimingAlone
             : phase == Phase::TimingAlone ? Phase::Keeping
                                           : Phase::TimingShared;
    scansInPhase_ = 0;
  }
  return phase == Phase::TimingShared || (phase == Phase::Keeping && keepShared_);
}

// The job is read after the scan word and used only after a claim in the same epoch has
// succeeded: that scan is then still running, so its job is still the one published.
void vekWorkTeam::claimPieces(std::uint32_t epoch) {
  std::uint64_t scan = scan_.load(std::memory_order_acquire);
  while (epochOf(scan) == (epoch & epochMask) && nextOf(scan) < piecesOf(scan)) {
    Job* job = job_.load(std::memory_order_acquire);
    if (scan_.compare_exchange_weak(scan, scan + 1, std::memory_order_acq_rel, std::memory_order_acquire)) {
      job->run(nextOf(scan));
      finished_.fetch_add(1, std::memory_order_release);
      scan = scan_.load(std::memory_order_acquire);
    }
  }
}

void vekWorkTeam::memberLoop() {
  std::uint32_t seen = 0;
  for (;;) {
    std::uint32_t epoch;
    for (int round = 0; (epoch = epoch_.load(std::memory_order_acquire)) == seen; ++round) {
      if (round < spinRounds)
        relax();
      else
        epoch_.wait(seen, std::memory_order_acquire);
    }
    seen = epoch;
    if (stopping_.load(std::memory_order_acquire)) return;
    claimPieces(epoch);
  }
}
