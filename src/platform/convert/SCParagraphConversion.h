#pragma once

#include <QTextBlockFormat>

#include <memory>

class SVParagraphSpec;

// Paragraph alignment and paragraph formats between the core (alignment 1 centre, 2 right,
// 3 justified, anything else left) and Qt's block formats.
namespace sv::platform {

Qt::Alignment ToQtAlignment(int alignment);
// Right, centre and justified; anything else (left, the layout direction's natural side) is 0.
int ToSVAlignment(Qt::Alignment alignment);
// A block format carrying the spec's alignment only; every other value keeps Qt's default.
QTextBlockFormat ParagraphFormatForSpec(const SVParagraphSpec& spec);
// The spec's alignment, left indent (less 140 with the inset flag, less 50 more when right
// aligned) for the first and the other lines, leading as line distance and space before.
QTextBlockFormat ToQTextBlockFormat(const SVParagraphSpec& spec, bool inset);
// A default spec with the format's alignment, indents, line spacing (from a proportional line
// height) and space before; the right indent only with the flag and a right margin that is not 0.
std::unique_ptr<SVParagraphSpec> ToSVParagraphSpec(const QTextBlockFormat& format, bool rightIndent);

} // namespace sv::platform
