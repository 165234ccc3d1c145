/*
 * Reads characters, formats and paragraph, word and sentence bounds out of a galley document and
 * hands them back as strings, offsets and ranges. A range spec is first resolved to offsets, then
 * ordered and clamped to the text size; StylePieces cuts the result at format changes and
 * AppendUnits copies the stored UTF-16 units. Paragraph searches compare the style-sheet id in the
 * paragraph format with the wanted one. Methods that work on the document hold the object's mutex
 * and call one another while holding it, so the mutex has to be re-entrant. A range that cannot be
 * resolved is reported through kUnresolvedRangeStart, which has to be tested before the offsets
 * are used.
 */
#include "model/galleytext/text/SVGalleyText.h"

#include "core/strings/SVCase.h"
#include "core/text/formats/SVAttributedString.h"
#include "core/text/formats/SVFontDesc.h"
#include "core/text/formats/SVStyleSheetID.h"
#include "core/text/ranges/SVRangeSpec.h"
#include "core/text/ranges/SVSentence.h"
#include "core/text/ranges/SVSentenceRangeSpec.h"
#include "core/text/ranges/SVSmartExtendRangeSpec.h"
#include "galley/memory/gal_frame.h"
#include "model/galleytext/base/GalleyTextStrings.h"
#include "model/galleytext/text/GalleyTextRanges.h"

#include <unicode/uchar.h>

#include <algorithm>
#include <climits>
#include <vector>

namespace {

// Character-format slots the reading options look at.
constexpr int kHiddenSlot = 10;
constexpr int kAllCapsSlot = 15;
constexpr int kAllLowerSlot = 16;
// Counts as hidden only while the document has gal_attr_hide_slot33 set, unlike kHiddenSlot, which
// needs no document attribute.
constexpr int kImageHiddenSlot = 33;

// Saturates instead of wrapping: 3,000,000,000 becomes INT_MAX.
int ToInt(int64_t value) { return static_cast<int>(std::clamp<int64_t>(value, INT_MIN, INT_MAX)); }

// A stretch of the text in one character format.
struct StylePiece {
    // Document offsets, half-open: end is the first offset after the piece.
    int64_t start;
    int64_t end;
    // Held by value, so a piece stays usable after StylePieces has released its locks on the
    // document's memory.
    style_info style;
};

// The character-format pieces of [start, end) in text order.
std::vector<StylePiece> StylePieces(memory_ref ref, int64_t start, int64_t end)
{
    std::vector<StylePiece> pieces;
    if (end <= start)
        return pieces;
    const gal_locked<galley_rec> doc(ref);
    // The last record of style_runs is not read as a run, so at least two records are needed
    // before there is a piece to return.
    const int64_t realRuns = gal_get_memory_size(doc->style_runs) - 1;
    const int64_t styleCount = gal_get_memory_size(doc->styles);
    if (realRuns < 1 || styleCount < 1)
        return pieces;
    const gal_locked<style_run> runs(doc->style_runs);
    const gal_locked<style_info> styles(doc->styles);
    int64_t index = 0;
    gal_find_run(doc->style_runs, start, &index);
    // With runs starting at 0, 8 and 15, the range [5, 20) gives [5, 8), [8, 15) and [15, 20): the
    // first piece begins at the range start rather than the run start, and the last run is cut at
    // the range end.
    for (int64_t at = start; at < end && index < realRuns; ++index) {
        const int64_t next = index + 1 < realRuns ? runs[index + 1].offset : end;
        // The loop condition keeps at below end, which std::clamp needs for its bounds. A run of
        // no length gives to == at and is skipped.
        const int64_t to = std::clamp(next, at, end);
        if (to <= at)
            continue;
        // A run whose format index lies outside the table reads as format 0.
        const uint16_t format = runs[index].index < styleCount ? runs[index].index : 0;
        pieces.push_back(StylePiece{at, to, styles[format]});
        at = to;
    }
    return pieces;
}

// Whether the text has the format runs and records StylePieces reads: without them a range has
// no pieces and reads as nothing.
bool HasStylePieces(memory_ref ref)
{
    const gal_locked<galley_rec> doc(ref);
    return gal_get_memory_size(doc->style_runs) - 1 >= 1 && gal_get_memory_size(doc->styles) >= 1;
}

// Where the format run that holds the offset starts.
int64_t RunStart(memory_ref ref, int64_t offset)
{
    const gal_locked<galley_rec> doc(ref);
    // May lie before the range being read, which is what ImpGetText16 needs to count objects from
    // the beginning of their run.
    return gal_find_run(doc->style_runs, offset, nullptr)->offset;
}

// The UTF-16 units of [start, end), block by block.
void AppendUnits(memory_ref ref, int64_t start, int64_t end, std::u16string& out)
{
    // One call reaches only to the end of the text block that holds the offset, so a range that
    // spans blocks takes several rounds.
    for (int64_t at = start; at < end;) {
        memory_ref text = nullptr;
        int64_t remaining = 0;
        const char16_t* units = gal_get_text_ptr(ref, at, &text, &remaining);
        const int64_t count = units ? std::min(remaining, end - at) : 0;
        if (count > 0)
            out.append(units, static_cast<std::size_t>(count));
        // The unlock has to follow the append, because units points into the block locked by
        // gal_get_text_ptr.
        if (text)
            gal_unlock_memory(text);
        // No progress means no more text can be had here; without this exit the loop would never
        // end.
        if (count <= 0)
            break;
        at += count;
    }
}

// The paragraph-format style-sheet id of the paragraph at an offset.
int64_t ParagraphSheetAt(memory_ref ref, int64_t offset)
{
    const gal_locked<galley_rec> doc(ref);
    const int64_t parCount = gal_get_memory_size(doc->pars);
    // A document without paragraph runs or formats reports sheet 0.
    if (gal_get_memory_size(doc->par_runs) < 2 || parCount < 1)
        return 0;
    const gal_locked<style_run> runs(doc->par_runs);
    const style_run* run = gal_find_run(doc->par_runs, offset, nullptr);
    const uint16_t format = run->index < parCount ? run->index : 0;
    const gal_locked<par_info> pars(doc->pars);
    return pars[format].par_sheet_id;
}

bool SheetMatches(int64_t sheet, const SVStyleSheetID& id)
{
    return SVStyleSheetID(0, static_cast<std::int32_t>(sheet), true).SameParagraphStyle(id);
}

} // namespace

