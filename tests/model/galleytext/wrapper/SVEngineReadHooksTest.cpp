#include "model/galleytext/wrapper/SVEngineReadHooks.h"

#include "core/streams/SVIStream.h"
#include "core/streams/text/SVLegacyEncoding.h"
#include "core/streams/objects/SVMemObject.h"
#include "core/streams/SVOStream.h"
#include "core/text/fonts/SVFontMappingMgr.h"
#include "core/text/fonts/SVFontTable.h"
#include "galley/memory/gal_frame.h"
#include "model/galleytext/GalleyEngineTestStartUp.h"
#include "model/galleytext/base/GalleyEngine.h"
#include "model/galleytext/base/GalleyFormatConversions.h"
#include "model/galleytext/wrapper/GalleyWrapperTestText.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

using namespace wrappertest;
using GalleyFormats::GalleyFontName;

namespace {

constexpr int64_t kWindowsPlatform = 0x10000101;

// The text written with the platform code in its header, read into a new text.
std::u16string ReadBack(const std::u16string& chars, int64_t platform, bool& asIs)
{
    const SVGalleyWrapper source;
    Insert(source, chars);
    gal_locked<galley_rec>(source.GetGalleyRef())->charset_word = platform;
    SVMemObject bytes(0, 1024);
    {
        SVOStream out(bytes);
        source.Write(out);
    }
    gal_locked<galley_rec>(source.GetGalleyRef())->charset_word = gal_charset_default;
    // The flag starts the other way round: the read itself sets it.
    SVEngineReadHooks::SetTextReadAsIs((platform & SVEngineReadHooks::kForeignPlatformMask) != 0);
    SVGalleyWrapper target;
    SVIStream in(bytes);
    target.Read(in);
    asIs = SVEngineReadHooks::TextReadAsIs();
    EXPECT_EQ(in.GetLegacyEncoding(), asIs ? kLegacyEncodingMacRoman : kLegacyEncodingWindows1252);
    return TextOf(target);
}

font_rec NamedFont(const std::u16string& name, int16_t flags = 0)
{
    font_rec font{};
    gal_fill_font_info(&font, 0);
    font.font_name[0] = char16_t(name.size());
    std::copy(name.begin(), name.end(), font.font_name + 1);
    font.font_flags = flags;
    return font;
}

std::vector<std::string> FontNames(const SVGalleyWrapper& text)
{
    std::vector<std::string> names;
    const gal_locked<galley_rec> doc(text.GetGalleyRef());
    for (int64_t i = 0; i < gal_get_memory_size(doc->fonts); ++i)
        names.push_back(GalleyFontName(*static_cast<font_rec*>(gal_get_memory_record(doc->fonts, i, false))));
    return names;
}

// Hands one record to the key-24 hook as the engine's read notification does.
void Notify(const SVGalleyWrapper& text, font_rec& font, int64_t verb = 2)
{
    gal_read_notice notice{verb, 0, &font, sizeof(font_rec)};
    int64_t extra = verb;
    int64_t size = notice.size;
    const gal_locked<galley_rec> doc(text.GetGalleyRef());
    EXPECT_EQ(SVEngineReadHooks::ReadFontRecord(doc.get(), gal_key_read_notify, nullptr, &extra, &notice, &size), 1);
}

class SVEngineReadHooksTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        GalleyEngineTestStartUp::Ensure();
        SVFontMappingMgr::GetInstance(std::make_unique<SVFontMappingMgr>(mInstalled));
    }
    void TearDown() override
    {
        SVFontMappingMgr::GetInstance(std::make_unique<SVFontMappingMgr>());
        SVEngineReadHooks::SetTextReadAsIs(true);
    }

    const SVFontTable mInstalled{{{"Courier Scrivora", "CourierScrivora"}, {"Liberation Mono", "LiberationMono"}}};
};

} // namespace

TEST_F(SVEngineReadHooksTest, TheForeignTableIsWindows1252InMacRomanCodesWithTheProgramsChoices)
{
    // The published mapping, found through the two code pages, then the listed differences.
    std::map<char16_t, char16_t> macCode;
    for (int byte = 0x80; byte <= 0xFF; ++byte)
        macCode[ConvertLegacyChar(static_cast<unsigned char>(byte), kLegacyEncodingMacRoman)] = char16_t(byte);
    const std::map<int, char16_t> differences{{0x80, 0}, {0x84, 0}, {0x9F, 0}, {0xFF, 0}, {0x96, 0xD1},
        {0x97, 0xD0}, {0x9D, 0xD9}, {0xA4, 0xDB}, {0xAD, 0x1F}};
    for (int byte = 0x80; byte <= 0xFF; ++byte) {
        const char16_t unicode = ConvertLegacyChar(static_cast<unsigned char>(byte), kLegacyEncodingWindows1252);
        char16_t expected = macCode.count(unicode) ? macCode[unicode] : 0;
        if (const auto found = differences.find(byte); found != differences.end())
            expected = found->second;
        EXPECT_EQ(SVEngineReadHooks::kForeignCharTable[byte - 0x80], expected) << "character 0x" << std::hex << byte;
    }
}

