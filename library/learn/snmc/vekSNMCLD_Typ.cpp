/*
 * Weights the prototypes once the base refinement is done: they are numbered, their wins on the
 * set are counted, and each weight follows from its own counts.
 */
#include "learn/snmc/vekSNMCLD_Typ.h"

#include "learn/snmc/SNMCVariantFormulas.h"

void vekSNMCLD_Typ::refine(vekDataSet& set) {
  vekSNMCLD::refine(set);
  computeWeights(set);
}

void vekSNMCLD_Typ::computeWeights(vekDataSet& set) {
  numberPrototypes();
  SNMCPrototypeCounters& hits = counters();
  // Every hit is counted before the first weight changes.
  countPrototypeHits(set, hits, true);
  const int labels = set.getLabelCount();
  for (std::size_t i = 0; i < store().size(); ++i) {
    SNMCPrototype& p = store().at(i);
    const SNMCPrototypeCounter& c = hits[static_cast<std::size_t>(p.number)];
    p.weight = SNMCFormulas::typicalityWeight(formula_, c.right, c.wrong, labels);
  }
}
