/*
 * Declares two modal dialogs that return true when accepted.
 */
#pragma once
#include <QWidget>

#include "app/dialogs/CRiseParams.h"

bool runRiseParamsDialog(CRiseParams& data, QWidget* parent);
bool runShowRulesDialog(CShowRules& data, QWidget* parent);