int SVGalleyText::GetTextSize() const
{
    std::scoped_lock lock(GetMutex());
    return SVGalleyWrapper::GetTextSize();
}

// Options are applied on the UTF-16 text; only the finished result is converted.
std::string SVGalleyText::ImpGetText(const SVRangeSpec& range, int caseStyles, int removePlaceholders, int hiddenMode,
    int expandMode) const
{
    return GalleyTextToString(ImpGetText16(range, caseStyles, removePlaceholders, hiddenMode, expandMode));
}

// An embedded object stands in the text as its two characters "[]". Expand mode m of 1 and up puts
// the object's text in extraction form m - 1 in their place; removePlaceholders drops the two
// characters of the objects that are not expanded.
std::u16string SVGalleyText::ImpGetText16(const SVRangeSpec& range, int caseStyles, int removePlaceholders,
    int hiddenMode, int expandMode) const
{
    std::scoped_lock lock(GetMutex());
    const SVGenericRange<int> resolved = ResolveRange(range);
    std::u16string out;
    if (resolved.start == kUnresolvedRangeStart)
        return out;
    const SVGenericRange<int> r = OrderedClampedRange(resolved, SVGalleyWrapper::GetTextSize());
    const memory_ref doc = GetGalleyRef();
    // Only hiddenMode 1 leaves out hidden text; with other values it is returned like the rest.
    if (!caseStyles && !removePlaceholders && hiddenMode != 1 && expandMode < 1) {
        // Every piece gives its units as stored, so the pieces' units are the range's, read in one go.
        if (r.end > r.start && HasStylePieces(doc))
            AppendUnits(doc, r.start, r.end, out);
        return out;
    }
    const bool imagesHidden = (gal_get_attributes(doc) & gal_attr_hide_slot33) != 0;
    for (const StylePiece& piece : StylePieces(doc, r.start, r.end)) {
        const style_info& style = piece.style;
        if (hiddenMode == 1 && (style.styles[kHiddenSlot] || (imagesHidden && style.styles[kImageHiddenSlot])))
            continue;
        // Marks where this piece begins in the output, so that the case change below leaves
        // earlier pieces alone.
        const std::size_t first = out.size();
        const memory_ref object = style.embed_object != 0 ? gal_format_embed(&style) : nullptr;
        std::u16string expanded;
        // Expand mode 1 asks for form 0. If the object gives no text, the piece is handled as
        // unexpanded: dropped with removePlaceholders, otherwise copied as stored.
        if (object && expandMode >= 1 && GetEmbeddedObjectText(object, expandMode - 1, expanded)) {
            // Each object of the piece whose first character is read gives its text once.
            const int64_t units = std::max<int64_t>(style.char_bytes, 0) + 1;
            // Counting starts at the run start because the range may begin inside an object. With
            // a run at 10, two units per object and a piece [11, 16), the offsets are 10, 12 and
            // 14: the object at 10 is passed over and the other two give their text.
            for (int64_t at = RunStart(doc, piece.start); at < piece.end; at += units) {
                if (at >= piece.start)
                    out += expanded;
            }
        } else if (style.embed_object != 0 && removePlaceholders) {
            continue;
        } else {
            AppendUnits(doc, piece.start, piece.end, out);
        }
        // Expanded object text is changed too. A format with both slots set comes out in capitals.
        if (caseStyles && style.styles[kAllCapsSlot])
            GalleyTextToUpper(out, first);
        else if (caseStyles && style.styles[kAllLowerSlot])
            GalleyTextToLower(out, first);
    }
    return out;
}

