/*
 * Embeds one font face in a PDF as a composite font whose character codes are the face's own glyph
 * numbers. Open sizes the per-glyph vectors, Use records which glyphs appear and the text they
 * stand for, and Write turns that record into a subset font program, a descriptor, a width array
 * and a ToUnicode map, handed to SCPdfFile. Glyph numbers have to agree across all of these, so
 * the subset keeps them unchanged. Write sorts the used glyphs and fills in their widths before
 * the name, widths and map are built, and a glyph passed to Use afterwards is not in what was
 * written.
 */
#include "platform/pdf/SCPdfFont.h"

#include "platform/pdf/SCPdfFaceCache.h"
#include "platform/pdf/SCPdfFile.h"
#include "platform/pdf/SCPdfNumber.h"

#include <hb-ot.h>
#include <hb-subset.h>
#include <hb.h>

#include <algorithm>
#include <cmath>

namespace {

constexpr std::size_t kCMapBlock = 100; // the most entries a bfchar block may hold

// A blob and its bytes, released with the object.
class Table {
public:
    // A table the face lacks comes back as an empty blob, so Size() is 0; Write relies on this to
    // tell the kind of outlines.
    Table(hb_face_t* face, hb_tag_t tag) : mBlob(hb_face_reference_table(face, tag)) {
        mData = reinterpret_cast<const unsigned char*>(hb_blob_get_data(mBlob, &mLength));
    }
    // Takes over the caller's reference, which the destructor releases.
    explicit Table(hb_blob_t* blob) : mBlob(blob) {
        mData = reinterpret_cast<const unsigned char*>(hb_blob_get_data(mBlob, &mLength));
    }
    ~Table() { hb_blob_destroy(mBlob); }
    Table(const Table&) = delete;
    Table& operator=(const Table&) = delete;

