#pragma once

class QtUIServices;

// Registers the forms of the database browser's dialogs (SQL, parameters, rename).
void registerDatabaseForms(QtUIServices& services);
