#pragma once
#include <vector>

// The arithmetic of the SNMC variants, apart from the learned data that apply it.
namespace SNMCFormulas {

// The smallest spread or radius a prototype is given, so that no weight becomes infinite.
inline constexpr double smallestSpread = 1e-7;

// Typicality weight of a prototype that won `right` examples rightly and `wrong` wrongly.
// Formula 0: (right + wrong) / right, right taken as 1 when 0, and 1.0 when it won nothing;
// formula 1: (right + wrong + labelCount) / (right + 1).
double typicalityWeight(int formula, int right, int wrong, int labelCount);

// Dispersion weight 1 / c, c = (spread / size) ^ (1 / power), at least smallestSpread.
double dispersionWeight(double spread, int size, double power);

// Growth of a prototype's mean squared spread if the example at the distance joined it:
// (size d^2 - spread) / (size (size + 1)); +infinity for a prototype of size 0.
double minimalDelta(int size, double spread, double distance);

// Radius of one feature of a feature-weighted prototype from the distances of its members'
// values to the centre's. Modification 0: extension times the root mean square distance
// (that at least smallestSpread); modification 1: the largest distance plus the extension,
// at least smallestSpread.
double featureRadius(int modification, double extension, const std::vector<double>& memberDistances);

// The part of a distance that lies outside a box of half width 1 / weight around the centre.
double outsideBox(double distance, double weight);

}  // namespace SNMCFormulas
