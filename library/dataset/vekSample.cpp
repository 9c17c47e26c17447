#include "dataset/vekSample.h"
#include "dataset/vekValue.h"

vekSample::vekSample(std::size_t n) : body_(new vekSampleBody) { body_->values.resize(n); }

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
  if (body_ && --body_->references == 0) delete body_;
  body_ = nullptr;
}

void vekSample::eraseValue(std::size_t index) {
  body_->values.erase(body_->values.begin() + static_cast<std::ptrdiff_t>(index));
}

void vekSample::makeUnique() {
  if (!body_ || body_->isUnique()) return;
  auto* copy = new vekSampleBody;
  copy->values = body_->values;
  copy->marks = body_->marks;
  --body_->references;
  body_ = copy;
}

vekSample vekSample::deepCopy(const vekSample& other) {
  vekSample copy;
  if (other.body_) {
    copy.body_ = new vekSampleBody;
    copy.body_->values = other.body_->values;
    copy.body_->marks = other.body_->marks;
  }
  return copy;
}

bool hasMissingValue(const vekSample& sample) {
  for (std::size_t i = 0; i < sample.size(); ++i)
    if (vekValue::isMissing(sample[i])) return true;
  return false;
}
