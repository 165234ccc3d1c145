/*
 * Reads a string list into a set name and a vector of entries, from a file or from text in memory;
 * both ways end in Parse. An entry's index is its place among the entry lines alone, so adding a
 * comment or blank line shifts nothing, while inserting an entry renumbers those after it.
 */
#include "core/strings/SVStringResList.h"

#include "core/services/SVException.h"

#include <cerrno>

#include <fcntl.h>
#include <unistd.h>

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

bool IsLineEnd(char c) { return c == '\r' || c == '\n'; }

} // namespace

SVStringResList::SVStringResList(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        throw SVFileException(errno);
    std::string text;
    char buffer[8192];
    for (;;) {
        const ssize_t count = ::read(fd, buffer, sizeof buffer);
        if (count < 0 && errno == EINTR)
            continue;
        if (count < 0) {
            // close may overwrite errno, so the read error is saved first.
            const int error = errno;
            ::close(fd);
            throw SVFileException(error);
        }
        if (count == 0)
            break;
        text.append(buffer, static_cast<std::size_t>(count));
    }
    ::close(fd);
    Parse(text);
}

SVStringResList SVStringResList::FromText(std::string_view text) {
    SVStringResList list;
    list.Parse(text);
    return list;
}

void SVStringResList::Parse(std::string_view text) {
    // Editors may put a byte-order mark before the first line; it is no part of the text.
    if (text.substr(0, kByteOrderMark.size()) == kByteOrderMark)
        text.remove_prefix(kByteOrderMark.size());
    std::size_t position = 0;
    while (position < text.size()) {
        std::size_t end = position;
        while (end < text.size() && !IsLineEnd(text[end]))
            ++end;
        const std::string_view line = text.substr(position, end - position);
        // Swallows a whole run of line ends, so CR LF counts as one break and blank lines yield no
        // entries.
        while (end < text.size() && IsLineEnd(text[end]))
            ++end;
        position = end;

        if (line.empty() || line.substr(0, 2) == "//")
            continue;
        // A later "##" line replaces the name; entries already read stay in the same list.
        if (line.substr(0, 2) == "##")
            mSetName = std::string(line.substr(2));
        else
            mEntries.push_back(sv::UnescapeResourceString(line));
    }
}

namespace sv {

std::string UnescapeResourceString(std::string_view entry) {
    std::string out;
    out.reserve(entry.size());
    for (std::size_t i = 0; i < entry.size(); ++i) {
        if (entry[i] != '\\') {
            out += entry[i];
            continue;
        }
        // A backslash at the very end is dropped, and an unknown escape vanishes with its letter:
        // "a\qb" becomes "ab".
        if (++i == entry.size())
            break;
        switch (entry[i]) {
        case 'n': out += '\n'; break;
        case 'r': out += '\r'; break;
        case 't': out += '\t'; break;
        case '\\': out += '\\'; break;
        default: break;
        }
    }
    return out;
}

} // namespace sv
