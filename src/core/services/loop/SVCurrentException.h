#pragma once

#include <string>

namespace sv {
// Inside a catch block: writes "<subject> exception: <message>" (or "<subject> unknown
// exception" for what is no std::exception) to standard error. For the callbacks of loops and
// workers, where an exception must stop before it ends the loop or the process.
void WriteCurrentException(const std::string& subject);
} // namespace sv
