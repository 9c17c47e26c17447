#pragma once
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

// The values of one example, shared by reference count between the handles copied from
// one another. Writes go to the shared body: there is no copy-on-write. The values follow
// this 8-byte header in the same allocation (one allocation per example, nothing more per
// example than the header). A body that grows past them moves its values to an array of
// their own, whose address then takes the place of the first value, so handles sharing it
// stay valid.
struct vekSampleBody {
  static constexpr std::size_t largestSize = (std::size_t{1} << 23) - 1;

  std::uint32_t references = 1;
  std::uint32_t size : 23 = 0;
  // Set when the values moved out.
  std::uint32_t external : 1 = 0;
  // Verdict bits of the kNN noise detectors; examples sharing a body share them.
  std::uint8_t marks = 0;

  bool isUnique() const { return references == 1; }
  double* values() {
    if (!external) return reinterpret_cast<double*>(this + 1);
    double* moved;
    std::memcpy(&moved, this + 1, sizeof moved);
    return moved;
  }
  const double* values() const { return const_cast<vekSampleBody*>(this)->values(); }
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

  double& getValue(std::size_t index) { return body_->values()[index]; }
  double getValue(std::size_t index) const { return body_->values()[index]; }
  double& operator[](std::size_t index) { return body_->values()[index]; }
  double operator[](std::size_t index) const { return body_->values()[index]; }
  const double* data() const { return body_->values(); }
  double* data() { return body_->values(); }
  std::size_t size() const { return body_ ? body_->size : 0; }
  void appendValue(double value);
  void eraseValue(std::size_t index);

  bool isNull() const { return body_ == nullptr; }
  bool isUnique() const { return body_ && body_->isUnique(); }
  bool sharesBodyWith(const vekSample& other) const { return body_ == other.body_; }
  // The body's identity, for walks that must visit each shared body once.
  const vekSampleBody* body() const { return body_; }
  std::uint8_t& marks() { return body_->marks; }
  std::uint8_t marks() const { return body_->marks; }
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
