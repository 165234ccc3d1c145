/*
 * Trims, upper-cases and checks a typed session ID: " ab-12 " gives "AB-12", "ab 12" is refused.
 */
#include "model/collab/session/SVCollabSessionId.h"

namespace sv::collab {

bool NormalizeSessionId(const std::string& typed, std::string& id) {
    const std::size_t first = typed.find_first_not_of(" \t\r\n");
    if (first == std::string::npos)
        return false;
    const std::size_t last = typed.find_last_not_of(" \t\r\n");
    std::string out = typed.substr(first, last - first + 1);
    // Works on a copy, so a refusal halfway leaves id as it was.
    for (char& c : out) {
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
        if (!((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-'))
            return false;
    }
    id = out;
    return true;
}

} // namespace sv::collab
