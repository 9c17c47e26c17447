#pragma once
#include <list>
#include <string>
#include <utility>
#include <vector>

#include "transform/vekValueCluster.h"

// The cut points p0 < p1 < ... < pk of a discretizer that partitions the values into k
// contiguous clusters, and how values map by them: interval i holds the values above p(i)
// up to p(i+1); values up to p1 fall into interval 0 and values above p(k-1) into interval
// k - 1, so everything outside [p0, pk] lands in the first or last interval.
namespace vekCutPoints {

// [c1.low, (c1.high + c2.low) / 2, ..., ck.high] for the clusters c1 < ... < ck; none for
// no cluster.
std::vector<double> ofClusters(const std::list<vekValueCluster>& clusters);
// The number of intervals (0 without cut points).
int intervalCount(const std::vector<double>& points);
// The interval of a present value; the points must not be empty.
int intervalOf(const std::vector<double>& points, double value);
// The bounds of interval index; an index outside the intervals gives the nearest one, a
// single point gives it twice and no points give (0, 0).
std::pair<double, double> bounds(const std::vector<double>& points, int index);
// The code of interval index, "(" low "," high "]", from the printed cut points.
std::string intervalText(const std::vector<std::string>& printedPoints, int index);

}  // namespace vekCutPoints
