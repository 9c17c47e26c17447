#pragma once
#include <string>
#include <vector>

#include "docview/CCmdTarget.h"
#include "docview/CResourceSet.h"
#include "docview/ScriptedUIServices.h"

// A context menu as the user sees it, one line per entry: "-" for a separator, "name>" for
// a popup with its entries indented below, a command's text as its handler sets it, then
// " [x]" when checked and " (off)" when disabled.
inline void appendMenuLines(const CMenuItemDef& popup, CCmdTarget& target, const std::string& indent,
                            std::vector<std::string>& lines) {
  for (const CMenuItemDef& item : popup.items) {
    if (item.kind == CMenuItemDef::Kind::Separator) {
      lines.push_back(indent + "-");
    } else if (item.kind == CMenuItemDef::Kind::Popup) {
      lines.push_back(indent + item.text + ">");
      appendMenuLines(item, target, indent + "  ", lines);
    } else {
      CCmdUI state(item.id);
      if (!target.OnCmdMsg(item.id, &state)) state.Enable(false);
      std::string line = indent + state.GetText().value_or(item.text);
      if (state.GetCheck()) line += " [x]";
      if (!state.IsEnabled()) line += " (off)";
      lines.push_back(line);
    }
  }
}

inline std::vector<std::string> menuLines(const CMenuItemDef& popup, CCmdTarget& target) {
  std::vector<std::string> lines;
  appendMenuLines(popup, target, "", lines);
  return lines;
}

inline bool menuOffers(const CMenuItemDef& popup, CCmdTarget& target, unsigned id) {
  for (const CMenuItemDef& item : popup.items) {
    if (item.kind == CMenuItemDef::Kind::Popup && menuOffers(item, target, id)) return true;
    if (item.kind != CMenuItemDef::Kind::Command || item.id != id) continue;
    CCmdUI state(id);
    return target.OnCmdMsg(id, &state) && state.IsEnabled();
  }
  return false;
}

// The next context menu is answered by choosing the command, as a user would: only when
// the menu lists it enabled (otherwise nothing is chosen and the test sees it unused).
inline void pickFromMenu(ScriptedUIServices& ui, unsigned id, std::vector<std::string>* shown = nullptr) {
  ui.scriptPopup([id, shown](const CMenuItemDef& popup, CCmdTarget& target) -> unsigned {
    if (shown) *shown = menuLines(popup, target);
    return menuOffers(popup, target, id) ? id : 0;
  });
}
