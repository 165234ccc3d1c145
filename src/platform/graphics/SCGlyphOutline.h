#pragma once

#include <string>

struct SCFontFace;

namespace sv::platform {

// The glyph's outline as PDF path operators in font units (y up), for faces the PDF writer cannot
// embed (Type 1 and other formats without OpenType tables): false, and nothing written, when the
// glyph has no outline. evenOdd tells which fill rule the outline is drawn with.
bool AppendGlyphOutline(std::string& out, const SCFontFace& face, unsigned glyph, bool& evenOdd);

} // namespace sv::platform
