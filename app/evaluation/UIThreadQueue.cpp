/*
 * Passes calls to an event loop through a locked deque and an event descriptor watched by a socket
 * notifier. A post queues first and signals second, while runPending clears the signal first and
 * drains second, so a call posted in between is either run at once or wakes the loop again.
 */
#include "app/evaluation/UIThreadQueue.h"

#include <QSocketNotifier>
#include <cstdint>
#include <stdexcept>
#include <sys/eventfd.h>
#include <unistd.h>

UIThreadQueue::UIThreadQueue() : wakeup_(eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK)) {
  if (wakeup_ < 0) throw std::runtime_error("Could not make the worker's wake-up event");
  notifier_ = std::make_unique<QSocketNotifier>(wakeup_, QSocketNotifier::Read);
  QObject::connect(notifier_.get(), &QSocketNotifier::activated, [this] { runPending(); });
}

UIThreadQueue::~UIThreadQueue() {
  // The notifier goes first so that it never watches a closed descriptor.
  notifier_.reset();
  ::close(wakeup_);
}

void UIThreadQueue::post(std::function<void()> call) {
  {
    std::lock_guard lock(mutex_);
    calls_.push_back(std::move(call));
  }
  const std::uint64_t one = 1;
  // A full counter still wakes the loop, so a failed write loses nothing.
  [[maybe_unused]] const ssize_t written = ::write(wakeup_, &one, sizeof one);
}

void UIThreadQueue::runPending() {
  std::uint64_t count = 0;
  // One read resets the counter for any number of posts; as the descriptor is non-blocking, a
  // direct call with nothing signalled does not hang.
  [[maybe_unused]] const ssize_t read = ::read(wakeup_, &count, sizeof count);
  for (;;) {
    std::function<void()> call;
    {
      std::lock_guard lock(mutex_);
      if (calls_.empty()) return;
      call = std::move(calls_.front());
      calls_.pop_front();
    }
    // The lock is released by now, so the call may itself post; this loop then runs that call too.
    call();
  }
}
