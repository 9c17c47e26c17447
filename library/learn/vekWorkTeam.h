#pragma once
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <thread>
#include <vector>

// A small team of threads that runs one job at a time on every member, the calling thread
// taking part 0. Made for scans that are short (tens of microseconds) and repeated many
// thousand times: the members spin briefly between jobs before they sleep, so handing out
// a job costs far less than starting threads. Jobs must not throw.
class vekWorkTeam {
 public:
  // size: the number of parts including the caller; 0 or 1 runs everything inline.
  explicit vekWorkTeam(unsigned size);
  ~vekWorkTeam();
  vekWorkTeam(const vekWorkTeam&) = delete;
  vekWorkTeam& operator=(const vekWorkTeam&) = delete;

  unsigned size() const { return size_; }

  // Splits [0, count) into at most size() contiguous ranges in index order and calls
  // job(begin, end, part) for each, part 0 covering the lowest indices. Ranges shorter
  // than minimumRange are merged, so short scans stay on the calling thread.
  template <class Job>
  void forRanges(std::size_t count, std::size_t minimumRange, Job&& job) {
    const unsigned parts = partsFor(count, minimumRange);
    if (parts <= 1) {
      if (count > 0) job(std::size_t{0}, count, 0u);
      return;
    }
    auto runPart = [&](unsigned part) {
      if (part >= parts) return;
      job(count * part / parts, count * (part + 1) / parts, part);
    };
    Thunk<decltype(runPart)> thunk(runPart);
    runOnAll(thunk);
  }

  // The number of ranges forRanges makes for a count, for sizing per-part results.
  unsigned partsFor(std::size_t count, std::size_t minimumRange) const;

  // A size suited to a scan over the given number of items, within the library's thread
  // count (vekParallel::threadCount).
  static unsigned suitedSize(std::size_t items);

 private:
  struct Job {
    virtual void run(unsigned part) = 0;
    virtual ~Job() = default;
  };
  template <class F>
  struct Thunk final : Job {
    explicit Thunk(F& f) : f_(f) {}
    void run(unsigned part) override { f_(part); }
    F& f_;
  };

  void runOnAll(Job& job);
  void memberLoop(unsigned part);

  unsigned size_;
  std::vector<std::thread> members_;
  Job* job_ = nullptr;
  bool stopping_ = false;
  std::atomic<std::uint32_t> epoch_{0};
  std::atomic<std::uint32_t> remaining_{0};
};
