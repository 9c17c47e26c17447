#pragma once
#include <map>
#include <set>

class QFont;

// Display lists of the characters 0 .. 254 in a font's outlines, tessellated with GLU:
// each list draws its glyph (the em square one unit high, extruded by the given depth)
// and moves the origin on by the glyph's advance. Builds in the current context; returns
// the first of the 255 list names, 0 when none could be reserved.
unsigned buildOutlineFontLists(const QFont& font, double extrusion);
void deleteOutlineFontLists(unsigned base);

inline constexpr int outlineFontListCount = 255;

// The lists of the characters beyond 0 .. 254 that texts drawn so far needed ("Ł" in a
// name), made as the font's lists are, in the same context. A list cannot be made while
// another is being compiled: drawing notes the characters it lacks, and they are made
// between compilations.
class GLOutlineGlyphs {
 public:
  // The character's list; 0 when it has none yet.
  unsigned ListOf(char32_t character) const;
  void NoteMissing(char32_t character) { missing_.insert(character); }
  // Makes the lists of the characters noted since; whether any was made.
  bool MakeMissing(const QFont& font, double extrusion);
  void Release();

 private:
  std::map<char32_t, unsigned> lists_;
  std::set<char32_t> missing_;
};
