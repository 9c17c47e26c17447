/*
 * Compares the calling thread with the one that constructed the object, which must therefore be
 * the UI thread. Wait calls from other threads do nothing.
 */
#include "app/LibraryHooksToUI.h"

#include "docview/UIServices.h"

void LibraryHooksToUI::showMessage(const std::string& text) {
  if (onUiThread())
    messageBox(text);
  else
    vekLibraryHooks::showMessage(text);
}

void LibraryHooksToUI::beginWait() {
  if (onUiThread()) UIServices::current().beginWait();
}

void LibraryHooksToUI::endWait() {
  if (onUiThread()) UIServices::current().endWait();
}
