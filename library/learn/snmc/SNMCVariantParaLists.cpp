/*
 * Makes the learned data of each SNMC variant from its parameter list. Every createLearnedData
 * goes through configured, which builds the variant's type and applies the shared settings;
 * options of the variant's own are set afterwards.
 */
#include "learn/snmc/SNMCVariantParaLists.h"

#include <cfloat>

#include "learn/snmc/vekSNMCLD_Disp.h"
#include "learn/snmc/vekSNMCLD_FW.h"
#include "learn/snmc/vekSNMCLD_MinDelta.h"
#include "learn/snmc/vekSNMCLD_Typ.h"

namespace {

// The order matters in both tables: the selected entry is handed on as the formula or
// modification, so swapping texts would change what a choice does.
const char* const formulaTexts[] = {"(Right + Wrong)/Wight", "(Right + Wrong + #Classes) /(Right + 1)"};
const char* const modificationTexts[] = {"R = Dispersion", "R = Most distinct value"};

// Returns the concrete type and not a vekSNMCLD pointer, so that the caller can still reach the
// variant's own setters.
template <class LD>
std::unique_ptr<LD> configured(const FactoryParams::SNMCParaList& list) {
  auto learned = std::make_unique<LD>();
  list.configureLearnedData(*learned);
  return learned;
}

}  // namespace

namespace FactoryParams {

SNMCTypParaList::SNMCTypParaList(bool allowNoDiscretization)
    : SNMCParaList(allowNoDiscretization), formula("Koef. Formula", "Koef. Formula", 2, formulaTexts, 0) {}

std::unique_ptr<vekSNMCLD> SNMCTypParaList::createLearnedData() const {
  auto learned = configured<vekSNMCLD_Typ>(*this);
  learned->setFormula(formula.getSelected());
  return learned;
}

SNMCFWParaList::SNMCFWParaList(bool allowNoDiscretization)
    : SNMCParaList(allowNoDiscretization),
      radiusExtension("Radius extension", "Radius extension", 0.0, DBL_MAX, 0.0),
      modification("Modification", "Modification", 2, modificationTexts, 0) {}

std::unique_ptr<vekSNMCLD> SNMCFWParaList::createLearnedData() const {
  auto learned = configured<vekSNMCLD_FW>(*this);
  learned->setModification(modification.getSelected());
  learned->setHypercubes(hypercubes.getValue());
  const double extension = radiusExtension.getValue();
  // A factor of 0, the default, would shrink the radius to nothing where featureRadius multiplies
  // by it; a value such as 0.5 passes unchanged.
  learned->setRadiusExtension(extension > 0 ? extension : 1.0);
  return learned;
}

std::unique_ptr<vekSNMCLD> SNMCDispParamList::createLearnedData() const { return configured<vekSNMCLD_Disp>(*this); }

std::unique_ptr<vekSNMCLD> SNMCMinDParamList::createLearnedData() const {
  return configured<vekSNMCLD_MinDelta>(*this);
}

}  // namespace FactoryParams
