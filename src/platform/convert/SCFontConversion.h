#pragma once

#include <QFont>

#include <cstddef>

class SVFontSpec;

namespace sv::platform {

// The Qt font for the spec at the scale: bold and italic from the style bits, the family mapped
// through the font-mapping manager ("DefaultGuiFont" is the system font at its size × scale).
// Cached per font name, size and style for the life of the process.
QFont ToQFont(const SVFontSpec& spec, double scale);
// The number of fonts the cache holds.
std::size_t CachedFontCount();
// The user-interface font at the system font size, with the given bold and italic.
QFont SystemFont(double pointSize, bool bold, bool italic);

} // namespace sv::platform