    // The view points into the blob and is valid only while this object lives.
    std::string_view Bytes() const { return {reinterpret_cast<const char*>(mData), mLength}; }
    unsigned Size() const { return mLength; }
    // Big-endian fields; 0 past the table's end.
    int Int16(unsigned at) const {
        // The cast restores the sign: bytes FF 38 read as -200, not 65336.
        return at + 2 <= mLength ? static_cast<std::int16_t>((mData[at] << 8) | mData[at + 1]) : 0;
    }
    std::int64_t Int32(unsigned at) const {
        if (at + 4 > mLength)
            return 0;
        const std::uint32_t value = (std::uint32_t(mData[at]) << 24) | (std::uint32_t(mData[at + 1]) << 16) |
                                    (std::uint32_t(mData[at + 2]) << 8) | mData[at + 3];
        return static_cast<std::int32_t>(value);
    }

private:
    hb_blob_t* mBlob;
    const unsigned char* mData = nullptr;
    unsigned mLength = 0;
};

// A PDF name: characters outside the printable range and delimiters as #xx.
void AppendName(std::string& out, const std::string& name) {
    static const char kHex[] = "0123456789ABCDEF";
    out.push_back('/');
    for (const char c : name) {
        const auto byte = static_cast<unsigned char>(c);
        // A space in a family name takes this branch: "Open Sans" becomes /Open#20Sans.
        if (byte <= 0x20 || byte >= 0x7F || std::string_view("#()<>[]{}/%").find(c) != std::string_view::npos) {
            out.push_back('#');
            out.push_back(kHex[byte >> 4]);
            out.push_back(kHex[byte & 15]);
        } else {
            out.push_back(c);
        }
    }
}

// Exactly four digits from the low 16 bits, so 0x41 gives 0041; codes in the CMap have this fixed
// width.
void AppendHex4(std::string& out, unsigned value) {
    static const char kHex[] = "0123456789ABCDEF";
    for (int shift = 12; shift >= 0; shift -= 4)
        out.push_back(kHex[(value >> shift) & 15]);
}

// UTF-8 text as UTF-16 code units; malformed bytes become U+FFFD.
std::vector<unsigned> Utf16Of(std::string_view text) {
    std::vector<unsigned> units;
    for (std::size_t at = 0; at < text.size();) {
        const auto lead = static_cast<unsigned char>(text[at]);
        // The lead byte gives the sequence length; 0 marks a byte that cannot start one, such as a
        // stray continuation byte.
        int length = lead < 0x80 ? 1 : (lead >> 5) == 6 ? 2 : (lead >> 4) == 14 ? 3 : (lead >> 3) == 30 ? 4 : 0;
        char32_t code = length == 1 ? lead : length == 2 ? lead & 0x1F : length == 3 ? lead & 0x0F : lead & 0x07;
        bool good = length > 0 && at + static_cast<std::size_t>(length) <= text.size();
        for (int i = 1; good && i < length; ++i) {
            const auto next = static_cast<unsigned char>(text[at + static_cast<std::size_t>(i)]);
            good = (next & 0xC0) == 0x80;
            code = (code << 6) | (next & 0x3F);
        }
        // Only one byte is skipped after an error, so decoding picks up again at the next valid
        // lead byte. The cut-off sequence E2 82 gives two U+FFFD.
        if (!good || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) {
            code = 0xFFFD;
            length = 1;
        }
        if (code >= 0x10000) {
            // Beyond the basic plane a surrogate pair is needed: U+1F600 leaves 0xF600 after the
            // subtraction, which splits into D83D and DE00.
            units.push_back(0xD800 + ((code - 0x10000) >> 10));
            units.push_back(0xDC00 + ((code - 0x10000) & 0x3FF));
        } else {
            units.push_back(static_cast<unsigned>(code));
        }
        at += static_cast<std::size_t>(length);
    }
    return units;
}

std::string NameOf(hb_face_t* face, hb_ot_name_id_t id) {
    unsigned size = 0;
    // The first call only asks for the length, which excludes the terminating NUL; the second
    // needs room for it, and the final resize cuts it off again.
    unsigned length = hb_ot_name_get_utf8(face, id, HB_LANGUAGE_INVALID, &size, nullptr);
    if (length == 0)
        return {};
    std::string name(length + 1, '\0');
    size = length + 1;
    hb_ot_name_get_utf8(face, id, HB_LANGUAGE_INVALID, &size, name.data());
    name.resize(size);
    return name;
}

} // namespace

std::unique_ptr<SCPdfFont> SCPdfFont::Open(const std::string& file, int index) {
    std::shared_ptr<const SCPdfFace> face = SCPdfFaceCache::FaceFor(file, index);
    if (!face)
        return nullptr;
    std::unique_ptr<SCPdfFont> font(new SCPdfFont);
    font->mFile = file;
    font->mIndex = index;
    font->mFace = face->Face();
    font->mFont = face->Font(); // scaled in font units
    // mFace and mFont are plain pointers into the shared face. Holding it here keeps them valid
    // after the cache has dropped its entry, and it is moved only once both have been read.
    font->mShared = std::move(face);
    font->mGlyphCount = hb_face_get_glyph_count(font->mFace);
    // At least 1, because widths and metrics are divided by it.
    font->mUnitsPerEm = std::max(1u, hb_face_get_upem(font->mFace));
    // -1 marks a width not yet asked for.
    font->mWidths.assign(font->mGlyphCount, -1);
    font->mUsed.assign(font->mGlyphCount, 0);
    font->mTexts.resize(font->mGlyphCount);
    return font;
}

SCPdfFont::~SCPdfFont() = default;

// The advance in millionths of an em, computed on first request and then kept. An advance of 1229
// in a face of 2048 units gives 600098. A glyph number outside the face has width 0.
long long SCPdfFont::WidthMillionths(unsigned glyph) {
    if (glyph >= mGlyphCount)
        return 0;
    long long& width = mWidths[glyph];
    if (width < 0)
        width = std::llround(static_cast<double>(hb_font_get_glyph_h_advance(mFont, glyph)) * 1e6 / mUnitsPerEm);
    return width;
}

