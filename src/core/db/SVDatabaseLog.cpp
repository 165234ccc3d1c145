/*
 * Builds the whole line before writing it, and leaves out the second colon when there is no
 * detail.
 */
#include "core/db/SVDatabaseLog.h"

#include <iostream>
#include <string>

namespace sv::db {

void LogError(std::string_view what, std::string_view detail) {
    std::string line = "Database error: ";
    line += what;
    if (!detail.empty()) {
        line += ": ";
        line += detail;
    }
    line += '\n';
    std::cerr << line << std::flush;
}

} // namespace sv::db
