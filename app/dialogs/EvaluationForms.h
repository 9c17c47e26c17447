#pragma once

class QtUIServices;

// Registers the forms of the parameter, evaluation and paired-test dialogs.
void registerEvaluationForms(QtUIServices& services);
