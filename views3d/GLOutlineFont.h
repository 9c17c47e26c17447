#pragma once

class QFont;

// Display lists of the characters 0 .. 254 in a font's outlines, tessellated with GLU:
// each list draws its glyph (the em square one unit high, extruded by the given depth)
// and moves the origin on by the glyph's advance. Builds in the current context; returns
// the first of the 255 list names, 0 when none could be reserved.
unsigned buildOutlineFontLists(const QFont& font, double extrusion);
void deleteOutlineFontLists(unsigned base);

inline constexpr int outlineFontListCount = 255;
