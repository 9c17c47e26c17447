#pragma once
#include <QLineEdit>

// Reads a number typed in an edit of a dialog's form. Text that is no number shows the
// framework's message ("Please enter an integer." / "Please enter a number.") and puts the
// focus on the edit; the value is left as it was.
bool readNumberField(QLineEdit& edit, int& value);
bool readNumberField(QLineEdit& edit, double& value);
