// SVGalleyText's clipboard scraps: copying a range into a scrap and pasting a scrap.

#include "model/galleytext/text/SVGalleyText.h"

#include "core/services/undo/SVUndoRecordingScope.h"
#include "core/streams/SVIStream.h"
#include "core/streams/objects/SVMemObject.h"
#include "core/text/formats/SVStyleSheetID.h"
#include "core/text/ranges/SVParagraphRangeSpec.h"
#include "core/text/ranges/SVRangeConstants.h"
#include "core/text/ranges/SVRangeSpec.h"
#include "galley/memory/gal_frame.h"
#include "galley/records/gal_engine.h"
#include "model/galleytext/scrap/SVGalleyScrapText.h"
#include "model/galleytext/text/GalleyTextRanges.h"
#include "model/galleytext/text/SVGalleyUndoCodes.h"

#include <unicode/uchar.h>

#include <algorithm>
#include <mutex>
#include <optional>

namespace {

constexpr SVGenericRange<int> kUnresolved{kUnresolvedRangeStart, 0, false};

bool EndsWithBreak(const SVGalleyText& text)
{
    const int size = text.GetTextSize();
    return size > 0 && text.GetCharacterAt(size - 1) == kGalleyParagraphBreak;
}

// Reads the scrap that the block holds as an object. A block without a whole scrap is damaged.
void ReadScrapBlock(const SVMemObject& block, SVGalleyScrapText& scrap)
{
    SVMemObject data(block);
    data.SetPosition(0);
    SVIStream stream(data);
    int length = -1;
    stream.ReadInt(length);
    if (length < 0 || length > stream.GetBytesLeft())
        sv::ThrowCorruptedFile();
    stream.SetPosition(0);
    stream.ReadObject(scrap);
}

// The range without its last character, for a scrap's text to copy when the flags ask for that
// and the copy of the shorter range is the copy of the range with that character deleted:
// the character has no run of its own to copy (a format record and font the deletion would drop
// or leave), and no hyperlink could end on it.
std::optional<SVGenericRange<int>> ShorterCopiedRange(const SVGalleyText& text, const SVRangeSpec& range, int flags)
{
    if (!(flags & SVGalleyText::kScrapLeavesLastCharacterOut))
        return std::nullopt;
    const SVGenericRange<int> resolved = text.ResolveRange(range);
    if (resolved.start == kUnresolvedRangeStart)
        return std::nullopt;
    const SVGenericRange<int> ordered = OrderedClampedRange(resolved, text.GetTextSize());
    if (ordered.end - ordered.start < 2)
        return std::nullopt;
    const gal_locked<galley_rec> doc(text.GetGalleyRef());
    const auto links = [](memory_ref list) { return list && gal_get_memory_size(list) > 1; };
    if (links(doc->source_links) || links(doc->target_links))
        return std::nullopt;
    int64_t position = 0;
    const style_run* run = gal_find_run(doc->style_runs, ordered.end - 1, &position);
    if (run->offset == ordered.end - 1 || run->index >= gal_get_memory_size(doc->styles))
        return std::nullopt;
    // Nor is it part of an object, whose characters go together.
    const auto* style = static_cast<const style_info*>(gal_get_memory_record(doc->styles, run->index, false));
    if (style->embed_object != 0 || style->embed_entry != nullptr)
        return std::nullopt;
    return SVGenericRange<int>(ordered.start, ordered.end - 1);
}

} // namespace

std::unique_ptr<SVGalleyScrapText> SVGalleyText::CreateScrap(const SVGalleyScrapText* read) const
{
    auto scrap = std::make_unique<SVGalleyScrapText>();
    if (read)
        scrap->SetScrapNumber(SVFourCharCode(read->GetScrapNumber()));
    return scrap;
}

