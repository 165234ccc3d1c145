#pragma once

#include <string>

namespace sv::collab {

// What a writer typed as a session ID, as both join windows take it: trimmed and upper-cased, and
// only when every character is a letter A–Z, a digit or a hyphen (the ID names the session's topic
// on the server). False, with id untouched, for anything else or nothing.
bool NormalizeSessionId(const std::string& typed, std::string& id);

// The message shown when a typed session ID is refused.
inline constexpr char kSessionIdRefused[] = "A Session ID holds only letters, digits and hyphens.";

} // namespace sv::collab
