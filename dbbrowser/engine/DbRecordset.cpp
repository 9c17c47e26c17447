/*
 * Gives recordsets their default text for a field, from its value.
 */
#include "dbbrowser/engine/DbRecordset.h"

#include "dbbrowser/VariantToText.h"

std::string DbRecordset::valueText(int field) const { return VariantToValueText(value(field)); }
