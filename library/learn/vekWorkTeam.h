#pragma once
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <mutex>
#include <thread>
#include <vector>

// A small team of threads for scans that are short (tens of microseconds) and repeated
// many thousand times, where starting threads per scan would cost more than the scan.
// A scan is cut into pieces that the calling thread and the members claim one by one, so
// the caller never waits for a member that has not started (on a busy machine it simply
// does the pieces itself); between scans the members spin briefly, then sleep. Jobs must
// not throw.
class vekWorkTeam {
 public:
  // size: the number of threads including the caller; 0 or 1 runs everything inline.
  explicit vekWorkTeam(unsigned size);
  ~vekWorkTeam();
  vekWorkTeam(const vekWorkTeam&) = delete;
  vekWorkTeam& operator=(const vekWorkTeam&) = delete;

  unsigned size() const { return size_; }

  // Cuts [0, count) into piecesFor(count, pieceSize) contiguous pieces in index order and
  // calls job(begin, end, piece) once for each, piece 0 covering the lowest indices.
  template <class Job>
  void forRanges(std::size_t count, std::size_t pieceSize, Job&& job) {
    const unsigned pieces = piecesFor(count, pieceSize);
    if (pieces <= 1 || size_ <= 1) return forRangesHere(count, pieceSize, job);
    if (!nextScanShared(count)) return forRangesHere(count, pieceSize, job);
    auto runPiece = [&](unsigned piece) { job(count * piece / pieces, count * (piece + 1) / pieces, piece); };
    Thunk<decltype(runPiece)> thunk(runPiece);
    runPieces(thunk, pieces);
  }

  // The same pieces, all run by the calling thread.
  template <class Job>
  static void forRangesHere(std::size_t count, std::size_t pieceSize, Job&& job) {
    const unsigned pieces = piecesFor(count, pieceSize);
    for (unsigned piece = 0; piece < pieces; ++piece) job(count * piece / pieces, count * (piece + 1) / pieces, piece);
  }

  // job(begin, end) over the same pieces, on the team if there is one, otherwise here, for
  // jobs that may throw: the first failure of a piece is rethrown once every piece has run.
  template <class Job>
  static void scan(vekWorkTeam* team, std::size_t count, std::size_t pieceSize, Job&& job) {
    if (!team) return forRangesHere(count, pieceSize, [&](std::size_t begin, std::size_t end, unsigned) { job(begin, end); });
    std::exception_ptr failure;
    std::mutex failureLock;
    team->forRanges(count, pieceSize, [&](std::size_t begin, std::size_t end, unsigned) {
      try {
        job(begin, end);
      } catch (...) {
        std::lock_guard<std::mutex> lock(failureLock);
        if (!failure) failure = std::current_exception();
      }
    });
    if (failure) std::rethrow_exception(failure);
  }

  // The number of pieces forRanges makes, for sizing per-piece results (0 for no items).
  static unsigned piecesFor(std::size_t count, std::size_t pieceSize);

  // A size suited to a scan over the given number of items, within the library's thread
  // count (vekParallel::threadCount).
  static unsigned suitedSize(std::size_t items);

 private:
  struct Job {
    virtual void run(unsigned piece) = 0;
    virtual ~Job() = default;
  };
  template <class F>
  struct Thunk final : Job {
    explicit Thunk(F& f) : f_(f) {}
    void run(unsigned piece) override { f_(piece); }
    F& f_;
  };

  void runPieces(Job& job, unsigned pieces);
  // Claims and runs pieces of the scan with the given epoch while any are left.
  void claimPieces(std::uint32_t epoch);
  void memberLoop();
  // Whether the next scan is shared, by the timing of recent runs of scans.
  bool nextScanShared(std::size_t items);

  unsigned size_;
  std::vector<std::thread> members_;
  std::atomic<Job*> job_{nullptr};
  // The scan being handed out: its epoch, its number of pieces and the next unclaimed
  // piece, in one word, so that a member late for one scan can never claim a piece of the
  // next with the old job.
  std::atomic<std::uint64_t> scan_{0};
  std::atomic<std::uint32_t> finished_{0};
  // The epoch members sleep on; changing it wakes them.
  std::atomic<std::uint32_t> epoch_{0};
  std::atomic<bool> stopping_{false};
  // The timing runs: a run of scans shared, a run alone, then a long run the faster way.
  enum class Phase { TimingShared, TimingAlone, Keeping };
  Phase phase_ = Phase::TimingShared;
  unsigned scansInPhase_ = 0;
  std::uint32_t phaseStart_ = 0;
  std::size_t itemsInPhase_ = 0;
  double sharedCost_ = 0.0;
  bool keepShared_ = true;
};
