#include "model/galleytext/wrapper/SVEngineReadHooks.h"

#include "core/streams/text/SVLegacyEncoding.h"
#include "core/text/fonts/SVFontMappingMgr.h"
#include "core/text/fonts/SVFontTable.h"
#include "galley/memory/gal_frame.h"
#include "model/galleytext/base/GalleyFormatConversions.h"
#include "model/galleytext/base/GalleyTextStrings.h"
#include "model/galleytext/wrapper/SVGalleyWrapper.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace {

constexpr char16_t kHostMark = 0xFFFE;
constexpr char16_t kSwappedMark = 0xFEFF;
// The read notification's verb for one font record.
constexpr int64_t kFontRecordVerb = 2;
// Characters a length-prefixed name field holds after its length unit.
constexpr std::size_t kNameCharacters = gal_font_name_units - 2;

bool gTextReadAsIs = true;

char16_t Swapped(char16_t unit) { return static_cast<char16_t>((unit << 8) | (unit >> 8)); }

// The block that starts at the offset, or else holds it; null past the last block.
text_block* BlockAt(galley_rec* doc, int64_t begin)
{
    const int64_t count = doc->text_blocks ? gal_get_memory_size(doc->text_blocks) : 0;
    for (int64_t i = 0; i < count; ++i) {
        auto* block = static_cast<text_block*>(gal_get_memory_record(doc->text_blocks, i, false));
        if (block->begin == begin || (block->begin < begin && begin < block->end))
            return block;
    }
    return nullptr;
}

// Bytes of read text the block holds (the engine keeps text as bytes until the read ends).
int64_t ReadBytes(const text_block* block)
{
    if (!block || !block->text || gal_get_record_size(block->text) != 1)
        return 0;
    return gal_get_memory_size(block->text);
}

// Takes the 16-bit characters from byte `from` on to this platform's codes. The text starts with
// its byte-order mark, which says in which order its units are; text without one is 8-bit.
void ConvertReadText(const engine_globals* globals, memory_ref text, int64_t from)
{
    const int64_t bytes = gal_get_memory_size(text);
    if (bytes < 4)
        return;
    gal_locked<uint8_t> data(text);
    char16_t mark = 0;
    std::memcpy(&mark, data.get(), sizeof mark);
    if (mark != kHostMark && mark != kSwappedMark)
        return;
    const bool swapped = mark == kSwappedMark;
    // Units sit at even offsets after the mark; an odd last byte is half a unit.
    const int64_t start = std::max<int64_t>(2, from + (from & 1));
    const int64_t count = (bytes - start) / 2;
    if (count <= 0)
        return;
    std::vector<char16_t> units(static_cast<std::size_t>(count));
    std::memcpy(units.data(), data.get() + start, units.size() * sizeof(char16_t));
    if (swapped)
        std::transform(units.begin(), units.end(), units.begin(), Swapped);
    gal_translate_upper_half(globals, units.data(), count, SVEngineReadHooks::kForeignCharTable);
    if (swapped)
        std::transform(units.begin(), units.end(), units.begin(), Swapped);
    std::memcpy(data.get() + start, units.data(), units.size() * sizeof(char16_t));
}

// The family to use for the name: the name itself when the font table has it, else the mapping
// manager's substitute; the name as it is when the program has no mapping manager.
std::string InstalledFamily(const std::string& name)
{
    const auto& manager = SVFontMappingMgr::GetInstance();
    if (!manager)
        return name;
    if (manager->GetFontTable().Contains(name))
        return name;
    return manager->GetMappedFontName(name);
}

// Stores the name as the record's length-prefixed name, cut to what the field holds (never in the
// middle of a surrogate pair).
void StoreName(font_rec& font, const std::string& name)
{
    std::u16string units = StringToGalleyText(name);
    if (units.size() > kNameCharacters) {
        std::size_t cut = kNameCharacters;
        if (units[cut - 1] >= 0xD800 && units[cut - 1] <= 0xDBFF)
            --cut;
        units.resize(cut);
    }
    std::fill(std::begin(font.font_name), std::end(font.font_name), u'\0');
    font.font_name[0] = static_cast<char16_t>(units.size());
    std::copy(units.begin(), units.end(), font.font_name + 1);
    font.font_flags = static_cast<int16_t>(font.font_flags & ~0x1);
}

} // namespace

