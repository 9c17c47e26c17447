#pragma once
#include <string>

// The select statement of a view from the "CREATE VIEW name AS select" text SQLite keeps:
// everything after the AS that follows the name (and its column list), however the name
// is quoted and whatever it holds. A text of another form comes back whole.
std::string selectOfCreateView(const std::string& create);
