#pragma once

class QComboBox;

// Sorts the items of a list alphabetically as a sorted list box does: regardless of case
// ("alpha" before "Zed"), items that differ only in case keeping their order.
void sortItemsIgnoringCase(QComboBox& box);
