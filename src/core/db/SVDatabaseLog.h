#pragma once

#include <string_view>

namespace sv::db {

// Writes one line about a failed database operation to the standard error stream: what was being
// done and SQLite's own explanation. Statement texts carry no values (they are bound), so they may
// be shown.
void LogError(std::string_view what, std::string_view detail);

} // namespace sv::db
