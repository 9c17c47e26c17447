#pragma once

class QtUIServices;

// Registers the forms of the application's own dialogs (input prompt, About box).
void registerStandardForms(QtUIServices& services);
