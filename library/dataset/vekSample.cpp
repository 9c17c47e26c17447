#include "dataset/vekSample.h"

#include <algorithm>
#include <limits>
#include <new>
#include <stdexcept>

#include "dataset/vekValue.h"

namespace {

double* inlineValues(vekSampleBody* body) { return reinterpret_cast<double*>(body + 1); }

// A body of n values (zero) in one allocation with its header.
vekSampleBody* newBody(std::size_t n) {
  if (n > std::numeric_limits<std::uint32_t>::max()) throw std::length_error("Too many values in an example");
  void* memory = ::operator new(sizeof(vekSampleBody) + n * sizeof(double));
  auto* body = new (memory) vekSampleBody;
  body->values = inlineValues(body);
  body->size = body->capacity = static_cast<std::uint32_t>(n);
  std::fill_n(body->values, n, 0.0);
  return body;
}

void deleteBody(vekSampleBody* body) {
  if (body->values != inlineValues(body)) delete[] body->values;
  body->~vekSampleBody();
  ::operator delete(body);
}

vekSampleBody* copyOfBody(const vekSampleBody& other) {
  vekSampleBody* copy = newBody(other.size);
  std::copy_n(other.values, other.size, copy->values);
  copy->marks = other.marks;
  return copy;
}

}  // namespace

static_assert(sizeof(vekSampleBody) % alignof(double) == 0, "the values follow the header");

vekSample::vekSample(std::size_t n) : body_(newBody(n)) {}

vekSample::vekSample(const vekSample& other) : body_(other.body_) {
  if (body_) ++body_->references;
}

vekSample& vekSample::operator=(const vekSample& other) {
  if (body_ == other.body_) return *this;
  if (other.body_) ++other.body_->references;
  release();
  body_ = other.body_;
  return *this;
}

vekSample& vekSample::operator=(vekSample&& other) noexcept {
  if (this != &other) {
    release();
    body_ = other.body_;
    other.body_ = nullptr;
  }
  return *this;
}

void vekSample::release() {
  if (body_ && --body_->references == 0) deleteBody(body_);
  body_ = nullptr;
}

void vekSample::appendValue(double value) {
  vekSampleBody& body = *body_;
  if (body.size == body.capacity) {
    if (body.capacity == std::numeric_limits<std::uint32_t>::max())
      throw std::length_error("Too many values in an example");
    const std::uint64_t grown = std::max<std::uint64_t>(4, std::uint64_t{body.capacity} * 2);
    const auto capacity = static_cast<std::uint32_t>(
        std::min<std::uint64_t>(grown, std::numeric_limits<std::uint32_t>::max()));
    auto* values = new double[capacity];
    std::copy_n(body.values, body.size, values);
    if (body.values != inlineValues(&body)) delete[] body.values;
    body.values = values;
    body.capacity = capacity;
  }
  body.values[body.size++] = value;
}

void vekSample::eraseValue(std::size_t index) {
  vekSampleBody& body = *body_;
  std::copy(body.values + index + 1, body.values + body.size, body.values + index);
  --body.size;
}

void vekSample::makeUnique() {
  if (!body_ || body_->isUnique()) return;
  vekSampleBody* copy = copyOfBody(*body_);
  --body_->references;
  body_ = copy;
}

vekSample vekSample::deepCopy(const vekSample& other) {
  vekSample copy;
  if (other.body_) copy.body_ = copyOfBody(*other.body_);
  return copy;
}

bool hasMissingValue(const vekSample& sample) {
  for (std::size_t i = 0; i < sample.size(); ++i)
    if (vekValue::isMissing(sample[i])) return true;
  return false;
}
