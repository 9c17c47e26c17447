/*
 * Manages the reference-counted bodies behind vekSample handles. Copying a handle only raises the
 * count, and release frees the body with its last handle; makeUnique and deepCopy are the ways to
 * separate values. A body starts with its values inline, and appendValue moves them to a block of
 * their own that stores its capacity in front. The counts are plain integers, so handles sharing a
 * body need outside locking across threads.
 */
#include "dataset/vekSample.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <new>
#include <stdexcept>

#include "dataset/vekValue.h"

namespace {

double* inlineValues(vekSampleBody* body) { return reinterpret_cast<double*>(body + 1); }

// A body of n values (zero) in one allocation with its header; room for one value at least,
// where the address of moved values goes.
vekSampleBody* newBody(std::size_t n) {
  // The size field has 23 bits, so a larger n would be cut silently when stored.
  if (n > vekSampleBody::largestSize) throw std::length_error("Too many values in an example");
  void* memory = ::operator new(sizeof(vekSampleBody) + std::max<std::size_t>(n, 1) * sizeof(double));
  auto* body = new (memory) vekSampleBody;
  body->size = static_cast<std::uint32_t>(n);
  body->external = 0;
  std::fill_n(inlineValues(body), n, 0.0);
  return body;
}

// Values moved out of a body: an array with its capacity in front of it.
double* newMovedValues(std::size_t capacity) {
  auto* memory = static_cast<char*>(::operator new(sizeof(std::size_t) + capacity * sizeof(double)));
  std::memcpy(memory, &capacity, sizeof capacity);
  return reinterpret_cast<double*>(memory + sizeof(std::size_t));
}

std::size_t capacityOfMoved(const double* values) {
  std::size_t capacity;
  std::memcpy(&capacity, reinterpret_cast<const char*>(values) - sizeof capacity, sizeof capacity);
  return capacity;
}

void deleteMovedValues(double* values) { ::operator delete(reinterpret_cast<char*>(values) - sizeof(std::size_t)); }

void deleteBody(vekSampleBody* body) {
  // The moved array goes first, because its address is stored inside the body.
  if (body->external) deleteMovedValues(body->values());
  body->~vekSampleBody();
  ::operator delete(body);
}

vekSampleBody* copyOfBody(const vekSampleBody& other) {
  vekSampleBody* copy = newBody(other.size);
  std::copy_n(other.values(), other.size, inlineValues(copy));
  // The marks travel with the values, while the copy's count starts at 1.
  copy->marks = other.marks;
  return copy;
}

}  // namespace

static_assert(sizeof(vekSampleBody) == 8, "the header is eight bytes");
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
  // The handle must have a body; every handle sharing it sees the new value.
  vekSampleBody& body = *body_;
  const std::size_t size = body.size;
  // Inline values have no room to spare: the first value past them moves them out.
  const std::size_t capacity = body.external ? capacityOfMoved(body.values()) : size;
  if (size == capacity) {
    if (size == vekSampleBody::largestSize) throw std::length_error("Too many values in an example");
    // Three inline values grow to room for 6, then 12; one value grows to 4.
    const std::size_t grown = std::min(std::max<std::size_t>(4, capacity * 2), vekSampleBody::largestSize);
    double* moved = newMovedValues(grown);
    double* old = body.values();
    std::copy_n(old, size, moved);
    if (body.external) deleteMovedValues(old);
    // The address overwrites the first inline value, so this must follow the copy; external is set
    // after it because values() then reads the address.
    std::memcpy(inlineValues(&body), &moved, sizeof moved);
    body.external = 1;
  }
  body.values()[size] = value;
  body.size = static_cast<std::uint32_t>(size + 1);
}

void vekSample::eraseValue(std::size_t index) {
  vekSampleBody& body = *body_;
  double* values = body.values();
  std::copy(values + index + 1, values + body.size, values + index);
  // A moved array keeps its capacity, but an inline body forgets the freed slot, so its next
  // append moves the values out.
  body.size = body.size - 1;
}

void vekSample::makeUnique() {
  if (!body_ || body_->isUnique()) return;
  // Copying before giving up the shared body leaves the handle intact if allocation throws.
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
