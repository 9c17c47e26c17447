#pragma once
#include "learn/vekAlgo.h"

// The SNMC algorithm: trains an SNMC learned data by learning (no check of its own) and
// tests it with the base accuracy loop. Its name is empty.
class vekSNMC : public vekAlgo {
 public:
  vekSNMC() = default;
};