char16_t SVGalleyText::GetCharacterAt(const int& offset) const
{
    std::scoped_lock lock(GetMutex());
    // Offsets outside the text read as a space, so a caller that must tell the text end from a
    // real space has to compare with the size itself.
    if (offset < 0 || offset >= SVGalleyWrapper::GetTextSize())
        return u' ';
    std::u16string unit;
    AppendUnits(GetGalleyRef(), offset, offset + 1, unit);
    // This is one UTF-16 unit, possibly half of a surrogate pair; IsSeparator joins the halves
    // where it needs the whole character.
    return unit.empty() ? u' ' : unit.front();
}

// Flags 0 reads the text and its formats as stored; no other reading is defined.
SVAttributedString SVGalleyText::GetAttributedString(const SVRangeSpec& range, int) const
{
    std::unique_lock lock(GetMutex());
    const SVGenericRange<int> resolved = ResolveRange(range);
    if (resolved.start == kUnresolvedRangeStart)
        return SVAttributedString(std::string());
    const SVGenericRange<int> r = OrderedClampedRange(resolved, SVGalleyWrapper::GetTextSize());
    const std::vector<StylePiece> pieces = StylePieces(GetGalleyRef(), r.start, r.end);
    std::vector<SVAttributeRun> runs;
    // An empty range still gets one run of no length, carrying the font at its start.
    if (pieces.empty()) {
        runs.push_back(SVAttributeRun{{0, 0, false}, GetFontDesc(SVRangeSpec(r.start))});
    } else {
        for (const StylePiece& piece : pieces) {
            // Run offsets count from the start of the returned string: for a range starting at
            // 100, the piece [110, 120) becomes [10, 20).
            const SVGenericRange<int> own{ToInt(piece.start - r.start), ToInt(piece.end - r.start), false};
            runs.push_back(SVAttributeRun{own, GetFontDesc(SVRangeSpec(ToInt(piece.start), ToInt(piece.end)))});
        }
    }
    // Options stay off because dropping or expanding anything would shift the text against the run
    // offsets computed above.
    return SVAttributedString(ImpGetText(SVRangeSpec(r.start, r.end), 0, 0, 0, 0), std::move(runs));
}

void SVGalleyText::GetAttributedText(SVAttributedString& out) const
{
    out = GetAttributedString(SVDocumentRangeSpec(), 0);
}

