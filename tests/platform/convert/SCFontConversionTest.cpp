/*
 * Checks how ToQFont turns a core font spec and a scale into a QFont, choosing an installed family
 * and caching the result for each spec and scale.
 */
#include "platform/convert/SCFontConversion.h"

#include "core/text/formats/SVFontDesc.h"

#include <QFontDatabase>
#include <gtest/gtest.h>

using namespace sv::platform;

namespace {
SVFontSpec Spec(const std::string& name, int size, std::uint64_t style) {
    SVFontDesc spec;
    spec.SetName(name);
    spec.SetSize(size);
    spec.SetStyle(style);
    return spec;
}
} // namespace

TEST(SCFontConversion, TheGuiFontIsTheSystemFontAtItsSizeTimesTheScale) {
    // A size of -1 takes the system font's own size, which is then scaled: 10 points would give
    // 20.
    const QFont font = ToQFont(Spec(SVFontSpec::kDefaultGuiFontName, -1, SVFontSpec::kBold), 2.0);
    const QFont system = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    EXPECT_EQ(font.family(), system.family());
    EXPECT_DOUBLE_EQ(font.pointSizeF(), system.pointSizeF() * 2);
    EXPECT_TRUE(font.bold());
    EXPECT_FALSE(font.italic());
}

TEST(SCFontConversion, SizeScaleAndTraitsReachTheFontAndEachCombinationIsCachedOnce) {
    const SVFontSpec spec = Spec("DejaVu Sans", 12, SVFontSpec::kItalic | SVFontSpec::kUnderline);
    // The cache is shared by the whole process, so growth is measured from the count found here.
    // It grows by 2 only if nothing asked for this spec at these scales before.
    const std::size_t before = CachedFontCount();
    const QFont one = ToQFont(spec, 1.0);
    const QFont two = ToQFont(spec, 2.0);
    EXPECT_EQ(CachedFontCount(), before + 2);
    // The same spec and scale again has to be served from the cache.
    ToQFont(spec, 2.0);
    EXPECT_EQ(CachedFontCount(), before + 2);
    EXPECT_EQ(one.family(), "DejaVu Sans");
    EXPECT_DOUBLE_EQ(one.pointSizeF(), 12);
    EXPECT_DOUBLE_EQ(two.pointSizeF(), 24);
    EXPECT_TRUE(one.italic());
    EXPECT_FALSE(one.underline()); // only bold and italic reach the font
}

TEST(SCFontConversion, AFamilyThatIsNotInstalledBecomesTheScriptFont) {
    const QFont font = ToQFont(Spec("No Such Family 1234", 10, 0), 1.0);
    EXPECT_EQ(font.family(), SVFontSpec::kScriptFontName);
    // Only the family is replaced; the size asked for stays.
    EXPECT_DOUBLE_EQ(font.pointSizeF(), 10);
}
