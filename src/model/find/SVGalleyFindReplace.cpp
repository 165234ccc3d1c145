/*
 * Connects the generic search of SVFindReplace to the text in the front text display, supplying
 * characters, selection, word boundaries, editing and batch updates. Pane and text are looked up
 * anew on each call, so an operation follows whatever display is in front. During a search, an
 * SVGalleyFindReplaceUnits scope lends GetChar a UTF-16 copy of the whole text, which the walker
 * keeps between searches and reuses while the text is unchanged. ReplaceSelection patches that
 * copy after an edit, so a replace-all need not reread the document for every match.
 */
#include "model/find/SVGalleyFindReplace.h"

#include "core/graphics/SVDrawPrepMgr.h"
#include "core/services/display/SVDisplayMgr.h"
#include "core/services/display/SVTextUpdateGuard.h"
#include "core/services/documents/SVDocument.h"
#include "core/services/undo/SVUndoRecordingScope.h"
#include "core/strings/SVEncodings.h"
#include "core/text/ranges/SVParagraphRangeSpec.h"
#include "core/text/ranges/SVRangeConstants.h"
#include "core/text/ranges/SVRangeSpec.h"
#include "galley/records/gal_engine.h"
#include "model/find/SVFindReplaceCommon.h"
#include "model/find/SVNameSearch.h"
#include "model/galleytext/text/SVGalleyText.h"
#include "model/scripttext/SVSPText.h"
#include "model/textpanes/SVTextDisplay.h"

#include <unicode/uchar.h>

// Holds the text's units for one search pass, so that the pass reads a string instead of the
// engine; the outermost scope makes them.
class SVGalleyFindReplaceUnits {
public:
    explicit SVGalleyFindReplaceUnits(const SVGalleyFindReplace& walker) : mWalker(walker)
    {
        // An enclosing scope already lends its units; this one leaves mOwns false and so does not
        // take them away when it ends.
        if (mWalker.mUnits)
            return;
        const SVGalleyText* text = mWalker.GetText();
        if (!text)
            return;
        SVGalleyFindReplace::UnitsCache& cache = mWalker.mCache;
        const std::uint64_t revision = gal_get_revision(text->GetGalleyRef());
        const int size = text->GetTextSize();
        // The pointer alone would not do, since another text can come to live at the same address.
        // The UUID, the revision and the size must match as well.
        if (cache.text != text || cache.identity != text->GetUUID() || cache.revision != revision || cache.size != size) {
            cache.text = text;
            cache.identity = text->GetUUID();
            cache.revision = revision;
            cache.size = size;
            cache.units = text->ImpGetText16(sv::textinterface::range::DOCUMENT, 0, 0, 0, 0);
            std::u16string& units = cache.units;
            // An embedded object reads as '[' in the text. Putting a space there keeps a search
            // for a bracket from matching objects, and the one-for-one swap leaves the offsets
            // unchanged. A typed '[' belongs to no object and stays.
            text->VisitEmbeddedRefs(0, SVGenericRange<int>(0, static_cast<int>(units.size()), false),
                                    [&units](SVEmbeddedRef&, int offset) {
                                        if (offset >= 0 && offset < static_cast<int>(units.size()) &&
                                            units[static_cast<std::size_t>(offset)] == u'[')
                                            units[static_cast<std::size_t>(offset)] = u' ';
                                    });
        }
        // Points into the walker's cache until the destructor clears it. Without a text it stays
        // null and GetChar reads the live text path instead.
        mWalker.mUnits = &cache.units;
        mOwns = true;
    }
    ~SVGalleyFindReplaceUnits()
    {
        if (mOwns)
            mWalker.mUnits = nullptr;
    }
    SVGalleyFindReplaceUnits(const SVGalleyFindReplaceUnits&) = delete;
    SVGalleyFindReplaceUnits& operator=(const SVGalleyFindReplaceUnits&) = delete;

private:
    const SVGalleyFindReplace& mWalker;
    bool mOwns = false;
};

namespace {

// The text's undo step of a replacement (the one the pane records for a replaced selection).
constexpr int kReplaceActionID = 19;

} // namespace

SVGalleyFindReplace::~SVGalleyFindReplace() = default;

int SVGalleyFindReplace::FindString(std::string pattern, bool matchCase, SV::Direction direction)
{
    // Must live through the whole base search, so that its GetChar calls are answered from the
    // copy.
    const SVGalleyFindReplaceUnits units(*this);
    return SVFindReplace::FindString(std::move(pattern), matchCase, direction);
}