// The first non-empty text given for a glyph is the one kept. A glyph first used without text can
// still gain it from a later call, and it enters the used list just once.
void SCPdfFont::Use(unsigned glyph, std::string_view text) {
    if (glyph >= mGlyphCount)
        return;
    if (!mUsed[glyph]) {
        mUsed[glyph] = 1;
        mUsedList.push_back(glyph);
        mTexts[glyph].assign(text);
    } else if (mTexts[glyph].empty() && !text.empty()) {
        mTexts[glyph].assign(text);
    }
}

// The hash depends on the order of mUsedList, so the list must be sorted first for the same glyphs
// of the same file to get the same tag whatever order they were used in.
std::string SCPdfFont::BaseName() const {
    // The subset's tag: six capitals from the glyphs it holds, so that subsets of one face differ.
    std::uint64_t hash = 1469598103934665603ull;
    for (const unsigned glyph : mUsedList)
        hash = (hash ^ glyph) * 1099511628211ull;
    for (const char c : mFile)
        hash = (hash ^ static_cast<unsigned char>(c)) * 1099511628211ull;
    std::string name;
    for (int i = 0; i < 6; ++i, hash /= 26)
        name.push_back(static_cast<char>('A' + hash % 26));
    name.push_back('+');
    std::string family = NameOf(mFace, HB_OT_NAME_ID_FONT_FAMILY);
    if (family.empty())
        family = "Font";
    name += family;
    const std::string style = NameOf(mFace, HB_OT_NAME_ID_FONT_SUBFAMILY);
    // Styles that mean the plain face add nothing to the name; others follow it, as in "Family
    // Bold" after the tag.
    if (!style.empty() && style != "Regular" && style != "Book" && style != "Roman" && style != "Normal")
        name += " " + style;
    return name;
}

// Needs mUsedList sorted and the widths of its glyphs already filled in, since it reads mWidths
// directly and would print the -1 marker.
std::string SCPdfFont::WidthArray() const {
    std::string out = "[";
    for (std::size_t i = 0; i < mUsedList.size();) {
        std::size_t end = i + 1;
        // Consecutive numbers share one run: glyphs 3, 4, 5 and 9 give a run from 3 with three
        // widths and a run from 9 with one.
        while (end < mUsedList.size() && mUsedList[end] == mUsedList[end - 1] + 1)
            ++end;
        sv::pdf::AppendInteger(out, mUsedList[i]);
        out += " [";
        for (std::size_t g = i; g < end; ++g) {
            if (g > i)
                out.push_back(' ');
            // Millionths become the thousandths of an em that PDF widths use, so 600098 is written
            // as 600.098.
            sv::pdf::AppendNumber(out, static_cast<double>(mWidths[mUsedList[g]]) / 1000.0, 3);
        }
        out += "] ";
        i = end;
    }
    out += "]";
    return out;
}

// Maps glyph numbers back to text for searching and copying. Glyphs used without text get no
// entry, and 250 mapped glyphs make blocks of 100, 100 and 50.
std::string SCPdfFont::ToUnicodeMap() const {
    std::vector<unsigned> mapped;
    for (const unsigned glyph : mUsedList)
        if (!mTexts[glyph].empty())
            mapped.push_back(glyph);
    std::string out = "/CIDInit /ProcSet findresource begin\n12 dict begin\nbegincmap\n"
                      "/CIDSystemInfo << /Registry (Adobe) /Ordering (UCS) /Supplement 0 >> def\n"
                      "/CMapName /Adobe-Identity-UCS def\n/CMapType 2 def\n"
                      "1 begincodespacerange\n<0000> <FFFF>\nendcodespacerange\n";
    for (std::size_t first = 0; first < mapped.size(); first += kCMapBlock) {
        const std::size_t end = std::min(mapped.size(), first + kCMapBlock);
        sv::pdf::AppendInteger(out, static_cast<long long>(end - first));
        out += " beginbfchar\n";
        for (std::size_t i = first; i < end; ++i) {
            out.push_back('<');
            AppendHex4(out, mapped[i]);
            out += "> <";
            // One glyph may stand for several characters: a ligature with the text "ffi" maps to
            // 006600660069.
            for (const unsigned unit : Utf16Of(mTexts[mapped[i]]))
                AppendHex4(out, unit);
            out += ">\n";
        }
        out += "endbfchar\n";
    }
    out += "endcmap\nCMapName currentdict /CMap defineresource pop\nend\nend\n";
    return out;
}