void SVGalleyText::PrepareTextForScrap(SVGalleyScrapText& scrap, const SVRangeSpec& range, int flags)
{
    std::scoped_lock lock(GetMutex());
    const bool defaultFont = (flags & 1) != 0;
    // The text the scrap holds, as a new one, or a new text.
    std::shared_ptr<SVGalleyText> given = (flags & kScrapFillsItsText) ? scrap.GetSharedText() : nullptr;
    const auto copyOf = [&](const SVRangeSpec& copied) -> std::shared_ptr<SVGalleyText> {
        if (!given)
            return CreateTextFromRange(copied, defaultFont);
        CopyRangeInto(*given, copied, defaultFont);
        return std::move(given);
    };
    if (const std::optional<SVGenericRange<int>> shorter = ShorterCopiedRange(*this, range, flags)) {
        std::shared_ptr<SVGalleyText> copy = copyOf(SVRangeSpec(shorter->start, shorter->end));
        {
            // The character left out would have left its format, that of the copy's last run,
            // as the typing format when deleted.
            const gal_locked<galley_rec> doc(copy->GetGalleyRef());
            doc->insert_style = gal_find_run(doc->style_runs, doc->text_size, nullptr)->index;
        }
        scrap.SetText(std::move(copy));
    } else {
        scrap.SetText(copyOf(range));
    }
    scrap.SetSmartState(SVSmartCopyPasteState(this, range));
    // The scrap takes a copy of the identity: the text keeps its own.
    SVUUID identity = GetUUID();
    scrap.SwapUUID(identity);
}

void SVGalleyText::CopyRangeToScrap(std::unique_ptr<SVGalleyScrapText>& out, const SVRangeSpec& range, int flags)
{
    std::unique_ptr<SVGalleyScrapText> scrap = CreateScrap();
    if (scrap)
        PrepareTextForScrap(*scrap, range, flags);
    out = std::move(scrap);
}

SVGenericRange<int> SVGalleyText::ScrapPaste(SVGalleyScrapText& scrap, const SVRangeSpec& range, bool smartParagraphs,
                                             bool finishFlag)
{
    SVGalleyText* source = scrap.GetText();
    if (!source || source == this)
        return kUnresolved;
    std::scoped_lock lock(GetMutex());
    SVGenericRange<int> target;
    if (!ResolveEditRange(range, target))
        return kUnresolved;
    const std::unique_ptr<SVUndoRecordingScope> step = OpenUndoStep(SVGalleyUndoCodes::kActionPaste);

    // Smart paragraphs move one paragraph break in or out of the replaced range, so that neither
    // two paragraphs run together nor an empty paragraph is left behind. The whole text replaced
    // becomes exactly the scrap's text.
    const int size = SVGalleyWrapper::GetTextSize();
    const bool wholeText = target.start == 0 && target.end == size;
    if (smartParagraphs && scrap.GetState().SmartParagraphs && !target.IsEmpty() && !wholeText) {
        const bool scrapEndsWithBreak = EndsWithBreak(*source);
        if (!scrapEndsWithBreak && GetCharacterAt(target.end - 1) == kGalleyParagraphBreak) {
            --target.end;
        } else if (scrapEndsWithBreak && target.end < size && GetCharacterAt(target.end) == kGalleyParagraphBreak
                   && GetCharacterAt(target.end - 1) != kGalleyParagraphBreak
                   && SVParagraphRangeSpec::ParagraphAt(this, target.start, 0).start == target.start) {
            ++target.end;
        }
    }

    // The range goes first, so that the passes see the text the scrap is inserted into. While
    // changes are tracked the deleted text stays, marked, and the paste follows it.
    int offset = target.start;
    if (!target.IsEmpty()) {
        RepeatOnLinkedText(
            [&](SVGalleyText& linked) { linked.DeleteText(SVRangeSpec(target.start, target.end), 0); });
        const bool tracking = IsTrackingNow();
        const int removed = RemoveRange(target, 0, EngineDrawMode(true));
        offset = tracking ? std::clamp(target.end - removed, target.start, target.end) : target.start;
        if (removed > 0)
            ChangeNotice(1, false);
    }

    int insertion = PrepareScrapPaste(scrap, offset);
    const SVGenericRange<int> pasted = PasteTextRange(source, SVRangeSpec(insertion), false, true, 0);
    if (pasted.start == kUnresolvedRangeStart)
        return kUnresolved;
    const int length = pasted.end - pasted.start;
    insertion = pasted.start;
    FinishScrapPaste(scrap, insertion, finishFlag);
    return {insertion, insertion + length, false};
}

