#pragma once

class QtUIServices;

// The Qt forms of the visualiser's dialogs.
void registerVisualiserForms(QtUIServices& services);
