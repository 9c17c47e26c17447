#pragma once
#include <vector>

#include "visualiser/model/CPCRule.h"

class CPCModel;
class vekRISELD;

// The rules of a RISE model as bands of a visualiser model loaded from the model's training
// set. Each band holds a record for every attribute of the visualiser's set, so features the
// rules do not test (hidden ones) stay open; a condition that accepts any value is open too.
// A numeric condition keeps its bounds, a nominal one and the class become the visualiser's
// value code of their text. An attribute the visualiser's set lacks throws its lookup's
// std::runtime_error, a value or class it lacks a std::runtime_error naming it.
std::vector<CPCRule> riseRuleBands(const vekRISELD& learned, const CPCModel& model);
