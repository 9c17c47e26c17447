#pragma once
#include <QObject>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>

class QSocketNotifier;

// Calls handed from any thread to the thread that made the queue, run there by its event
// loop in the order they came. The sending thread touches no Qt object: it queues under a
// standard mutex and wakes the loop through an event descriptor, so every hand-off is
// visible to the thread sanitizer. Calls still queued when the queue goes are dropped.
class UIThreadQueue {
 public:
  UIThreadQueue();
  ~UIThreadQueue();
  UIThreadQueue(const UIThreadQueue&) = delete;
  UIThreadQueue& operator=(const UIThreadQueue&) = delete;

  void post(std::function<void()> call);
  // Runs the calls queued so far (the event loop does this by itself).
  void runPending();

 private:
  int wakeup_;
  std::unique_ptr<QSocketNotifier> notifier_;
  std::mutex mutex_;
  std::deque<std::function<void()>> calls_;
};
