#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

// The values of one example, shared by reference count between the handles copied from
// one another. Writes go to the shared body: there is no copy-on-write. The values follow
// the header in the same allocation (one allocation per example, no per-example overhead
// beyond this header); a body that grows past them moves its values to an array of their
// own, so handles sharing it stay valid.
struct vekSampleBody {
  double* values;
  std::uint32_t size;
  std::uint32_t capacity;
  std::uint32_t references = 1;
  // Verdict bits of the kNN noise detectors; examples sharing a body share them.
  std::uint32_t marks = 0;

  bool isUnique() const { return references == 1; }
};

class vekSample {
 public:
  vekSample() = default;
  // A new body of n values (unset until written).
  explicit vekSample(std::size_t n);
  vekSample(const vekSample& other);
  vekSample(vekSample&& other) noexcept : body_(other.body_) { other.body_ = nullptr; }
  vekSample& operator=(const vekSample& other);
  vekSample& operator=(vekSample&& other) noexcept;
  ~vekSample() { release(); }

  double& getValue(std::size_t index) { return body_->values[index]; }
  double getValue(std::size_t index) const { return body_->values[index]; }
  double& operator[](std::size_t index) { return body_->values[index]; }
  double operator[](std::size_t index) const { return body_->values[index]; }
  const double* data() const { return body_->values; }
  double* data() { return body_->values; }
  std::size_t size() const { return body_ ? body_->size : 0; }
  void appendValue(double value);
  void eraseValue(std::size_t index);

  bool isNull() const { return body_ == nullptr; }
  bool isUnique() const { return body_ && body_->isUnique(); }
  bool sharesBodyWith(const vekSample& other) const { return body_ == other.body_; }
  // The body's identity, for walks that must visit each shared body once.
  const vekSampleBody* body() const { return body_; }
  std::uint32_t& marks() { return body_->marks; }
  std::uint32_t marks() const { return body_->marks; }
  // Gives this handle a private copy of a shared body.
  void makeUnique();
  // A new handle with a private copy of the other's values.
  static vekSample deepCopy(const vekSample& other);

 private:
  void release();
  vekSampleBody* body_ = nullptr;
};

// One example: a sample and a weight.
template <class Sample>
struct vekItem {
  vekItem() = default;
  vekItem(const Sample& s, double w) : sample(s), weight(w) {}
  Sample sample;
  double weight = 1.0;
};

using vekExample = vekItem<vekSample>;

template <class Iterator>
void makeSamplesUnique(Iterator first, Iterator last) {
  for (; first != last; ++first) first->sample.makeUnique();
}

// True when any value of the sample is missing.
bool hasMissingValue(const vekSample& sample);
