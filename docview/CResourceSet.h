#pragma once
#include <map>
#include <string>
#include <string_view>
#include <vector>

// One entry of a menu: a command, a separator or a popup with entries of its own.
struct CMenuItemDef {
  enum class Kind { Command, Separator, Popup };
  Kind kind = Kind::Command;
  std::string text;
  unsigned id = 0;
  std::vector<CMenuItemDef> items;  // popups only
};

struct CMenuDef {
  std::vector<CMenuItemDef> items;
  // First command entry with this id, searched through every popup; null when absent.
  const CMenuItemDef* find(unsigned id) const;
};

struct CAcceleratorDef {
  std::string keys;  // "Ctrl+N", "Shift+Delete", "F6"
  unsigned id = 0;
};

// The application's resources held as data: string table, menus, toolbars and
// accelerator tables, read from a script in the resource compiler's style:
//
//   STRINGTABLE BEGIN 128 "Tesra" END
//   MENU 128 BEGIN POPUP "&File" BEGIN MENUITEM "&New\tCtrl+N", 57600
//                                      MENUITEM SEPARATOR END END
//   TOOLBAR 128 BEGIN BUTTON 57600 SEPARATOR END
//   ACCELERATORS 128 BEGIN "Ctrl+N", 57600 END
//
// Strings take the C escapes \n \t \\ \"; "//" starts a comment. A toolbar separator is
// stored as id 0.
class CResourceSet {
 public:
  CResourceSet() = default;
  // Throws std::runtime_error naming the line of the first error.
  static CResourceSet parse(std::string_view script);

  // The string, or an empty one when there is none.
  std::string LoadString(unsigned id) const;
  bool HasString(unsigned id) const { return strings_.count(id) != 0; }
  const CMenuDef* FindMenu(unsigned id) const;
  const std::vector<unsigned>* FindToolbar(unsigned id) const;
  const std::vector<CAcceleratorDef>* FindAccelerators(unsigned id) const;

 private:
  class Parser;
  std::map<unsigned, std::string> strings_;
  std::map<unsigned, CMenuDef> menus_;
  std::map<unsigned, std::vector<unsigned>> toolbars_;
  std::map<unsigned, std::vector<CAcceleratorDef>> accelerators_;
};
