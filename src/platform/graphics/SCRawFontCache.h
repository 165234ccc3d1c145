#pragma once

#include <QRawFont>

#include <string>

namespace sv::platform {
// The face of the font file at the pixel size, without hinting, so that glyph numbers of a layout
// made over the same file draw the glyphs it measured. The font database's face of the family is
// taken when it is that file's face (so Qt-printed PDFs carry text), else the file itself; a face
// other than the file's first is taken from the font database by its family (Qt opens only first
// faces from a path). An invalid
// font when neither can be had. Fonts are kept for the process, per file and size; the cache is
// for the thread that paints.
QRawFont RawFontForFile(const std::string& file, int faceIndex, const std::string& family, double pixelSize);
// Drops the kept fonts. While the Qt application still exists (its font database is what they
// hold on to), for a launch that ends before the process does: a later Qt application starts
// with fonts of its own.
void ReleaseRawFonts();
} // namespace sv::platform
