#pragma once

class QtUIServices;

// Registers the forms of the grid commands' dialogs (formatting, model choice, class
// behaviour).
void registerGridForms(QtUIServices& services);
