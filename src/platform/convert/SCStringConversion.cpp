/*
 * Moves text between the core's strings and QString, and measures it. Decoding from UTF-8 can fail
 * and then gives no value, which IsEqualToStdString treats as unequal; the UTF-16 overloads copy
 * units and check nothing.
 */
#include "platform/convert/SCStringConversion.h"

#include "core/strings/SVString.h"

#include <QFontMetricsF>
#include <QStringDecoder>

namespace sv::platform {

std::optional<QString> ToQString(const std::string& text) {
    if (text.empty())
        return QString(QLatin1String(""));
    // Stateless makes a sequence cut off at the end of the bytes an error instead of a wait for
    // more input.
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    // The decoder does its work when the result is stored in a QString, so hasError means
    // something only after this line.
    QString result = decoder.decode(QByteArrayView(text.data(), static_cast<qsizetype>(text.size())));
    if (decoder.hasError())
        return std::nullopt;
    return result;
}

std::optional<QString> ToQString(const SVString& text) {
    return ToQString(text.str());
}

QString ToQString(const std::u16string& text) {
    return ToQString(text.data(), static_cast<int>(text.size()));
}

// The count decides the length, so zero units inside the text are kept. QString reads a negative
// count as a request to look for a terminating zero.
QString ToQString(const char16_t* units, int count) {
    return QString(reinterpret_cast<const QChar*>(units), count);
}

std::string ToStdString(const QString& text) {
    return text.toStdString();
}

bool IsEqualToStdString(const QString& string, const std::string& text) {
    const std::optional<QString> decoded = ToQString(text);
    return decoded && *decoded == string;
}

// The width is the advance, not the inked area, and the height belongs to the font, so an empty
// text still has a height.
QSizeF MeasureString(const QString& text, const QFont& font) {
    QFontMetricsF metrics(font);
    return QSizeF(metrics.horizontalAdvance(text), metrics.height());
}

} // namespace sv::platform
