#pragma once
#include <optional>
#include <string>
#include <vector>

#include "gridkit/NamedColours.h"

// How a cell is edited.
enum class CellControl {
  Static,    // shown, never edited
  Edit,      // free text
  ComboList  // one of the style's choices
};

struct CGridFont {
  bool bold = false;
  bool italic = false;
  int pointSize = 0;  // 0: the grid's own size
  bool operator==(const CGridFont&) const = default;
};

// What the grid shows in one cell: text, colours, font and editor. Parts left unset keep
// the grid's defaults.
struct CGridStyle {
  std::string value;
  std::optional<RGBColour> interior;
  std::optional<RGBColour> textColour;
  CGridFont font;
  CellControl control = CellControl::Static;
  std::vector<std::string> choices;  // ComboList only
  bool readOnly = false;
};