SVFontSpec SVGalleyText::GetFontSpec(const SVRangeSpec& range) const
{
    std::scoped_lock lock(GetMutex());
    const int size = SVGalleyWrapper::GetTextSize();
    const SVGenericRange<int> resolved = ResolveRange(range);
    // An unresolved range falls back to the start of the text.
    const int start = resolved.start == kUnresolvedRangeStart ? 0 : OrderedClampedRange(resolved, size).start;
    // The format of the first character; at the text end, the format typing there would take.
    const SVFontDesc desc = start < size ? GetFontDesc(SVRangeSpec(start, start + 1)) : GetFontDesc(SVRangeSpec(start));
    return SVFontSpec(desc);
}

SVSentence SVGalleyText::GetSentence(const SVPositionSpec& position) const
{
    std::scoped_lock lock(GetMutex());
    const int offset = ResolvePosition(position);
    const SVRangeSpec caret(offset);
    const SVGenericRange<int> bounds = ResolveRange(SVSentenceRangeSpec(caret));
    // Without sentence bounds the caller gets an empty sentence placed at the offset, clamped into
    // the text.
    if (bounds.start == kUnresolvedRangeStart)
        return SVSentence(std::string(), std::clamp(offset, 0, SVGalleyWrapper::GetTextSize()));
    const std::string text = ImpGetText(SVRangeSpec(bounds.start, bounds.end), 0, 0, 0, 0);
    // Accents are stripped from the returned text only; the bounds still refer to the text in the
    // document.
    return SVSentence(sv::StripAccents(text), bounds.start, bounds.end);
}

int SVGalleyText::GetSentenceStart(int offset) const
{
    if (offset <= 0)
        return 0;
    std::scoped_lock lock(GetMutex());
    int at = std::min(offset, SVGalleyWrapper::GetTextSize());
    auto before = [this](int p) { return GetCharacterAt(p - 1); };
    // Blanks and breaks right before the offset are passed first, otherwise a break there would
    // end the search at once.
    while (at > 0 && (before(at) == u' ' || before(at) == kGalleyParagraphBreak))
        --at;
    // Stops just behind the previous terminator or break. In "One. Two" offset 8 gives 4, the
    // position after the period, so the blank between the sentences is part of the result.
    while (at > 0) {
        const char16_t c = before(at);
        if (c == u'.' || c == u'!' || c == u'?' || c == kGalleyParagraphBreak)
            break;
        --at;
    }
    return at;
}

SVGenericRange<int> SVGalleyText::GetWordRangeAfterCaret() const
{
    std::scoped_lock lock(GetMutex());
    const SVGenericRange<int> selection = GetSelectionRange();
    const int caret = std::max(selection.start, selection.end);
    SVGenericRange<int> word = GetWordRange(caret);
    // A word that begins before the caret is not the one after it, so the lookup is repeated one
    // offset further on. The size has to be tested separately, since GetCharacterAt gives a space
    // at the text end and not a break.
    if (word.start != kUnresolvedRangeStart && word.start < caret && GetCharacterAt(caret) != kGalleyParagraphBreak
        && caret < SVGalleyWrapper::GetTextSize())
        word = GetWordRange(caret + 1);
    if (word.start == kUnresolvedRangeStart)
        return word;
    return ResolveRange(SVSmartExtendRangeSpec(SVRangeSpec(word)));
}

SVGenericRange<int> SVGalleyText::GetWordRangeBeforeCaret() const
{
    std::scoped_lock lock(GetMutex());
    const SVGenericRange<int> selection = GetSelectionRange();
    int at = std::clamp(std::min(selection.start, selection.end), 0, SVGalleyWrapper::GetTextSize());
    // Goes back to the start of the unbroken stretch before the caret: in "big cat" a caret at 6
    // moves to 4. Directly after white space it stays where it is.
    while (at > 0 && !u_isUWhiteSpace(GetCharacterAt(at - 1)))
        --at;
    return GetWordRange(at);
}

