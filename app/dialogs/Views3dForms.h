#pragma once

class QtUIServices;

// Registers the forms of the 3D views' dialogs (view options, histogram).
void registerViews3dForms(QtUIServices& services);
