#pragma once

class CView;
class TSHistogram;
class vekDataSet;

// The dataset document as the views of a dataset see it: its dataset, its histogram table,
// the current example, and the update hints it sends them. The application's dataset
// document implements it.
class CDSViewSource {
 public:
  // Update hints.
  enum : long {
    HintValuesChanged = 0,   // views redraw
    HintCurrentExample = 1,  // with a CSetExampleEvent
    HintClassSet = 3,
    HintClassRemoved = 4,
    HintStructure = 5  // views rebuild their columns
  };

  // Null while the document has no dataset.
  virtual vekDataSet* GetDataSet() const = 0;
  // Null until a dataset is set; it describes the dataset as it was read or set.
  virtual TSHistogram* GetHistogram() const = 0;
  // -1 when there is none.
  virtual int GetCurrentExample() const = 0;
  // A new current example: every view but the sender hears of it (hint 1).
  virtual void SetCurrentExample(CView* sender, int example) = 0;

 protected:
  ~CDSViewSource() = default;
};
