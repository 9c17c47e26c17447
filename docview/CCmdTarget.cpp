/*
 * Keeps a list of handlers for command number ranges and uses it both to run a command and to fill
 * in its menu state. A single command is stored as a range whose ends are equal, and the empty
 * function in an entry tells the two kinds apart.
 */
#include "docview/CCmdTarget.h"

bool CCmdTarget::OnCmdMsg(unsigned id, CCmdUI* update) { return DispatchOwn(id, update); }

void CCmdTarget::OnCommand(unsigned id, Handler handler) {
  entries_.push_back({id, id, [h = std::move(handler)](unsigned) { h(); }, nullptr});
}

void CCmdTarget::OnCommandRange(unsigned first, unsigned last, RangeHandler handler) {
  entries_.push_back({first, last, std::move(handler), nullptr});
}

void CCmdTarget::OnUpdateCommand(unsigned id, UpdateHandler handler) {
  entries_.push_back({id, id, nullptr, std::move(handler)});
}

void CCmdTarget::OnUpdateCommandRange(unsigned first, unsigned last, UpdateHandler handler) {
  entries_.push_back({first, last, nullptr, std::move(handler)});
}

// Both ends of a range count, and the entry registered first wins where ranges overlap.
const CCmdTarget::Entry* CCmdTarget::findCommand(unsigned id) const {
  for (const Entry& e : entries_)
    if (e.command && e.first <= id && id <= e.last) return &e;
  return nullptr;
}

const CCmdTarget::Entry* CCmdTarget::findUpdate(unsigned id) const {
  for (const Entry& e : entries_)
    if (e.update && e.first <= id && id <= e.last) return &e;
  return nullptr;
}

bool CCmdTarget::DispatchOwn(unsigned id, CCmdUI* update) {
  if (update) {
    if (const Entry* e = findUpdate(id)) {
      update->Enable(true);  // the handler disables what it must
      e->update(*update);
      return true;
    }
    // Asking for the state must not run the command, so finding its handler is enough to enable
    // the item.
    if (findCommand(id)) {
      update->Enable(true);
      return true;
    }
    return false;
  }
  const Entry* e = findCommand(id);
  if (!e) return false;
  // The handler may destroy this target (File Close): copy it before the call.
  const RangeHandler handler = e->command;
  handler(id);
  return true;
}
