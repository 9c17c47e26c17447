/*
 * One process-wide pointer selects the hooks in use. It does not own them, so an installed object
 * must outlive its installation.
 */
#include "vekLibraryHooks.h"

#include <atomic>
#include <iostream>

namespace {
vekLibraryHooks defaultHooks;
std::atomic<vekLibraryHooks*> installed{&defaultHooks};
}  // namespace

void vekLibraryHooks::showMessage(const std::string& text) { std::cerr << text << '\n'; }

vekLibraryHooks& vekLibraryHooks::current() { return *installed.load(); }

void vekLibraryHooks::install(vekLibraryHooks* hooks) { installed.store(hooks ? hooks : &defaultHooks); }
