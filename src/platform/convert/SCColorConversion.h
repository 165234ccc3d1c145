#pragma once

#include <QColor>
#include <QImage>
#include <QString>

class SVColor;

// Conversions between the core's 16-bit colours and Qt colours, the readable text colour on a
// colour, and the small colour swatches (pills) that colour menus show.
namespace sv::platform {

// The colour with its 16-bit channels kept exactly and its alpha.
QColor ToQColor(const SVColor& color);
// The colour's channels (rounded to 16 bits) and its alpha. An invalid QColor stands for a colour
// that has no components (a pattern or a role colour), which gives the invalid core colour.
SVColor ToSVColor(const QColor& color);
// SVColor::GetName of the colour (a palette name or the hex text).
QString ColorName(const SVColor& color);
SVColor ColorFromName(const QString& name);
// √(0.299 r² + 0.587 g² + 0.114 b²) over the channels (0 to 1) is at least the threshold.
bool HasBrightnessGreaterThan(const QColor& color, double threshold);
// A colour for text drawn on the colour: dark grey blended in with the flag or on light colours,
// white blended in otherwise.
QColor ContrastColor(const QColor& color, bool flag);
// An 8-bit RRGGBB hexadecimal text (0 when it does not scan); an invalid colour for a null text.
QColor ColorFromHexString(const QString& text);
// The swatch image of the colour, size × size points; cached per colour, size and padding for the
// life of the process, so the same combination gives the same (shared) image.
QImage PillForColor(const SVColor& color, double size = 12, double padding = 0);

} // namespace sv::platform
