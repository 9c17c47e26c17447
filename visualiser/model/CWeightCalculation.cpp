/*
 * Runs the weight calculation on a background thread after a delay that a stop can cut short.
 * Starting first stops and joins any earlier worker, so the parameters and the stop flag are set
 * while no worker runs.
 */
#include "visualiser/model/CWeightCalculation.h"

#include <utility>

CWeightCalculation::CWeightCalculation(const rtzVectorTS& set)
    : set_(set), relief_(0, 0, 0, 0.2, 1), weights_(set.getFeatureCount(), 1.0) {}

CWeightCalculation::~CWeightCalculation() { stop(); }

void CWeightCalculation::start(int nominalDistanceMode, int distanceMode, int weightMode, double border) {
  stop();
  relief_.setParams(nominalDistanceMode, distanceMode, weightMode, border, 1);
  stopRequested_ = false;
  running_.store(true, std::memory_order_release);
  thread_ = std::thread(&CWeightCalculation::work, this);
}

void CWeightCalculation::stop() {
  if (!thread_.joinable()) return;
  {
    // Setting the flag under the mutex keeps the worker from missing the wake-up between testing
    // the flag and going to sleep.
    const std::lock_guard lock(mutex_);
    stopRequested_ = true;
  }
  relief_.cancel();
  wake_.notify_all();
  thread_.join();
}

std::string CWeightCalculation::takeError() {
  const std::lock_guard lock(mutex_);
  return std::exchange(error_, std::string());
}

void CWeightCalculation::work() {
  bool stopped;
  {
    std::unique_lock lock(mutex_);
    stopped = wake_.wait_for(lock, delay_, [this] { return stopRequested_; });
  }
  if (!stopped) calculate();
  // Comes last, so that a thread reading false with acquire order also sees the finished weights.
  running_.store(false, std::memory_order_release);
}

// A failure keeps the old weights and is kept for the user-interface thread to show.
void CWeightCalculation::calculate() {
  try {
    std::vector<double> weights;
    if (!relief_.calcWeights(set_, weights)) return;
    // The class, as last attribute, gets the fixed weight 1.0.
    weights.push_back(1.0);
    weights_ = std::move(weights);
  } catch (const std::exception& failure) {
    const std::lock_guard lock(mutex_);
    error_ = failure.what();
  } catch (...) {
    const std::lock_guard lock(mutex_);
    error_ = "The weight calculation failed";
  }
}
