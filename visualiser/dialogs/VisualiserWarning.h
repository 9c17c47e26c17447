#pragma once
#include <string>

// The visualiser's warnings: a message box with the warning icon and its own caption.
void visualiserWarning(const std::string& text);

inline constexpr const char* visualiserCaption = "2D-Velt Visualizator";

// True for a weight in (0, 1]; otherwise the warning "Enter real number between 0 and 1!".
bool acceptUnitWeight(double value);
