#pragma once
#include <string>

#include "dbbrowser/engine/DbTypes.h"

// The display text of a field or parameter value: integers in full, reals in "%e" form
// unless a double is whole, currency and dates in their fixed forms, strings unchanged,
// and the names of the types without a text form.
std::string VariantToText(const DbVariant& value);
// The same for the dataset reader, with reals and currency in full precision.
std::string VariantToValueText(const DbVariant& value);
std::string BoolToText(bool flag);
