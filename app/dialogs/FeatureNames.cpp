/*
 * Looks a name up among the features by exact, case-sensitive comparison and words the message for
 * a refusal.
 */
#include "app/dialogs/FeatureNames.h"

bool isFeatureNameTaken(const vekFeatureAttrSet& schema, const std::string& name, vekFeatureIndex except) {
  // The default of -1 for except matches no index, so no feature is skipped.
  for (vekFeatureIndex f = 0; f < schema.getFeatureCount(); ++f)
    if (f != except && schema.getFeature(f)->getName() == name) return true;
  return false;
}

std::string featureNameTakenMessage(const std::string& name) {
  return "Another feature is already named \"" + name + "\".";
}
