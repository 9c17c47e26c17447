#pragma once
#include <functional>
#include <string>

class CCmdUI;
class QAction;
class QMenu;
class QWidget;
struct CMenuItemDef;

// Qt menus built from menu definitions: each command's action carries its id and its
// text, and takes its state from the command's handlers when the menu opens.
namespace qtmenu {

using UpdateCommand = std::function<void(CCmdUI&)>;

// The command id of an action; 0 for separators and others.
unsigned commandOf(const QAction* action);
void setCommand(QAction& action, unsigned id);
QAction* addCommand(QMenu& menu, const std::string& text, unsigned id, const std::string& statusTip = {});
// Sets enabled, check and text of every command action of the menu.
void update(QMenu& menu, const UpdateCommand& updateCommand);
// A whole popup with its sub-popups, each brought up to date when it opens.
QMenu* build(const CMenuItemDef& popup, QWidget* parent, const UpdateCommand& updateCommand);

}  // namespace qtmenu
