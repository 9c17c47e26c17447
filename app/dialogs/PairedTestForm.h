/*
 * Declares the modal paired-test window, which returns true when it is accepted.
 */
#pragma once
#include <QWidget>

#include "app/evaluation/CPairedTestDialog.h"

bool runPairedTestForm(CPairedTestDialog& data, QWidget* parent);
