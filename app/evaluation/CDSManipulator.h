#pragma once
#include <map>
#include <string>
#include <vector>

class vekDataSet;
class CDSManipulator;

// A batch runner, told of each run's end by the dialog it drives.
class CThreadWaiter {
 public:
  virtual ~CThreadWaiter() = default;
  // The run's results are ready; the worker waits meanwhile, so they may be read.
  virtual void OnResultsReady(CDSManipulator& dialog) = 0;
  virtual void OnFinished(CDSManipulator& dialog) = 0;
  // The user closed the dialog during the run; it deletes itself.
  virtual void OnCancelled(CDSManipulator& dialog) = 0;
};

// A dialog that a batch runner can start dataset by dataset and ask for its results by name.
class CDSManipulator {
 public:
  virtual ~CDSManipulator() = default;
  // Starts a run on the dataset, which the dialog takes over.
  virtual void Start(vekDataSet* dataset) = 0;
  virtual void GetResultNames(std::vector<std::string>& names) = 0;
  virtual void GetResultValues(std::map<std::string, std::string>& values) = 0;

  CThreadWaiter* waiter = nullptr;
};
