#pragma once
#include <vector>

// One training example as RISE sees it: its attribute values and class, the rule that
// wins it and the distances used while rules are generalised.
struct vekRISEExemplar {
  std::vector<double> values;
  int classCode = 0;
  // Index of the winning rule, -1 while no rule is nearer than distance 1.0.
  int winner = -1;
  double winnerDistance = 1.0;
  // Distance to the rule under evaluation.
  double candidateDistance = 1.0;
};
