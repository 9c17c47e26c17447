#pragma once
#include <memory>
#include <vector>

class CDSGridRow;
class CGridColumn;
class CLDClassifyView;

// The test grid's side of the model columns: the attached classify views (owned), through
// which each model adds its columns to the grid and takes them out again.
class CClassifyOwner {
 public:
  CClassifyOwner() = default;
  CClassifyOwner(const CClassifyOwner&) = delete;
  CClassifyOwner& operator=(const CClassifyOwner&) = delete;
  // Tells each view that it has no owner any more and deletes it.
  virtual ~CClassifyOwner();

  // The view leaves without being deleted (its model document deletes it).
  virtual void DetachView(CLDClassifyView& view);
  // The grid takes the column (and owns it).
  virtual void AddColumn(std::unique_ptr<CGridColumn> column) = 0;
  // The grid takes the column out and deletes it.
  virtual void RemoveColumn(CGridColumn* column) = 0;
  virtual void AttachView(std::unique_ptr<CLDClassifyView> view);
  // Columns were added or removed: the grid shows them.
  virtual void ColumnsChanged() = 0;

  void AddColumnsToAll(CDSGridRow& rows);
  void ForgetColumnsOfAll();
  void RemoveColumnsOfAll();
  std::size_t GetViewCount() const { return views_.size(); }

 private:
  std::vector<std::unique_ptr<CLDClassifyView>> views_;
};
