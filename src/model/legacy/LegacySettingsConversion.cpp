/*
 * Carries page layout, preferences, header, script notes and title page of the older format into
 * the script text. Plain settings are read by index and, where a range matters, brought into it
 * before they are set. Header text and notes arrive as nested documents: ReadNestedText() loads
 * each into a temporary text, whose own embedded objects are converted before it is passed on. The
 * two walks over embedded objects edit the text while they count through it, so each edit must
 * keep the running number in step with the objects.
 */
#include "model/legacy/LegacyConversion.h"

#include "core/services/print/SVPrintAreaInfo.h"
#include "core/streams/SVIStream.h"
#include "core/streams/SVOStream.h"
#include "core/streams/objects/SVMemObject.h"
#include "core/text/formats/SVFontDesc.h"
#include "core/text/formats/SVFontSpec.h"
#include "core/text/formats/SVParagraphDesc.h"
#include "core/strings/SVEncodings.h"
#include "core/text/ranges/SVRangeSpec.h"
#include "galley/memory/gal_frame.h"
#include "model/documents/SVSPDocument.h"
#include "model/galleytext/base/SVGalleyStreamFileProc.h"
#include "model/galleytext/embeds/SVEmbeddedHeaderObject.h"
#include "model/galleytext/embeds/SVEmbeddedRef.h"
#include "model/galleytext/pages/SVPageMargins.h"
#include "model/galleytext/pages/SVRTText.h"
#include "model/galleytext/text/SVGalleyText.h"
#include "model/legacy/LegacyStrings.h"
#include "model/legacy/S4PackObjects.h"
#include "model/notes/SVScriptNoteEmbeddedRef.h"
#include "model/notes/SVScriptNoteMgr.h"
#include "model/pagination/continueds/SVMoreContinued.h"
#include "model/pagination/headers/SVHeaderMgr.h"
#include "model/revisions/SVRevisionMgr.h"
#include "model/scripttext/SVSPText.h"
#include "model/scripttext/SVSPTextOwner.h"
#include "model/xml/nodes/SVXMLPageLayoutNode.h"

#include <algorithm>
#include <array>
#include <memory>
#include <string>

