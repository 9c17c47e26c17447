#pragma once

// The settings of a ReliefF calculation.
struct rtzReliefFParams {
  int nominalDistanceMode = 0;  // 0 overlay, 1 MVDM, otherwise a fixed 0.5
  int distanceMode = 0;         // 1 sum of differences, otherwise sum of squared differences
  int weightMode = 0;           // 0 feature weighting, otherwise feature selection
  double border = 0.2;          // the selection threshold
  unsigned k = 1;               // nearest hits, and nearest misses per class
};
