#pragma once

#include <string>
#include <string_view>
#include <vector>

class SVFile;

// One string list: a named set of strings read from a plain UTF-8 text file, one line each.
//   an empty line             ignored
//   a line starting "//"      a comment
//   a line starting "##"      names the set: the rest of the line (a later one renames it)
//   any other line            the next entry, the first one with index 0
// Lines end at a carriage return or a line feed. Entries may hold the escapes \n, \r, \t and \\;
// a backslash before any other character is dropped with that character, and a backslash at the
// end of an entry is dropped.
class SVStringResList {
public:
    // Reads the file through a file stream and a text stream; throws SVFileException with the
    // system's error number when it cannot.
    explicit SVStringResList(const SVFile& file);

    const std::string& GetSetName() const { return mSetName; }
    // The entries in file order, escapes resolved.
    const std::vector<std::string>& GetEntries() const { return mEntries; }

private:
    void AddLine(std::string_view line);

    std::string mSetName;
    std::vector<std::string> mEntries;
};

namespace sv {

// Resolves the escapes of a string-list entry (see SVStringResList).
std::string UnescapeResourceString(std::string_view entry);

} // namespace sv