int SVGalleyFindReplace::FindBackward(std::string pattern, bool matchCase)
{
    const SVGalleyFindReplaceUnits units(*this);
    return SVFindReplace::FindBackward(std::move(pattern), matchCase);
}

int SVGalleyFindReplace::ReplaceAll(const std::string& text, const std::string& replacement, bool matchCase,
                                    bool wholeWords)
{
    SVGalleyText* galley = GetText();
    // Checked ahead of the scope, so that no undo step is opened when nothing can be replaced.
    if (text.empty() || !galley || !MayEdit())
        return 0;
    const SVUndoRecordingScope step(galley, kReplaceActionID);
    return SVFindReplace::ReplaceAll(text, replacement, matchCase, wholeWords);
}

SVTextDisplay* SVGalleyFindReplace::GetPane() const
{
    const SVDisplayMgr::Holder& display = SVDisplayMgr::GetInstance();
    return display ? display->GetFrontTextDisplay() : nullptr;
}

SVGalleyText* SVGalleyFindReplace::GetText() const
{
    SVTextDisplay* pane = GetPane();
    // A display whose text is no galley text counts as having none.
    return pane ? dynamic_cast<SVGalleyText*>(pane->GetText()) : nullptr;
}

SVDocument* SVGalleyFindReplace::GetSearchedDocument() const
{
    const SVDisplayMgr::Holder& display = SVDisplayMgr::GetInstance();
    return display ? display->GetFrontDocument() : nullptr;
}

bool SVGalleyFindReplace::MayEdit() const
{
    const SVGalleyText* text = GetText();
    if (!text || text->IsReadOnly())
        return false;
    const SVDocument* document = GetSearchedDocument();
    // A missing document does not forbid editing, whereas a missing text does.
    return !document || !document->IsReadOnly();
}

SVGenericRange<int> SVGalleyFindReplace::GetDocumentRange() const
{
    const SVGalleyText* text = GetText();
    // A start of kNoText marks the absence of a text, as distinct from an empty text, whose range
    // is 0 to 0.
    if (!text)
        return {kNoText, 0, false};
    return {0, text->GetTextSize(), false};
}

char16_t SVGalleyFindReplace::GetChar(int offset) const
{
    // An offset outside the copy reads as a space, which is also what a missing text gives.
    if (mUnits)
        return offset >= 0 && offset < static_cast<int>(mUnits->size()) ? (*mUnits)[static_cast<std::size_t>(offset)]
                                                                          : u' ';
    const SVGalleyText* text = GetText();
    if (!text)
        return u' ';
    const char16_t unit = text->GetCharacterAt(offset);
    // Keeps the live read in line with the copy: only a '[' that carries an object becomes a
    // space.
    if (unit == u'[' && text->HasObjectFormatAt(offset) && text->GetEmbedRecordAt(offset))
        return u' ';
    return unit;
}

SVGenericRange<int> SVGalleyFindReplace::GetSelectionRange() const
{
    const SVTextDisplay* pane = GetPane();
    if (!pane)
        return {kNoText, 0, false};
    return pane->GetStoredRange();
}

void SVGalleyFindReplace::SetSelection(const SVRangeSpec& range)
{
    SVTextDisplay* pane = GetPane();
    SVGalleyText* text = GetText();
    if (!pane || !text)
        return;
    // The resolved range serves only the check for hidden paragraphs; an empty one skips it. The
    // pane is given the caller's range.
    const SVGenericRange<int> resolved = text->GetRange(range);
    if (resolved.start != kNoText && resolved.start < resolved.end) {
        bool hidden = false;
        text->VisitRangesInRange<SVParagraphRangeSpec>(0, resolved, [&](const SVGenericRange<int>& paragraph) {
            const std::optional<bool> bit =
                text->GetCommonStyleBit(SVSPText::kHiddenStyleBit, SVRangeSpec(paragraph.start, paragraph.end));
            // One paragraph is enough: it counts as hidden when the bit is set or has no common
            // value, and the visit stops there.
            hidden = !bit.has_value() || *bit;
            return hidden ? kVisitorStop : kVisitorContinue;
        });
        // Hidden text is switched on before the selection is made, so that a match in a hidden
        // paragraph can be seen.
        if (hidden)
            if (SVSPText* script = dynamic_cast<SVSPText*>(text))
                script->SetShouldDisplayHiddenText(SVGalleyHiddenText::kShow);
    }
    pane->SetSelection(range, !text->IsUpdating());
}

