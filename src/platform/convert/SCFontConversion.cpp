#include "platform/convert/SCFontConversion.h"

#include "core/text/fonts/SVFontMappingMgr.h"
#include "core/text/formats/SVFontSpec.h"

#include <QFontDatabase>

#include <map>
#include <string>

namespace sv::platform {
namespace {

using FontCache = std::map<std::string, std::map<float, std::map<std::int32_t, QFont>>>;

FontCache& Fonts() {
    static FontCache cache;
    return cache;
}

std::string ConvertedMappedFamily(const std::string& name) {
    auto& manager = SVFontMappingMgr::GetInstance();
    return manager ? manager->GetMappedFontName(name) : name;
}

QFont MakeFont(const SVFontSpec& spec, double scale, bool bold, bool italic) {
    if (spec.GetName() == SVFontSpec::kDefaultGuiFontName)
        return SystemFont(QFontDatabase::systemFont(QFontDatabase::GeneralFont).pointSizeF() * scale, bold, italic);
    const QString family = QString::fromStdString(ConvertedMappedFamily(spec.GetName()));
    // A family that is not installed falls back on the application's default font.
    QFont font = QFontDatabase::hasFamily(family) ? QFont(family) : QFont();
    const double size = spec.GetSize() * scale;
    font.setPointSizeF(size > 0 ? size : 1);
    font.setBold(bold);
    font.setItalic(italic);
    return font;
}

} // namespace

QFont SystemFont(double pointSize, bool bold, bool italic) {
    QFont font = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    if (pointSize > 0)
        font.setPointSizeF(pointSize);
    font.setBold(bold);
    font.setItalic(italic);
    return font;
}

QFont ToQFont(const SVFontSpec& spec, double scale) {
    const auto style = static_cast<std::int32_t>(spec.GetStyle());
    // Kept by the family the name maps to now, so that a changed font mapping applies at once.
    const std::string family =
        spec.GetName() == SVFontSpec::kDefaultGuiFontName ? spec.GetName() : ConvertedMappedFamily(spec.GetName());
    auto& fonts = Fonts()[family][static_cast<float>(spec.GetSize() * scale)];
    auto found = fonts.find(style);
    if (found != fonts.end())
        return found->second;
    QFont font = MakeFont(spec, scale, (style & SVFontSpec::kBold) != 0, (style & SVFontSpec::kItalic) != 0);
    fonts.emplace(style, font);
    return font;
}

// The number of fonts made so far, for tests of the cache.
std::size_t CachedFontCount() {
    std::size_t count = 0;
    for (const auto& [name, sizes] : Fonts())
        for (const auto& [size, styles] : sizes)
            count += styles.size();
    return count;
}

} // namespace sv::platform
