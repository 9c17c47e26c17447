#pragma once
#include <memory>

#include "dataset/vekDataSet.h"

class CDSDocument;

// An empty dataset with the structure of the given one.
std::unique_ptr<vekDataSet> emptyCopyOf(const vekDataSet& data);
// A copy for a new document: its sample bodies are its own.
std::unique_ptr<vekDataSet> privateCopyOf(const vekDataSet& data);
// Moves the examples the predicate accepts to the destination document (none: they are
// only counted or deleted), their nominal values translated by text; returns their number.
int moveExamples(vekDataSet& source, vekDataSet::ExampleCondClass& predicate, CDSDocument* destination, bool remove);
