#pragma once

class QtUIServices;

// Registers the forms of the data-preparation dialogs.
void registerDataPrepForms(QtUIServices& services);
