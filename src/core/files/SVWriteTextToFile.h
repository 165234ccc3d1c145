#pragma once

#include <string>

class SVFileSpec;

namespace sv {

// Replaces the content of the file at the location with the text, at once and whole
// (sv::WriteFileAtomically); a new file is private to the user. An empty text writes nothing.
// Throws SVFileException when the location names no file in an existing folder, when an
// existing file may not be written (a read-only file is never replaced), or when writing fails;
// the old content then stays as it was.
void WriteTextToFile(const std::string& text, const SVFileSpec& file);

} // namespace sv