// The font's objects are written even when no font program could be made; the result then is
// false. The object number must come from Reserve on the same file, as the file fails on a number
// it never gave out.
bool SCPdfFont::Write(SCPdfFile& file, int fontObject) {
    // BaseName and WidthArray both rely on ascending order.
    std::sort(mUsedList.begin(), mUsedList.end());
    for (const unsigned glyph : mUsedList)
        WidthMillionths(glyph);
    // A face with neither table gets no subset and is described below as a CIDFontType2 without a
    // font program.
    const bool trueType = Table(mFace, HB_TAG('g', 'l', 'y', 'f')).Size() > 0;
    const bool cff = !trueType && Table(mFace, HB_TAG('C', 'F', 'F', ' ')).Size() > 0;

    // The subset: the glyphs used and .notdef, at their own numbers, without hinting or layout
    // tables, which a PDF viewer never reads.
    hb_face_t* subset = nullptr;
    if (hb_subset_input_t* input = trueType || cff ? hb_subset_input_create_or_fail() : nullptr) {
        hb_set_t* glyphs = hb_subset_input_glyph_set(input);
        // Glyph 0 is .notdef, which viewers show for a missing glyph.
        hb_set_add(glyphs, 0);
        for (const unsigned glyph : mUsedList)
            hb_set_add(glyphs, glyph);
        // Text is coded by the original glyph numbers through Identity-H, so renumbering the
        // subset would show wrong glyphs.
        hb_subset_input_set_flags(input, HB_SUBSET_FLAGS_RETAIN_GIDS | HB_SUBSET_FLAGS_NO_HINTING);
        hb_set_t* dropped = hb_subset_input_set(input, HB_SUBSET_SETS_DROP_TABLE_TAG);
        for (const hb_tag_t tag : {HB_TAG('G', 'S', 'U', 'B'), HB_TAG('G', 'P', 'O', 'S'), HB_TAG('G', 'D', 'E', 'F'),
                                   HB_TAG('k', 'e', 'r', 'n'), HB_TAG('B', 'A', 'S', 'E'), HB_TAG('J', 'S', 'T', 'F'),
                                   HB_TAG('M', 'A', 'T', 'H'), HB_TAG('D', 'S', 'I', 'G'), HB_TAG('m', 'o', 'r', 'x'),
                                   HB_TAG('V', 'O', 'R', 'G'), HB_TAG('v', 'h', 'e', 'a'), HB_TAG('v', 'm', 't', 'x')})
            hb_set_add(dropped, tag);
        // Null on failure, which leaves program at 0 and the descriptor without a font file entry.
        subset = hb_subset_or_fail(mFace, input);
        hb_subset_input_destroy(input);
    }

    const std::string name = BaseName();
    // The objects refer to one another by number, so the numbers are fixed before any body is
    // built.
    const int cidFont = file.Reserve();
    const int descriptor = file.Reserve();
    const int toUnicode = file.Reserve();
    int program = 0;
    if (subset) {
        program = file.Reserve();
        if (trueType) {
            // TrueType outlines are embedded as a whole font file, and Length1 is its size before
            // deflating.
            const Table bytes(hb_face_reference_blob(subset));
            std::string entries = "/Length1 ";
            sv::pdf::AppendInteger(entries, bytes.Size());
            file.WriteStream(program, entries, bytes.Bytes());
        } else {
            // For CFF outlines the bare table is embedded rather than the font file around it.
            const Table bytes(subset, HB_TAG('C', 'F', 'F', ' '));
            file.WriteStream(program, "/Subtype /CIDFontType0C", bytes.Bytes());
        }
        hb_face_destroy(subset);
    }

    // Brings font units to thousandths of an em: an ascender of 1900 in a face of 2048 units comes
    // to about 928.
    const double em = 1000.0 / mUnitsPerEm;
    const Table head(mFace, HB_TAG('h', 'e', 'a', 'd'));
    const Table post(mFace, HB_TAG('p', 'o', 's', 't'));
    hb_position_t ascender = 0, descender = 0, capHeight = 0;
    hb_ot_metrics_get_position_with_fallback(mFont, HB_OT_METRICS_TAG_HORIZONTAL_ASCENDER, &ascender);
    hb_ot_metrics_get_position_with_fallback(mFont, HB_OT_METRICS_TAG_HORIZONTAL_DESCENDER, &descender);
    hb_ot_metrics_get_position_with_fallback(mFont, HB_OT_METRICS_TAG_CAP_HEIGHT, &capHeight);
    // The angle is 16.16 fixed point: FFF40000 is -786432, or -12 degrees. A missing table reads
    // as 0, hence upright.
    const double italicAngle = static_cast<double>(post.Int32(4)) / 65536.0;
    const bool fixedPitch = post.Int32(12) != 0;
    // Symbolic: the glyphs are not in the standard Latin set's encoding.
    const int flags = 4 | (fixedPitch ? 1 : 0) | (italicAngle != 0 ? 64 : 0);

    std::string body = "<< /Type /FontDescriptor /FontName ";
    AppendName(body, name);
    body += " /Flags ";
    sv::pdf::AppendInteger(body, flags);
    body += " /FontBBox [";
    // The head table holds xMin, yMin, xMax and yMax at these offsets, the order FontBBox wants.
    for (const unsigned at : {36u, 38u, 40u, 42u}) {
        body.push_back(' ');
        sv::pdf::AppendNumber(body, head.Int16(at) * em, 0);
    }
    body += " ] /ItalicAngle ";
    sv::pdf::AppendNumber(body, italicAngle, 2);
    body += " /Ascent ";
    sv::pdf::AppendNumber(body, ascender * em, 0);
    body += " /Descent ";
    sv::pdf::AppendNumber(body, descender * em, 0);
    body += " /CapHeight ";
    sv::pdf::AppendNumber(body, capHeight * em, 0);
    body += " /StemV 80";
    if (program) {
        body += trueType ? " /FontFile2 " : " /FontFile3 ";
        sv::pdf::AppendInteger(body, program);
        body += " 0 R";
    }
    body += " >>";
    file.WriteObject(descriptor, body);

    body = "<< /Type /Font /Subtype ";
    body += cff ? "/CIDFontType0" : "/CIDFontType2";
    body += " /BaseFont ";
    AppendName(body, name);
    body += " /CIDSystemInfo << /Registry (Adobe) /Ordering (Identity) /Supplement 0 >> /FontDescriptor ";
    sv::pdf::AppendInteger(body, descriptor);
    body += " 0 R /DW 1000 /W ";
    body += WidthArray();
    // The map from character codes to glyphs belongs to TrueType-based CID fonts only; the CFF
    // kind has no such entry.
    if (!cff)
        body += " /CIDToGIDMap /Identity";
    body += " >>";
    file.WriteObject(cidFont, body);

    file.WriteStream(toUnicode, "", ToUnicodeMap());

    body = "<< /Type /Font /Subtype /Type0 /BaseFont ";
    AppendName(body, name);
    body += " /Encoding /Identity-H /DescendantFonts [";
    sv::pdf::AppendInteger(body, cidFont);
    body += " 0 R] /ToUnicode ";
    sv::pdf::AppendInteger(body, toUnicode);
    body += " 0 R >>";
    file.WriteObject(fontObject, body);
    return program != 0;
}