bool SVGalleyFindReplace::ReplaceSelection(const std::string& replacement, const std::string& text)
{
    SVTextDisplay* pane = GetPane();
    SVGalleyText* galley = GetText();
    if (text.empty() || !pane || !galley || !MayEdit())
        return false;
    const SVGenericRange<int> selection = pane->GetStoredRange();
    if (selection.start == kNoText || selection.end < selection.start)
        return false;
    const std::string selected = galley->GetText(SVRangeSpec(selection.start, selection.end), 0, 0, 0, 0);
    // The selection is compared in the form Find matched it (quotes straightened, case folded
    // unit for unit), so that every match Find shows can be replaced.
    if (NormalizePattern(selected, false) != NormalizePattern(text, false))
        return false;
    // The case follows the text actually selected, not the search string: with "ANNA" selected,
    // "Beth" goes in as "BETH".
    const std::string adapted = SVFindReplaceCommon::AdaptReplacementCase(selected, replacement);
    const std::u16string before = galley->ImpGetText16(SVRangeSpec(selection.start, selection.end), 0, 0, 0, 0);
    const int sizeBefore = galley->GetTextSize();
    // Judged before the edit, which changes the size and the revision. Only a copy that matched
    // the old text exactly may be patched below; otherwise the patch would land in outdated units.
    const bool cacheValid = mCache.text == galley && mCache.identity == galley->GetUUID() && mCache.size == sizeBefore &&
                            mCache.revision == gal_get_revision(galley->GetGalleyRef()) &&
                            static_cast<int>(mCache.units.size()) == sizeBefore;
    {
        // The guard covers the edit alone; its block ends before the text is read back.
        const SVDrawPrepGuard prepare(pane, !galley->IsUpdating());
        // Selecting the inserted text here, not through the pane's scroll to it: a replace-all
        // would otherwise lay the text out up to every replacement.
        pane->ReplaceSelection(adapted, false);
    }
    const std::u16string inserted = sv::ToUTF16(adapted);
    const int insertedLength = static_cast<int>(inserted.size());
    // The edit is verified by its effect: in a text of 100 units, replacing 10 to 14 by 6 units
    // has to leave 102. Lengths are counted in UTF-16 units, as the offsets are, not in bytes of
    // the string.
    if (galley->GetTextSize() != sizeBefore - (selection.end - selection.start) + insertedLength)
        return false;
    const std::u16string now = galley->ImpGetText16(SVRangeSpec(selection.start, selection.start + insertedLength), 0, 0, 0, 0);
    // The size can be right without the edit having been made, for instance when old and new text
    // are equally long, so the units at the old start are compared too.
    if (now != inserted || (now == before && adapted != selected))
        return false;
    pane->SetSelection(SVRangeSpec(selection.start, selection.start + insertedLength), !galley->IsUpdating());
    // The kept units take the same change, so that the next search does not read the text anew.
    if (cacheValid) {
        mCache.units.replace(static_cast<std::size_t>(selection.start),
                             static_cast<std::size_t>(selection.end - selection.start), inserted);
        // Revision and size are taken again after the edit; with the old values the next scope
        // would see a mismatch and reread the document.
        mCache.revision = gal_get_revision(galley->GetGalleyRef());
        mCache.size = galley->GetTextSize();
    }
    return true;
}

// Only the neighbours of the match are tested. In a text of 4 units, a match 0 to 3 has no left
// neighbour and is judged by unit 3; a match 1 to 4 is judged by unit 0 and, ending with the text,
// passes on the right.
bool SVGalleyFindReplace::IsWholeWordMatch(bool wholeWords, const SVGenericRange<int>& match)
{
    if (!wholeWords)
        return true;
    if (match.start > 0 && SVNameSearch::GluesToWord(GetChar(match.start - 1)))
        return false;
    if (match.end >= GetDocumentRange().end)
        return true;
    return !SVNameSearch::GluesToWord(GetChar(match.end));
}

void SVGalleyFindReplace::ShowSelection()
{
    SVTextDisplay* pane = GetPane();
    SVGalleyText* text = GetText();
    // While the text is updating, as in a batch, matches are not scrolled to.
    if (!pane || !text || text->IsUpdating())
        return;
    {
        // The guard's block closes before Refresh, so the redraw is asked for outside it.
        const SVTextUpdateGuard guard(text, 0);
        const SVSelectionRangeSpec selection;
        pane->ScrollToRange(2, selection);
    }
    pane->Refresh();
}

// BeginBatch and EndBatch each look up the front text for themselves, so the two calls pair up
// only while the same text stays in front.
void SVGalleyFindReplace::BeginBatch()
{
    if (SVGalleyText* text = GetText())
        text->BeginUpdate();
}

void SVGalleyFindReplace::EndBatch()
{
    if (SVGalleyText* text = GetText())
        text->EndUpdate(1);
}
