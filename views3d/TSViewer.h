#pragma once

// Something that shows one data object it does not own.
template <class Data>
class TSViewer {
 public:
  virtual ~TSViewer() = default;
  // Forgets a held object first.
  virtual void attach(Data* data) {
    detach();
    data_ = data;
  }
  virtual void detach() { data_ = nullptr; }
  Data* data() const { return data_; }

 protected:
  Data* data_ = nullptr;
};