namespace {

// Punctuation that a following word stands apart from: the marks that end a sentence or clause
// and closing brackets and quotes.
bool EndsSentenceOrClause(char16_t c)
{
    switch (u_charType(c)) {
    case U_END_PUNCTUATION:
    case U_FINAL_PUNCTUATION:
        return true;
    default:
        return c == u'.' || c == u',' || c == u';' || c == u':' || c == u'!' || c == u'?';
    }
}

} // namespace

int SVGalleyText::PrepareScrapPaste(SVGalleyScrapText& scrap, int& offset)
{
    SVGalleyText* text = scrap.GetText();
    if (!text)
        return offset;
    std::scoped_lock lock(GetMutex(), text->GetMutex());
    const int size = SVGalleyWrapper::GetTextSize();
    offset = std::clamp(offset, 0, size);
    const SVSmartCopyPasteState& state = scrap.GetState();
    if (text->GetTextSize() == 0)
        return offset;
    // A word copied from between separators gets its separating blanks back where it lands
    // against other text.
    if (state.SeparatorBefore && offset > 0 && !text->IsSeparator(0) &&
        (!IsSeparator(offset - 1) || EndsSentenceOrClause(GetCharacterAt(offset - 1)))) {
        text->SetText(" ", SVRangeSpec(0), false, false);
        scrap.SetLeadingSpaceAdded(true);
    }
    const int last = text->GetTextSize() - 1;
    if (state.SeparatorAfter && offset < size && !text->IsSeparator(last) && !IsSeparator(offset))
        text->SetText(" ", SVRangeSpec(last + 1), false, false);
    return offset;
}

void SVGalleyText::FinishScrapPaste(SVGalleyScrapText& scrap, int& offset, bool)
{
    SVGalleyText* text = scrap.GetText();
    if (!text)
        return;
    std::scoped_lock lock(GetMutex(), text->GetMutex());
    const int pastedSize = text->GetTextSize();
    const int size = SVGalleyWrapper::GetTextSize();
    if (pastedSize == 0 || offset < 0 || offset + pastedSize > size)
        return;
    // Each scrap paragraph that begins a paragraph here takes the scrap paragraph's style, when
    // this text knows that style.
    int start = 0;
    while (start < pastedSize) {
        const SVGenericRange<int> paragraph = SVParagraphRangeSpec::ParagraphAt(text, start, 0);
        const int end = std::max(paragraph.end, start + 1);
        const int here = offset + start;
        if (here == 0 || GetCharacterAt(here - 1) == kGalleyParagraphBreak) {
            const SVStyleSheetID style = text->GetStyleSheetID(SVRangeSpec(start));
            const SVStyleSheetID paragraphStyle(0, style.GetParagraphStyleID(), true);
            if (style.GetParagraphStyleID() != 0 && HasParagraphStyle(paragraphStyle)
                && !GetStyleSheetID(SVRangeSpec(here)).SameParagraphStyle(paragraphStyle))
                SVGalleyText::SetStyleSheetID(paragraphStyle, SVRangeSpec(here));
        }
        start = end;
    }
}

std::unique_ptr<SVGalleyScrapText> SVGalleyText::ReadScrap(const SVMemObject& block) const
{
    SVGalleyScrapText probe;
    ReadScrapBlock(block, probe);
    std::unique_ptr<SVGalleyScrapText> scrap = CreateScrap(&probe);
    if (scrap)
        ReadScrapBlock(block, *scrap);
    return scrap;
}

SVGenericRange<int> SVGalleyText::ScrapMemoryPaste(const SVMemObject& block, const SVRangeSpec& range)
{
    std::unique_ptr<SVGalleyScrapText> scrap = ReadScrap(block);
    if (!scrap || !scrap->GetText())
        return kUnresolved;
    return ScrapPaste(*scrap, range, true, true);
}
