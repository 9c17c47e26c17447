/*
 * Declares the modal form that edits a CTestAlgo in place and returns true when it was accepted.
 */
#pragma once
#include <QWidget>

#include "app/evaluation/CTestAlgo.h"

bool runTestAlgoDialog(CTestAlgo& data, QWidget* parent);
