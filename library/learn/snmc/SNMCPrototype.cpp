/*
 * Fills a new prototype's centre and rejects a class position outside it, -1 included, since
 * getLabel later indexes the centre at that position without a check of its own.
 */
#include "learn/snmc/SNMCPrototype.h"

#include <stdexcept>
#include <string>

SNMCPrototype::SNMCPrototype(std::size_t featureCount, vekFeatureIndex classPosition, double label)
    : centre_(vekSample(featureCount), 1.0), classPosition_(classPosition) {
  if (classPosition < 0 || static_cast<std::size_t>(classPosition) >= featureCount)
    throw std::out_of_range("Out of range. No label at position " + std::to_string(classPosition));
  const double missing = getMissingValue();
  vekSample& centre = centre_.sample;
  for (std::size_t i = 0; i < featureCount; ++i) centre[i] = missing;
  centre[static_cast<std::size_t>(classPosition)] = label;
}
