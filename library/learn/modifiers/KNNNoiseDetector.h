#pragma once
#include <memory>

#include "learn/KNNParaList.h"
#include "learn/vekCreatorHolder.h"
#include "learn/modifiers/vekKNNNoiseDetector.h"

template <class D, class ParentFactory>
class vekKNNDetectorFactory;

// The creator of the kNN noise detector D: a metric creator (owned), k and the
// ignore-missing flag. The detectors it makes keep their own copy of the metric creator.
template <class D, class ParentFactory>
class vekKNNDetectorCreator : public vekDSModifier::Creator {
 public:
  vekKNNDetectorCreator(std::unique_ptr<vekMetric::Creator> metric, int k, bool ignoreMissing)
      : metric_(std::move(metric)), k_(k), ignoreMissing_(ignoreMissing) {}
  vekKNNDetectorCreator(const vekKNNDetectorCreator& other)
      : metric_(other.metric_ ? other.metric_->duplicate() : nullptr), k_(other.k_), ignoreMissing_(other.ignoreMissing_) {}
  vekKNNDetectorCreator& operator=(const vekKNNDetectorCreator&) = delete;

  const FactoryBase& getFactory() const override { return vekKNNDetectorFactory<D, ParentFactory>::instance(); }
  std::unique_ptr<vekDSModifier::Creator> duplicate() const override {
    return std::make_unique<vekKNNDetectorCreator>(*this);
  }
  std::unique_ptr<vekDSModifier> create() const override {
    return std::make_unique<D>(metric_.get(), k_, ignoreMissing_);
  }

  const vekMetric::Creator* getMetricCreator() const { return metric_.get(); }
  int getK() const { return k_; }
  bool isIgnoreMissing() const { return ignoreMissing_; }

 private:
  std::unique_ptr<vekMetric::Creator> metric_;
  int k_;
  bool ignoreMissing_;
};

// The factory of the kNN noise detector D below ParentFactory, configured by a kNN
// parameter list (whose initial discretization it does not use).
template <class D, class ParentFactory>
class vekKNNDetectorFactory : public FactoryBase {
 public:
  static vekKNNDetectorFactory& instance() { return singletonFactory<vekKNNDetectorFactory>(); }
  vekKNNDetectorFactory() : FactoryBase(&ParentFactory::instance(), D::longName, D::shortName) {}

  bool isAbstract() const override { return false; }
  std::unique_ptr<FactoryParams::List> createParams(const FactoryParams::List& list) const override {
    return copyOrDefault<FactoryParams::KNNParaList>(list);
  }
  std::unique_ptr<FactoryParams::List> createDefaultParams() const override {
    return std::make_unique<FactoryParams::KNNParaList>();
  }
  // A list of another type is refused with std::invalid_argument.
  std::unique_ptr<CreatorBase> createCreator(const FactoryParams::List& list) const override {
    const auto& params = FactoryParams::listAs<FactoryParams::KNNParaList>(list);
    return std::make_unique<vekKNNDetectorCreator<D, ParentFactory>>(
        params.createMetricCreator(), params.k.getValue(), params.ignoreMissing.getValue());
  }
};

namespace KNNNoiseDetector {
// "KNN Noise Detector" / "OMOK" below "Noise Detector".
using Factory = vekKNNDetectorFactory<vekKNNNoiseDetector, vekDSNoiseDetector::Factory>;
using Creator = vekKNNDetectorCreator<vekKNNNoiseDetector, vekDSNoiseDetector::Factory>;
}  // namespace KNNNoiseDetector

namespace KNNNoiseDetector_1 {
// "KNN Noise Detector, keep strictly used" / "OMOKS" below "OMOK".
using Factory = vekKNNDetectorFactory<vekKNNNoiseDetector_KeepUsed1, KNNNoiseDetector::Factory>;
using Creator = vekKNNDetectorCreator<vekKNNNoiseDetector_KeepUsed1, KNNNoiseDetector::Factory>;
}  // namespace KNNNoiseDetector_1

namespace KNNNoiseDetector_2 {
// "KNN Noise Detector, keep all used" / "OMOKW" below "OMOK".
using Factory = vekKNNDetectorFactory<vekKNNNoiseDetector_KeepUsed2, KNNNoiseDetector::Factory>;
using Creator = vekKNNDetectorCreator<vekKNNNoiseDetector_KeepUsed2, KNNNoiseDetector::Factory>;
}  // namespace KNNNoiseDetector_2
