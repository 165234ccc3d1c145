#include "platform/graphics/SCRawFontCache.h"

#include "platform/convert/SCStringConversion.h"

#include <QFont>

#include <map>
#include <tuple>

namespace {

using Key = std::tuple<std::string, int, double>;

// Kept past the application object's end: a font engine released after Qt's font database is
// gone is not safe to release.
std::map<Key, QRawFont>& Fonts() {
    static auto* fonts = new std::map<Key, QRawFont>;
    return *fonts;
}

// Sizes come from zoom factors; a long session's worth of them is dropped and made again.
constexpr std::size_t kMostFonts = 256;

QRawFont FromDatabase(const std::string& family, const QRawFont* like, double pixelSize) {
    if (family.empty())
        return QRawFont();
    QFont font(sv::platform::ToQString(family).value_or(QString()));
    font.setPixelSize(1);
    font.setHintingPreference(QFont::PreferNoHinting);
    if (like) {
        font.setWeight(static_cast<QFont::Weight>(like->weight()));
        font.setStyle(like->style());
    }
    QRawFont raw = QRawFont::fromFont(font);
    if (raw.isValid())
        raw.setPixelSize(pixelSize);
    return raw;
}

// The font database's face is preferred, so that text Qt prints into PDFs stays text; it is used
// only when it is the very face of the file (same header table), since glyph numbers mean
// nothing in another face. Otherwise the file itself is opened.
QRawFont Open(const std::string& file, int faceIndex, const std::string& family, double pixelSize) {
    if (faceIndex == 0 && !file.empty()) {
        QRawFont fromFile(QString::fromStdString(file), pixelSize, QFont::PreferNoHinting);
        if (fromFile.isValid()) {
            QRawFont known = FromDatabase(family, &fromFile, pixelSize);
            const QByteArray head = fromFile.fontTable("head");
            if (known.isValid() && !head.isEmpty() && known.fontTable("head") == head)
                return known;
            return fromFile;
        }
    }
    return FromDatabase(family, nullptr, pixelSize);
}

} // namespace

namespace sv::platform {

QRawFont RawFontForFile(const std::string& file, int faceIndex, const std::string& family, double pixelSize) {
    if (pixelSize <= 0)
        return QRawFont();
    auto& fonts = Fonts();
    const Key key{file, faceIndex, pixelSize};
    auto found = fonts.find(key);
    if (found == fonts.end()) {
        if (fonts.size() >= kMostFonts)
            fonts.clear();
        found = fonts.emplace(key, Open(file, faceIndex, family, pixelSize)).first;
    }
    return found->second;
}

void ReleaseRawFonts() { Fonts().clear(); }

} // namespace sv::platform
