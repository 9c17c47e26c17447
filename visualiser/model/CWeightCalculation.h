#pragma once
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "visualiser/rtz/rtzReliefF.h"

// The background ReliefF calculation of one visualiser model: after a pause that a stop
// cuts short, a worker thread computes the attribute weights of the model's training set.
// The user-interface thread polls the state and the progress and reads the weights only
// while no calculation runs.
class CWeightCalculation {
 public:
  // The set must outlive the calculation; nothing may change it while one runs.
  explicit CWeightCalculation(const rtzVectorTS& set);
  ~CWeightCalculation();
  CWeightCalculation(const CWeightCalculation&) = delete;
  CWeightCalculation& operator=(const CWeightCalculation&) = delete;

  // Stops a running calculation, then starts one with these settings (k = 1).
  void start(int nominalDistanceMode, int distanceMode, int weightMode, double border);
  // Ends a running calculation (the pause or the run) and waits for its thread; the
  // weights of the last completed run stay.
  void stop();
  bool isRunning() const { return running_.load(std::memory_order_acquire); }
  int getProgress() const { return relief_.getProgress(); }
  // One weight per attribute, the class's 1.0 last (1.0 each until a run completes). Only
  // while no calculation runs.
  const std::vector<double>& getWeights() const { return weights_; }
  // The text of the last run's failure, once; empty when there was none.
  std::string takeError();
  // The pause before a run (five seconds unless changed).
  void setDelay(std::chrono::milliseconds delay) { delay_ = delay; }

 private:
  void work();
  void calculate();

  const rtzVectorTS& set_;
  rtzReliefF relief_;
  std::vector<double> weights_;
  std::chrono::milliseconds delay_{std::chrono::seconds(5)};
  std::atomic<bool> running_{false};
  std::mutex mutex_;
  std::condition_variable wake_;
  bool stopRequested_ = false;  // guarded by mutex_
  std::string error_;           // guarded by mutex_
  std::thread thread_;
};
