/*
 * Loads a knowledge base through the base class, then rewrites its continuous item values as
 * fractions of their range. scale records each range before it changes a value, so getMin and
 * getMax give the bounds before scaling, while calcMin and calcMax go over the values as they
 * stand now.
 */
#include "visualiser/rtz/rtzFNVectorTS.h"

#include <stdexcept>

#include "dataset/vekWideRange.h"

rtzFNVectorTS::rtzFNVectorTS(const std::string& basePath) : rtzFVectorTS(basePath) { scale(); }

void rtzFNVectorTS::scale() {
  minima_.assign(getFeatureCount(), -1.0);
  maxima_.assign(getFeatureCount(), -1.0);
  // Stops short of the class, whose entries stay -1.0 even when it is continuous.
  for (std::size_t f = 0; f < getItemSize(); ++f) {
    if (isNominal(f)) continue;
    const double low = calcMin(f), high = calcMax(f);
    minima_[f] = low;
    maxima_[f] = high;
    // A feature that is 5.0 in every item keeps 5.0, with both bounds recorded as 5.0: a zero
    // range gives no fraction.
    if (!(high - low > scalingThreshold)) continue;
    for (rtzItem& item : mutableItems())
      if (!rtzIsUnknownValue(item[f])) item[f] = vekFractionInHalves(item[f], low, high);
  }
}

double rtzFNVectorTS::getMin(std::size_t i) const {
  if (i >= minima_.size()) throw std::out_of_range(rtzIndexText("Out of range. No feature at position ", i));
  return minima_[i];
}

double rtzFNVectorTS::getMax(std::size_t i) const {
  if (i >= maxima_.size()) throw std::out_of_range(rtzIndexText("Out of range. No feature at position ", i));
  return maxima_[i];
}

void rtzFNVectorTS::checkContinuous(std::size_t i, const char* nominalMessage) const {
  if (i >= getItemSize()) throw std::out_of_range(rtzIndexText("Out of range. No feature at position ", i));
  if (isNominal(i)) throw std::runtime_error(nominalMessage);
}

double rtzFNVectorTS::calcMin(std::size_t i) const {
  checkContinuous(i, "calcMin is N/A for nominal feature");
  return knownMinimum(i);
}

double rtzFNVectorTS::calcMax(std::size_t i) const {
  checkContinuous(i, "calcMax is N/A for nominal feature");
  return knownMaximum(i);
}
