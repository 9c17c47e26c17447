/*
 * Declares the call that shows the batch window for a CDSIterator.
 */
#pragma once
#include <QWidget>

#include "app/evaluation/CDSIterator.h"

bool runDSIteratorForm(CDSIterator& data, QWidget* parent);
