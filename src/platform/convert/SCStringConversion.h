#pragma once

#include <QFont>
#include <QSizeF>
#include <QString>

#include <optional>
#include <string>

class SVString;

// UTF-8 and UTF-16 texts of the core to and from QString.
namespace sv::platform {

// The bytes decoded as UTF-8; nothing when they are not valid UTF-8 (an empty text gives the
// empty string).
std::optional<QString> ToQString(const std::string& text);
std::optional<QString> ToQString(const SVString& text);
// The units passed through unchanged (surrogate pairs stay two units).
QString ToQString(const std::u16string& text);
QString ToQString(const char16_t* units, int count);
// The string's UTF-8 bytes; lone surrogates are replaced.
std::string ToStdString(const QString& text);
// False when the text is not valid UTF-8.
bool IsEqualToStdString(const QString& string, const std::string& text);
// The size of the string laid out on one line in the font.
QSizeF MeasureString(const QString& text, const QFont& font);

} // namespace sv::platform
