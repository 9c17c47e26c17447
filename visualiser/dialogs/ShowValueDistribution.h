#pragma once
#include <cstddef>

class rtzFNVectorTS;

// Shows how an attribute's values are spread, for reading: the bars of a nominal
// attribute (the class included), the frequency polygons of a continuous one.
void showValueDistribution(const rtzFNVectorTS& set, std::size_t attribute);