// Windows 1252 to Mac OS Roman, with the program's own choices: the euro sign, the low double
// quote, Y with diaeresis and y with diaeresis have no entry; the en and em dashes are exchanged;
// the undefined 0x9D gives Mac 0xD9, the currency sign Mac 0xDB and the soft hyphen 0x1F.
const char16_t SVEngineReadHooks::kForeignCharTable[128] = {
    0x00, 0x00, 0xE2, 0xC4, 0x00, 0xC9, 0xA0, 0xE0, // 0x80
    0xF6, 0xE4, 0x00, 0xDC, 0xCE, 0x00, 0x00, 0x00, // 0x88
    0x00, 0xD4, 0xD5, 0xD2, 0xD3, 0xA5, 0xD1, 0xD0, // 0x90
    0xF7, 0xAA, 0x00, 0xDD, 0xCF, 0xD9, 0x00, 0x00, // 0x98
    0xCA, 0xC1, 0xA2, 0xA3, 0xDB, 0xB4, 0x00, 0xA4, // 0xA0
    0xAC, 0xA9, 0xBB, 0xC7, 0xC2, 0x1F, 0xA8, 0xF8, // 0xA8
    0xA1, 0xB1, 0x00, 0x00, 0xAB, 0xB5, 0xA6, 0xE1, // 0xB0
    0xFC, 0x00, 0xBC, 0xC8, 0x00, 0x00, 0x00, 0xC0, // 0xB8
    0xCB, 0xE7, 0xE5, 0xCC, 0x80, 0x81, 0xAE, 0x82, // 0xC0
    0xE9, 0x83, 0xE6, 0xE8, 0xED, 0xEA, 0xEB, 0xEC, // 0xC8
    0x00, 0x84, 0xF1, 0xEE, 0xEF, 0xCD, 0x85, 0x00, // 0xD0
    0xAF, 0xF4, 0xF2, 0xF3, 0x86, 0x00, 0x00, 0xA7, // 0xD8
    0x88, 0x87, 0x89, 0x8B, 0x8A, 0x8C, 0xBE, 0x8D, // 0xE0
    0x8F, 0x8E, 0x90, 0x91, 0x93, 0x92, 0x94, 0x95, // 0xE8
    0x00, 0x96, 0x98, 0x97, 0x99, 0x9B, 0x9A, 0xD6, // 0xF0
    0xBF, 0x9D, 0x9C, 0x9E, 0x9F, 0x00, 0x00, 0x00, // 0xF8
};

void SVEngineReadHooks::Install(engine_globals& globals)
{
    gal_set_file_handler(&globals, gal_key_text, ReadBlockText, nullptr, nullptr, nullptr);
    gal_set_file_handler(&globals, gal_key_read_notify, ReadFontRecord, nullptr, nullptr, nullptr);
}

int64_t SVEngineReadHooks::ReadBlockText(galley_rec* doc, int64_t key, memory_ref data, int64_t* extra,
    void* extraRecord, int64_t* length)
{
    const int64_t begin = extra ? *extra : 0;
    const int64_t had = doc ? ReadBytes(BlockAt(doc, begin)) : 0;
    const int64_t result = gal_read_key(doc, key, data, extra, extraRecord, length);
    gTextReadAsIs = true;
    if (!doc || !(doc->charset_word & kForeignPlatformMask))
        return result;
    // Only what this call added is converted: an earlier piece of the same block already was.
    if (text_block* block = BlockAt(doc, begin); block && ReadBytes(block) > had)
        ConvertReadText(doc->globals, block->text, had);
    gTextReadAsIs = false;
    return result;
}

int64_t SVEngineReadHooks::ReadFontRecord(galley_rec* doc, int64_t, memory_ref, int64_t*, void* extraRecord,
    int64_t*)
{
    const auto* notice = static_cast<const gal_read_notice*>(extraRecord);
    if (!doc || !notice || notice->verb != kFontRecordVerb || !notice->record ||
        notice->size != static_cast<int64_t>(sizeof(font_rec)))
        return 1;
    if (!SVGalleyWrapper::GetHostWrapper(doc))
        return 1;
    auto& font = *static_cast<font_rec*>(notice->record);
    if (font.font_flags & kFontMapped)
        return 1;
    std::string name = GalleyFormats::GalleyFontName(font);
    // An empty name names no family (the engine's default font stands for it): nothing to map.
    if (name.empty())
        return 1;
    if (!(font.font_flags & kFontNoMapping))
        name = InstalledFamily(name);
    StoreName(font, name);
    font.font_charset_flag = kPlatformCode;
    font.font_flags = static_cast<int16_t>(font.font_flags | kFontMapped);
    // The script code of the record's old platform.
    font.font_class_hint = 0;
    gal_invalidate_range(doc->own_ref, 0, doc->text_size);
    return 1;
}

bool SVEngineReadHooks::TextReadAsIs() { return gTextReadAsIs; }

void SVEngineReadHooks::SetTextReadAsIs(bool asIs) { gTextReadAsIs = asIs; }

int16_t SVEngineReadHooks::LegacyEncoding()
{
    return gTextReadAsIs ? kLegacyEncodingMacRoman : kLegacyEncodingWindows1252;
}
