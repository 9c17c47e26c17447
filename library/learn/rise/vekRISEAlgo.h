#pragma once
#include "learn/vekAlgo.h"

// The RISE algorithm: learns and tests with the base steps (its name is empty).
class vekRISEAlgo : public vekAlgo {};