TEST_F(SVEngineReadHooksTest, BlocksFromAnotherPlatformAreConvertedAndOnlyThey)
{
    const char16_t substitute = GalleyEngine::GetGlobals()->null_char;
    const std::u16string sample = u"A\u0093B\u0094\u0080\u00E9\u2014\r";
    const std::u16string converted = std::u16string(u"A\u00D2B\u00D3") + substitute + u"\u008E\u2014\r";
    struct Case {
        const char* name;
        int64_t platform;
        std::u16string expected;
        bool asIs;
    };
    const std::vector<Case> cases = {
        {"this platform", gal_charset_default, sample, true},
        {"another code without a platform bit", 0x10000003, sample, true},
        {"windows", kWindowsPlatform, converted, false},
        {"highest platform bit", 0x18000001, converted, false},
    };
    for (const Case& c : cases) {
        bool asIs = !c.asIs;
        EXPECT_EQ(ReadBack(sample, c.platform, asIs), c.expected) << c.name;
        EXPECT_EQ(asIs, c.asIs) << c.name;
    }

    // A text of several blocks: each is converted once.
    std::u16string longText;
    for (int i = 0; i < 3000; ++i)
        longText += u"\u0093ab\u0094\r";
    std::u16string longConverted;
    for (int i = 0; i < 3000; ++i)
        longConverted += u"\u00D2ab\u00D3\r";
    bool asIs = true;
    EXPECT_EQ(ReadBack(longText, kWindowsPlatform, asIs), longConverted);
    EXPECT_FALSE(asIs);
}

TEST_F(SVEngineReadHooksTest, AReadKeepsInstalledFontsAndSubstitutesMissingOnes)
{
    const SVGalleyWrapper source;
    Insert(source, u"Some text\r");
    std::u16string longName(64, u'X');
    font_rec terminated = NamedFont(u"", 0x1 | SVEngineReadHooks::kFontNoMapping);
    std::copy(longName.begin(), longName.end(), terminated.font_name);
    {
        const gal_locked<galley_rec> doc(source.GetGalleyRef());
        font_rec installed = NamedFont(u"Liberation Mono");
        font_rec missing = NamedFont(u"Nosuch Family");
        font_rec kept = NamedFont(u"Nosuch Kept", SVEngineReadHooks::kFontNoMapping);
        gal_find_or_add_font(doc.get(), &installed);
        gal_find_or_add_font(doc.get(), &missing);
        gal_find_or_add_font(doc.get(), &kept);
        *static_cast<font_rec*>(gal_append_memory(doc->fonts, 1, false)) = terminated;
    }
    const std::vector<std::string> written = FontNames(source);
    SVMemObject bytes(0, 1024);
    {
        SVOStream out(bytes);
        source.Write(out);
    }
    SVGalleyWrapper target;
    SVIStream in(bytes);
    target.Read(in);

    std::vector<std::string> expected;
    for (const std::string& name : written)
        expected.push_back(name == "Nosuch Family" ? "Courier Scrivora" : name.size() == 64 ? name.substr(0, 63) : name);
    EXPECT_EQ(FontNames(target), expected);
    const gal_locked<galley_rec> doc(target.GetGalleyRef());
    for (int64_t i = 0; i < gal_get_memory_size(doc->fonts); ++i) {
        const auto* font = static_cast<font_rec*>(gal_get_memory_record(doc->fonts, i, false));
        if (GalleyFontName(*font).empty())
            continue; // the nameless default record names no family to map
        EXPECT_EQ(font->font_charset_flag, SVEngineReadHooks::kPlatformCode) << i;
        EXPECT_EQ(font->font_flags & 0x1, 0) << "names are length-prefixed";
        // The engine set the records up after the hook: the mapped mark is gone, so the text is
        // mapped again wherever it is read next.
        EXPECT_EQ(font->font_flags & SVEngineReadHooks::kFontMapped, 0) << i;
    }
}

TEST_F(SVEngineReadHooksTest, ARecordIsMappedOnceAndOnlyForTextObjectsInTheFontPhase)
{
    const SVGalleyWrapper text;
    font_rec font = NamedFont(u"Nosuch Family");
    font.font_charset_flag = kWindowsPlatform;
    font.font_class_hint = 3;

    font_rec other = font;
    Notify(text, other, 1); // a character format's notice
    gal_locked<galley_rec>(text.GetGalleyRef())->host_object = nullptr;
    Notify(text, other);
    gal_locked<galley_rec>(text.GetGalleyRef())->host_object = const_cast<SVGalleyWrapper*>(&text);
    EXPECT_EQ(GalleyFontName(other), "Nosuch Family");
    EXPECT_EQ(other.font_charset_flag, kWindowsPlatform);

    Notify(text, font);
    EXPECT_EQ(GalleyFontName(font), "Courier Scrivora");
    EXPECT_EQ(font.font_charset_flag, SVEngineReadHooks::kPlatformCode);
    EXPECT_EQ(font.font_class_hint, 0);
    EXPECT_NE(font.font_flags & SVEngineReadHooks::kFontMapped, 0);

    // Marked as mapped: a second notice leaves the record alone.
    const font_rec mapped = NamedFont(u"Nosuch Again", font.font_flags);
    font_rec again = mapped;
    Notify(text, again);
    EXPECT_EQ(GalleyFontName(again), "Nosuch Again");
    EXPECT_EQ(again.font_charset_flag, mapped.font_charset_flag);
}
