#pragma once
#include <algorithm>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

// Jobs done on a few threads and taken back in the order they were given: the submitter
// keeps a file's order while the work between giving and taking runs in parallel. A job
// that throws hands its exception to the one who takes it. Jobs given but not started when
// the pool goes are dropped; the pool waits for those running.
template <class Job>
class vekOrderedWork {
 public:
  // The threads worth starting for work split into chunks: one per core, up to eight.
  static std::size_t defaultThreads() {
    return std::clamp<std::size_t>(std::thread::hardware_concurrency(), 1, 8);
  }

  // With fewer than two threads, or none that the system will start, each job is done as it
  // is given.
  vekOrderedWork(std::size_t threads, std::function<void(Job&)> work) : work_(std::move(work)) {
    if (threads < 2) return;
    try {
      for (std::size_t i = 0; i < threads; ++i) threads_.emplace_back([this] { serve(); });
    } catch (const std::exception&) {
    }
  }
  ~vekOrderedWork() {
    {
      std::lock_guard lock(mutex_);
      stopping_ = true;
    }
    ready_.notify_all();
    for (std::thread& t : threads_) t.join();
  }
  vekOrderedWork(const vekOrderedWork&) = delete;
  vekOrderedWork& operator=(const vekOrderedWork&) = delete;

  // How many jobs a submitter should keep given but not taken to keep every thread busy.
  std::size_t window() const { return std::max<std::size_t>(1, 2 * threads_.size()); }
  std::size_t pending() const { return slots_.size(); }

  void submit(Job job) {
    auto slot = std::make_shared<Slot>();
    slot->job = std::move(job);
    if (threads_.empty()) {
      slot->error = attempt(slot->job);
      slot->done = true;
      slots_.push_back(std::move(slot));
      return;
    }
    {
      std::lock_guard lock(mutex_);
      slots_.push_back(slot);
      queue_.push_back(std::move(slot));
    }
    ready_.notify_one();
  }

  // The oldest job given, once it is done; rethrows what it threw.
  Job take() {
    std::shared_ptr<Slot> slot = slots_.front();
    {
      std::unique_lock lock(mutex_);
      done_.wait(lock, [&] { return slot->done; });
      slots_.pop_front();
    }
    if (slot->error) std::rethrow_exception(slot->error);
    return std::move(slot->job);
  }

 private:
  struct Slot {
    Job job;
    std::exception_ptr error;
    bool done = false;
  };

  std::exception_ptr attempt(Job& job) {
    try {
      work_(job);
      return nullptr;
    } catch (...) {
      return std::current_exception();
    }
  }

  void serve() {
    for (;;) {
      std::shared_ptr<Slot> slot;
      {
        std::unique_lock lock(mutex_);
        ready_.wait(lock, [&] { return stopping_ || !queue_.empty(); });
        if (stopping_) return;
        slot = std::move(queue_.front());
        queue_.pop_front();
      }
      const std::exception_ptr error = attempt(slot->job);
      {
        std::lock_guard lock(mutex_);
        slot->error = error;
        slot->done = true;
      }
      done_.notify_all();
    }
  }

  std::function<void(Job&)> work_;
  std::vector<std::thread> threads_;
  std::mutex mutex_;
  std::condition_variable ready_, done_;
  // Jobs given and not yet taken, in order; the queue holds those no thread has started.
  std::deque<std::shared_ptr<Slot>> slots_, queue_;
  bool stopping_ = false;
};