bool SVGalleyText::IsSeparator(int offset) const
{
    std::scoped_lock lock(GetMutex());
    const int size = SVGalleyWrapper::GetTextSize();
    if (offset < 0 || offset >= size)
        return false;
    UChar32 c = GetCharacterAt(offset);
    // A character outside the basic plane takes two units and has to be joined before its category
    // is looked up. This happens only when the offset is on the leading unit.
    if (U16_IS_LEAD(c) && offset + 1 < size && U16_IS_TRAIL(GetCharacterAt(offset + 1)))
        c = U16_GET_SUPPLEMENTARY(c, GetCharacterAt(offset + 1));
    // These are control characters by Unicode category, tab and line feed among them, so the
    // switch below would not recognise them.
    if ((c >= 9 && c <= 13) || (c >= 28 && c <= 31))
        return true;
    switch (u_charType(c)) {
    case U_SPACE_SEPARATOR:
    case U_LINE_SEPARATOR:
    case U_PARAGRAPH_SEPARATOR:
        return true;
    default:
        // Punctuation separates, symbols do not: a comma gives true, a plus sign false.
        return u_ispunct(c) != 0;
    }
}

int SVGalleyText::GetOffsetInParagraph(const SVPositionSpec& position) const
{
    std::scoped_lock lock(GetMutex());
    const int offset = std::clamp(ResolvePosition(position), 0, SVGalleyWrapper::GetTextSize());
    const SVGenericRange<int> paragraph = GetParagraphRange(offset);
    // Counted in UTF-16 units from the paragraph's first character.
    return paragraph.start == kUnresolvedRangeStart ? 0 : offset - paragraph.start;
}

int SVGalleyText::FindParagraphWithStyle(const SVStyleSheetID& id, bool skipCurrent, const SVStyleSheetID& stop,
    bool* found, int position) const
{
    // Cleared before the first return, so the caller's flag is valid on every outcome.
    if (found)
        *found = false;
    std::scoped_lock lock(GetMutex());
    const memory_ref doc = GetGalleyRef();
    const int size = SVGalleyWrapper::GetTextSize();
    int at = std::clamp(position, 0, size);
    for (bool first = true;; first = false) {
        const SVGenericRange<int> paragraph = GetParagraphRange(at);
        if (paragraph.start == kUnresolvedRangeStart)
            return -1;
        // skipCurrent exempts the first paragraph from the stop test as well as from the match.
        if (!(first && skipCurrent)) {
            const int64_t sheet = ParagraphSheetAt(doc, paragraph.start);
            if (SheetMatches(sheet, id)) {
                if (found)
                    *found = true;
                return paragraph.start;
            }
            // Tested after the wanted style, so a paragraph that fits both counts as found.
            if (!stop.IsNull() && SheetMatches(sheet, stop))
                return -1;
        }
        // Ends the walk at the text end, and also when the paragraph would not move the position
        // forward, which would otherwise loop forever.
        if (paragraph.end <= at || paragraph.end >= size)
            return -1;
        at = paragraph.end;
    }
}

int SVGalleyText::FindParagraphWithStyleIn(const SVStyleSheetID& id, const SVGenericRange<int>& range) const
{
    std::scoped_lock lock(GetMutex());
    const memory_ref doc = GetGalleyRef();
    const int size = SVGalleyWrapper::GetTextSize();
    if (range.start == kUnresolvedRangeStart || range.end < range.start)
        return -1;
    const int from = std::clamp(range.start, 0, size);
    const int to = std::clamp(range.end, from, size);
    const gal_locked<galley_rec> record(doc);
    const int64_t runCount = gal_get_memory_size(record->par_runs);
    const int64_t parCount = gal_get_memory_size(record->pars);
    if (runCount < 2 || parCount < 1) {
        // Without format runs every paragraph has the first format: the paragraph walk decides.
        const int at = FindParagraphWithStyle(id, false, SVStyleSheetID(), nullptr, from);
        return at >= 0 && at <= to ? at : -1;
    }
    int64_t index = 0;
    gal_find_run(record->par_runs, from, &index);
    const gal_locked<style_run> runs(record->par_runs);
    const gal_locked<par_info> pars(record->pars);
    // Walks format runs instead of paragraphs, so a long stretch in one format costs a single
    // comparison.
    for (int64_t i = std::max<int64_t>(index, 0); i < runCount; ++i) {
        const int64_t start = runs[i].offset;
        // A run that starts exactly at the range end is still looked at.
        if (start > to)
            break;
        // The last record reaches one past the text, so a search from the very end still falls
        // inside it: with size 50 its end is 51, and from 50 is not skipped.
        const int64_t end = i + 1 < runCount ? runs[i + 1].offset : static_cast<int64_t>(size) + 1;
        if (end <= from)
            continue;
        const uint16_t format = runs[i].index < parCount ? runs[i].index : 0;
        if (!SheetMatches(pars[format].par_sheet_id, id))
            continue;
        // The first offset common to run and range picks the paragraph. For a run from 0 and a
        // range from 12 it is the paragraph holding 12, whose returned start may lie before 12.
        const SVGenericRange<int> paragraph = GetParagraphRange(static_cast<int>(std::max<int64_t>(start, from)));
        if (paragraph.start == kUnresolvedRangeStart)
            return -1;
        return paragraph.start;
    }
    return -1;
}

