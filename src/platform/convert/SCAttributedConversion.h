#pragma once

#include "platform/convert/SCFormattedText.h"

#include <QTextCharFormat>
#include <QUrl>

class SVAttributedString;
class SVFontDesc;

// Formatted text and character formats between the core and Qt.
namespace sv::platform {

// The Qt property that marks an underline drawn under words only (Qt has no such style).
inline constexpr int kWordUnderlineProperty = QTextFormat::UserProperty + 1;

// The colours whose flags are set, underline (plain, dotted or by word, the last winning) and
// strike-out, and the font: the system font for "DefaultGuiFont" and, with useSystemFont, for a
// bold or italic format; no font with useSystemFont otherwise; else the mapped family, when it
// is installed.
QTextCharFormat ToQTextCharFormat(const SVFontDesc& desc, bool useSystemFont);
// The default descriptor with what the format holds: colours that differ from the current
// theme's text and page colours, underline and strike-out (every style bit defined), the font's
// family (the system family reads as "Arial"), its size truncated, bold and italic.
SVFontDesc ToSVFontDesc(const QTextCharFormat& format);
// Each run's range gets its format, cut at the end of the text; later runs win.
SCFormattedText ToFormattedText(const SVAttributedString& text, bool useSystemFont = false);
// As ToFormattedText; with applyCaps the parts of all-capitals runs are upper-cased.
SCFormattedText ToFormattedTextWithCaps(const SVAttributedString& text, bool applyCaps);
// One run per stretch of one format, in text order (neighbours are not merged).
SVAttributedString ToSVAttributedString(const SCFormattedText& text);
// The text as a link to the address: blue, underlined.
SCFormattedText Hyperlink(const QString& text, const QUrl& url);
// Gives the parts without a text colour the current theme's "TextColor".
SCFormattedText& ApplyThemeTextColor(SCFormattedText& text);

} // namespace sv::platform
