#pragma once
#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>
#include <chrono>
#include <functional>

// Runs the user-interface thread's events until the condition holds or the time is up;
// true when it holds. Each round waits for the next event, at most a few milliseconds.
inline bool pumpUntil(const std::function<bool()>& done, std::chrono::milliseconds limit = std::chrono::seconds(20)) {
  const auto end = std::chrono::steady_clock::now() + limit;
  QEventLoop loop;
  while (!done()) {
    if (std::chrono::steady_clock::now() > end) return false;
    QTimer::singleShot(5, &loop, [] {});
    loop.processEvents(QEventLoop::WaitForMoreEvents);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
  return true;
}