int SVGalleyText::FindPreviousParagraphWithStyle(const SVStyleSheetID& id, int position) const
{
    std::scoped_lock lock(GetMutex());
    const memory_ref doc = GetGalleyRef();
    const int size = SVGalleyWrapper::GetTextSize();
    const SVGenericRange<int> current = GetParagraphRange(std::clamp(position, 0, size));
    if (current.start == kUnresolvedRangeStart)
        return -1;
    // The search begins before the current paragraph, which is therefore never the result. Offset
    // at - 1 is the last character of the preceding paragraph.
    for (int at = current.start; at > 0;) {
        const SVGenericRange<int> paragraph = GetParagraphRange(at - 1);
        if (paragraph.start == kUnresolvedRangeStart || paragraph.start >= at)
            return -1;
        if (SheetMatches(ParagraphSheetAt(doc, paragraph.start), id))
            return paragraph.start;
        at = paragraph.start;
    }
    return -1;
}

void SVGalleyText::VisitParagraphRanges(int direction, const SVGenericRange<int>& range,
    const std::function<SVVisitorStatus(const SVGenericRange<int>&)>& visitor) const
{
    // 0 walks forward and 1 backward; with other values the visitor is not called.
    if (direction != 0 && direction != 1)
        return;
    std::scoped_lock lock(GetMutex());
    const SVGenericRange<int> r = OrderedClampedRange(range, SVGalleyWrapper::GetTextSize());
    if (direction == 0) {
        for (int at = r.start;;) {
            const SVGenericRange<int> paragraph = GetParagraphRange(at);
            // The visitor runs with the mutex held and gets the whole paragraph, even where it
            // extends beyond the range. An empty range still visits the paragraph at its start.
            if (paragraph.start == kUnresolvedRangeStart || visitor(paragraph) == kVisitorStop)
                return;
            // The paragraph bounds are read afresh at every step: the visitor may change the text.
            if (paragraph.end <= at || paragraph.end >= r.end)
                return;
            at = paragraph.end;
        }
    }
    // Begins at the last character inside the range. With paragraphs [0, 10) and [10, 20), the
    // range [0, 10) starts at 9 and so leaves out the second paragraph.
    for (int at = r.end > r.start ? r.end - 1 : r.start;;) {
        const SVGenericRange<int> paragraph = GetParagraphRange(at);
        if (paragraph.start == kUnresolvedRangeStart || visitor(paragraph) == kVisitorStop)
            return;
        if (paragraph.start <= r.start || paragraph.start > at)
            return;
        at = paragraph.start - 1;
    }
}

int SVGalleyText::GetTextHeight() const
{
    std::scoped_lock lock(GetMutex());
    return ToInt(gal_total_height(GetGalleyRef(), true));
}

int SVGalleyText::GetLineCount() const
{
    std::scoped_lock lock(GetMutex());
    // Lines are built for the document before they are counted. The temporary lock ends with this
    // statement, ahead of the count.
    gal_build_all_lines(gal_locked<galley_rec>(GetGalleyRef()).get());
    return ToInt(gal_line_count(GetGalleyRef()));
}