namespace sv::legacy {

namespace {

// Margins are in points, so 72 is one inch. These values replace the ones MarginOr() refuses.
constexpr int kDefaultTopMargin = 72;
constexpr int kDefaultBottomMargin = 72;
constexpr int kDefaultHeaderMargin = 36;
constexpr int kDefaultFooterMargin = 36;

// The application's default font at 12 points, plain, black on white, then the legacy font's.
SVFontSpec FontOf(const S4FontPackObject& font)
{
    // Starting from a complete font lets an empty legacy name keep the default name and a size of
    // 0 or less keep 12 points. Style and text colour are taken over in any case.
    SVFontSpec spec(SVFontSpec::GetDefaultFontName(), 12, 0, SVColor::Black(), SVColor::White(), 0, 0, 0, 0, 0, 0, 0,
                    std::string());
    const std::string name = LegacyStringToUTF8(font.fontName);
    if (!name.empty())
        spec.SetName(name);
    if (font.size > 0)
        spec.SetSize(font.size);
    spec.SetStyle(static_cast<std::uint32_t>(font.style));
    spec.SetTextColor(font.color);
    return spec;
}

// A margin the page layout would refuse (negative or beyond any page) is its default.
int MarginOr(int value, int fallback)
{
    // Both limits are accepted: 0 and kMaximumPagePoints stay, -1 gives the fallback.
    return value < 0 || value > SVXMLPageLayoutNode::kMaximumPagePoints ? fallback : value;
}

// The objects of the text, one after another, with their offsets (n counts from 1).
memory_ref EmbedAt(SVGalleyText& text, int n, int& offset)
{
    // The range is measured on each call because the callers remove and insert objects between
    // calls. A null record, when there is no n-th object, ends their loops.
    const gal_select_pair whole{0, text.GetTextSize()};
    int64_t at = 0;
    memory_ref record = gal_get_embed_ref(text.GetGalleyRef(), &whole, n, &at, nullptr);
    offset = static_cast<int>(at);
    return record;
}

// The data block and the kind word (the record's reference value) of an object.
struct EmbedData {
    std::string bytes;
    std::int64_t kind = 0;
};

EmbedData DataOf(memory_ref record)
{
    // The data goes into a string of its own, so callers can use it after the object has left the
    // text. Only the low 16 bits of the reference value are the kind: 0x20003 gives 3.
    const gal_locked<gal_embed_rec> locked(record);
    return {S4RecordBytes(locked->data), locked->refcon & 0xFFFF};
}

// Whether the object's data is one the program's own objects read.
bool DecodesAsProgramObject(memory_ref record)
{
    try {
        // Built only to see whether the constructor throws; the object itself is not used.
        SVEmbeddedRef object(record);
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

} // namespace

bool ReadNestedText(const std::string& bytes, SVGalleyText& text)
{
    if (bytes.empty())
        return false;
    SVMemObject block(0, static_cast<int>(bytes.size()));
    {
        SVOStream out(block);
        out.WriteBytes(bytes.data(), static_cast<int>(bytes.size()));
    }
    SVIStream in(block);
    int64_t position = 0;
    // The engine pulls the bytes through the callback, which gets the stream as its context, so
    // the stream must outlive the call. A result of 0 means success.
    return gal_read_doc(text.GetGalleyRef(), &position, nullptr, 0, SVGalleyStreamFileProc::Read, &in) == 0;
}

void ConvertPageLayout(SVSPText& text, const S4PageLayout& layout)
{
    const auto& values = layout.values;
    SVSceneNumberMgr& numbers = text.GetSceneNumberMgr();
    numbers.SetFontSpec(SVFontDesc(FontOf(layout.font)));
    numbers.SetShowNumbersOnLeft(values[S4PageLayout::kNumbersLeft] != 0);
    numbers.SetShowNumbersOnRight(values[S4PageLayout::kNumbersRight] != 0);
    numbers.SetLeftOffset(values[S4PageLayout::kLeftLocation]);
    numbers.SetRightOffset(values[S4PageLayout::kRightLocation]);

    text.GetRevisionMgr().SetLocation(values[S4PageLayout::kRevisionLocation]);

    // The page layout's own rules: margins outside a page, or leaving no line between them, are
    // the defaults.
    SVPageMargins margins{MarginOr(values[S4PageLayout::kTopMargin], kDefaultTopMargin),
                                         MarginOr(values[S4PageLayout::kBottomMargin], kDefaultBottomMargin),
                                         MarginOr(values[S4PageLayout::kHeaderMargin], kDefaultHeaderMargin),
                                         MarginOr(values[S4PageLayout::kFooterMargin], kDefaultFooterMargin)};
    // MarginOr() looked at each margin alone; this looks at them together, so it must run after
    // those checks and before the margins are set. The page height is turned into points: 11
    // inches give 792.
    margins.KeepRoomForALine(text.GetPageHeight() * 72.0);
    text.SetTopMargin(margins.top);
    text.SetBottomMargin(margins.bottom);
    text.SetHeaderMargin(margins.header);
    text.SetFooterMargin(margins.footer);

    // Values outside -1 to 2 move to the nearer limit: 5 becomes 2, -3 becomes -1.
    text.SetDocumentLeading(std::clamp<int>(values[S4PageLayout::kLeading], -1, 2));

    SVHeaderMgr& headers = text.GetHeaderMgr();
    headers.SetHeaderVisible(values[S4PageLayout::kHeaderVisible] != 0);
    headers.SetHeaderFirstPage(values[S4PageLayout::kHeaderFirstPage] != 0);
    // The stored page is one higher than the value set here: 5 becomes 4, 1 becomes 0, and 0 stays
    // 0 instead of going negative.
    headers.SetStartingPage(std::max(values[S4PageLayout::kStartingPage] - 1, 0));
}

void ConvertMoreContinued(SVSPText& text, const S4MoreContinued& settings)
{
    SVMoreContinued* target = text.GetScript() ? text.GetScript()->GetMoreContinued() : nullptr;
    if (!target)
        return;
    SVMemObject block;
    {
        SVOStream out(block);
        // Font, flags, marks and the last switch must be written in the order in which the
        // target's Read() takes them; a changed order would put values into the wrong fields.
        out.WriteObject(FontOf(settings.font));
        for (const std::int16_t flag : settings.flags)
            out.WriteBool(flag != 0);
        for (const std::string& mark : settings.texts)
            out.WriteString(LegacyStringToUTF8(mark));
        out.WriteBool(settings.continuedNumber != 0);
    }
    SVIStream in(block);
    target->Read(in);
}

void ConvertDocumentPrefs(SVSPText& text, const S4DocumentPref& prefs)
{
    const auto on = [&](int index) { return prefs.values[static_cast<std::size_t>(index)] != 0; };
    if (const std::shared_ptr<SVScriptNoteMgr> notes = text.GetScriptNoteMgr())
        notes->SetNotesHidden(!on(S4DocumentPref::kShowNotes));
    text.GetRevisionMgr().SetRevisionMode(on(S4DocumentPref::kRevisionMode));
    // A fixed scale, not taken from the preferences.
    text.SetScale(1000);
    text.SetSmartQuotes(on(S4DocumentPref::kSmartQuotes));
    text.SetBreakDialogueAndActionAtSentences(on(S4DocumentPref::kBreakAtSentences));
}

void ConvertScrivoraData(SVSPText& text, const S4ScrivoraData& data)
{
    text.SetBackgroundColor(data.backgroundColor);
    text.SetForegroundColor(data.textColor);
}

void ConvertHeaderText(SVSPText& text, const S4HeaderText& header)
{
    SVGalleyText legacy;
    if (!ReadNestedText(header.text, legacy))
        return;
    // The fields are converted before the copy is made, so the copy already holds the new header
    // objects.
    ConvertHeaderFields(legacy);
    const SVDocumentRangeSpec whole;
    std::unique_ptr<SVGalleyText> copy = legacy.CreateTextFromRange(whole, true);
    if (!copy)
        return;
    copy->SetPageRect(SVPrintAreaInfo().GetPaperRect());
    const SVParagraphDesc current = copy->GetParagraphDesc(whole);
    // Moves the left indent up and the right indent down by 36 points: 72 and 500 become 108 and
    // 464.
    copy->SetParagraphDesc(
        SVParagraphDesc::OnlyIndents(0, current.GetLeftIndent() + 36, current.GetRightIndent() - 36), whole);
    text.GetHeaderMgr().SetHeaderText(*copy);
}

void ConvertHeaderFields(SVGalleyText& text)
{
    int offset = 0;
    for (int n = 1; memory_ref record = EmbedAt(text, n, offset); ++n) {
        const EmbedData data = DataOf(record);
        S4HeaderEmbeddedRef field;
        bool isField = data.kind >= 1 && data.kind <= 5;
        try {
            if (isField)
                field.UnpackFromBytes(data.bytes);
        } catch (const S4FormatError&) {
            // A kind of 1 to 5 is not enough: an object whose bytes do not unpack is treated like
            // any other object that is no field.
            isField = false;
        }
        if (!isField) {
            // An object of the older program that is no field is nothing this program can show
            // or save: its two characters go, and the next object takes its place.
            if (!DecodesAsProgramObject(record)) {
                text.RemoveText(SVRangeSpec(offset, offset + 2));
                // Removal moves the later objects down by one, and this cancels the loop's
                // increment. When object 3 goes, the former object 4 becomes 3 and is looked at
                // next; without it that object would be skipped.
                --n;
            }
            continue;
        }
        // An object takes two characters. Its replacement goes in at the same offset and so has
        // the same number n, and the loop moves on to the object after it.
        text.RemoveText(SVRangeSpec(offset, offset + 2));
        text.InsertEmbeddedRef(SVEmbeddedHeaderObject(LegacyStringToUTF8(field.text), static_cast<int>(data.kind)),
                               SVPositionSpec(offset), false);
    }
}

void ConvertScriptNotes(SVGalleyText& text, int depth)
{
    // Null for the body of a note, which is a plain SVGalleyText, so notes within notes are built
    // without a script.
    auto* script = dynamic_cast<SVSPText*>(&text);
    int offset = 0;
    for (int n = 1; memory_ref record = EmbedAt(text, n, offset); ++n) {
        const EmbedData data = DataOf(record);
        S4ScriptNoteEmbeddedRef legacy;
        try {
            S4EmbeddedRef kind;
            // The common part is unpacked first to learn the kind, then the same bytes are read
            // again as a note. Objects of another kind, or with bytes that do not unpack, stay in
            // the text unchanged.
            kind.UnpackFromBytes(data.bytes);
            if (kind.kind != S4EmbeddedRef::kScriptNote)
                continue;
            legacy.UnpackFromBytes(data.bytes);
        } catch (const S4FormatError&) {
            continue;
        }
        // Only the low byte of each value is used. The definition ID is signed, so 200 becomes
        // -56, while the flag stays within 0 to 255.
        SVScriptNoteEmbeddedRef note(static_cast<std::int8_t>(legacy.definitionID & 0xFF),
                                     static_cast<std::uint8_t>(legacy.flag & 0xFF), script);
        SVGalleyText body;
        // A body that does not read still leaves a note, with its rectangle and definition but
        // without this text.
        if (ReadNestedText(legacy.text, body)) {
            // A note's own notes, as far down as a real file nests them.
            if (depth < S4PackState::kMaxDepth)
                ConvertScriptNotes(body, depth + 1);
            note.SetText(body);
        }
        note.SetWindowRect(legacy.rect);
        // The old object goes only after the new note is complete, and the note takes over its
        // offset and number.
        text.RemoveText(SVRangeSpec(offset, offset + 2));
        text.InsertEmbeddedRef(note, SVPositionSpec(offset), false);
    }
}

void SetTitlePageFromStrings(SVSPDocument& document, const std::string& first, const std::string& second,
                             const std::string& third)
{
    // Six blocks in page order. Only the project name, the writer line and the contact block can
    // be replaced; an empty argument keeps the placeholder.
    std::array<std::string, 6> blocks{"(Name of Project)", "by\r(Name of First Writer)", "(Based on, If Any)",
                                      "Revisions by\r(Name of Writer)", "Current Revisions by\r(Name of Writer)\r(Date)",
                                      "Name\rAddress\rPhone"};
    if (!first.empty())
        blocks[0] = first;
    if (!second.empty())
        blocks[1] = second;
    if (!third.empty())
        blocks[5] = third;
    SVRTText& page = document.GetTitlePage();
    const SVDocumentRangeSpec whole;
    page.RemoveText(whole);
    std::string content;
    std::vector<std::pair<int, int>> centred;
    for (std::size_t i = 0; i < blocks.size(); ++i) {
        // Ranges count UTF-16 units while the string holds UTF-8 bytes, so its size would not do:
        // an accented letter can be two bytes but one unit.
        const int start = sv::UTF16Length(content);
        content += blocks[i];
        // The range is taken before the separator is added and covers the block alone. The default
        // project name spans 0 to 17, and after three returns the next block starts at 20.
        if (i < 3)
            centred.emplace_back(start, sv::UTF16Length(content));
        content += i + 1 < blocks.size() ? "\r\r\r" : "";
    }
    page.SetText(content, SVRangeSpec(0), false, false);
    SVFontDesc courier;
    courier.SetName(SVFontSpec::kScriptFontName);
    courier.SetSize(12);
    page.SetFontDesc(courier, SVRangeSpec(0, page.GetTextSize()), false);
    // The whole page gets alignment 0 first and the first three blocks alignment 1 after it; the
    // other way round the second setting would be wiped out.
    page.SetParagraphDesc(SVParagraphDesc::OnlyAlignment(0), whole);
    for (const auto& [start, end] : centred)
        page.SetParagraphDesc(SVParagraphDesc::OnlyAlignment(1), SVRangeSpec(start, end));
}

} // namespace sv::legacy
