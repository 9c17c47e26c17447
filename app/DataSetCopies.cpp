/*
 * Copies datasets and moves examples between them; the caller owns the copies it gets.
 */
#include "app/DataSetCopies.h"

#include "app/CDSDocument.h"
#include "dataset/vekCodeTranslation.h"

std::unique_ptr<vekDataSet> emptyCopyOf(const vekDataSet& data) {
  return std::unique_ptr<vekDataSet>(data.copyStructure());
}

std::unique_ptr<vekDataSet> privateCopyOf(const vekDataSet& data) {
  std::unique_ptr<vekDataSet> copy(data.clone());
  copy->makeItemsUnique();
  return copy;
}

int moveExamples(vekDataSet& source, vekDataSet::ExampleCondClass& predicate, CDSDocument* destination, bool remove) {
  if (!destination) return source.selectItems(predicate, nullptr, remove);
  // The chosen examples land first in a set with the source's own structure, where their codes
  // keep their meaning, and are then translated into the destination's.
  const auto taken = emptyCopyOf(source);
  const int count = source.selectItems(predicate, taken.get(), remove);
  appendByCodeText(*destination->GetDataSet(), *taken);
  return count;
}
