/*
 * Ties menu actions to command ids by storing the id and the first text as properties of each
 * QAction. build makes a popup and, by recursion, its sub-popups, and connects each to update,
 * which runs when that menu is about to show and asks the callback for the state of its commands.
 */
#include "app/QtMenus.h"

#include <QAction>
#include <QMenu>

#include "docview/CCmdTarget.h"
#include "docview/CResourceSet.h"

namespace qtmenu {

namespace {
const char* const commandProperty = "tesraCommand";
const char* const textProperty = "tesraText";
}  // namespace

// A missing property converts to 0, so 0 cannot serve as a command's id.
unsigned commandOf(const QAction* action) { return action->property(commandProperty).toUInt(); }

void setCommand(QAction& action, unsigned id) { action.setProperty(commandProperty, id); }

QAction* addCommand(QMenu& menu, const std::string& text, unsigned id, const std::string& statusTip) {
  QAction* action = menu.addAction(QString::fromStdString(text));
  setCommand(*action, id);
  // Kept so that update can restore it once a handler no longer supplies a text.
  action->setProperty(textProperty, action->text());
  if (!statusTip.empty()) action->setStatusTip(QString::fromStdString(statusTip));
  return action;
}

void update(QMenu& menu, const UpdateCommand& updateCommand) {
  for (QAction* action : menu.actions()) {
    const unsigned id = commandOf(action);
    if (id == 0) continue;
    CCmdUI state(id);
    updateCommand(state);
    action->setEnabled(state.IsEnabled());
    // A first check makes the action checkable, and it stays so after the check is cleared.
    action->setCheckable(state.GetCheck() != 0 || action->isCheckable());
    action->setChecked(state.GetCheck() != 0);
    action->setText(state.GetText() ? QString::fromStdString(*state.GetText()) : action->property(textProperty).toString());
  }
}

QMenu* build(const CMenuItemDef& popup, QWidget* parent, const UpdateCommand& updateCommand) {
  auto* menu = new QMenu(QString::fromStdString(popup.text), parent);
  for (const CMenuItemDef& item : popup.items) {
    switch (item.kind) {
      case CMenuItemDef::Kind::Separator: menu->addSeparator(); break;
      // addMenu takes no ownership; the sub-popup is deleted with the outer menu because that is
      // its parent.
      case CMenuItemDef::Kind::Popup: menu->addMenu(build(item, menu, updateCommand)); break;
      case CMenuItemDef::Kind::Command: addCommand(*menu, item.text, item.id); break;
    }
  }
  // The connection holds a copy of updateCommand, so anything that captures by reference must live
  // as long as the menu can open.
  QObject::connect(menu, &QMenu::aboutToShow, menu, [menu, updateCommand] { update(*menu, updateCommand); });
  return menu;
}

}  // namespace qtmenu
