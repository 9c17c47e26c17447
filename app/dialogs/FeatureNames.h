#pragma once
#include <string>

#include "dataset/vekFeatureAttrSet.h"

// Commands find features by position, but the stored text pair and the user tell them
// apart by name: wherever a name is given, one that another feature holds is refused.
bool isFeatureNameTaken(const vekFeatureAttrSet& schema, const std::string& name, vekFeatureIndex except = -1);
// The refusal: "Another feature is already named "NAME"."
std::string featureNameTakenMessage(const std::string& name);
