// Making a dual dialogue of two speaker blocks of its owner and expanding one back into them
// (the members of SVEmbeddedDualDialogue that work on the owner's text).
#include "model/scripttext/dualdialogue/SVEmbeddedDualDialogue.h"

#include "core/kernel/SVUUID.h"
#include "core/services/dialogs/SVDialogFactory.h"
#include "core/services/display/SVTextUpdateGuard.h"
#include "core/services/documents/SVChangeTracker.h"
#include "core/streams/objects/SVMemObject.h"
#include "core/strings/SVStringID.h"
#include "core/strings/SVStringLookup.h"
#include "core/text/formats/SVFontDesc.h"
#include "core/text/formats/SVParagraphDesc.h"
#include "core/text/formats/SVStyleSheetID.h"
#include "core/text/ranges/SVParagraphRangeSpec.h"
#include "core/text/ranges/SVRangeSpec.h"
#include "model/elements/SVElement.h"
#include "model/elements/SVElementList.h"
#include "model/galleytext/scrap/SVGalleyScrapText.h"
#include "model/galleytext/text/SVAbstractParagraphDataMgr.h"
#include "model/revisions/SVDeletionMgr.h"
#include "model/runs/SVSPParagraphDataMgr.h"
#include "model/runs/SVSPParagraphRun.h"
#include "model/scrap/SVSPScrapText.h"
#include "model/scripttext/SVSPText.h"
#include "model/scripttext/SVSPTextNoteHooks.h"
#include "model/scripttext/SVSPTextOwner.h"

#include <algorithm>
#include <ctime>
#include <memory>
#include <stdexcept>
#include <vector>
#include <string>

namespace {

// The redraw mode of an update bracket that redraws when it closes.
constexpr std::uint8_t kMakingRedraw = 1;
// Undo-delegate notice: the blocks of a dual dialogue are removed (data: the range).
constexpr int kBlocksRemoved = 1009;
// The product's strings shown when the speaker blocks are not there.
constexpr int kNoFirstBlockString = 2;
constexpr int kNoSecondBlockString = 3;

std::int32_t NowStamp()
{
    return static_cast<std::int32_t>(std::time(nullptr));
}

SVSPText& RequireOwner(SVSPText* owner)
{
    if (!owner)
        throw std::runtime_error("A dual dialogue without its script text cannot be made or expanded.");
    return *owner;
}

bool IsMark(char16_t c)
{
    return c == u'\r' || c == u'\n';
}

int Resolve(const SVSPText& owner, const SVPositionSpec& position)
{
    return std::clamp(owner.ResolvePosition(position), 0, owner.GetTextSize());
}

// Inserts one paragraph mark at the offset of the text, straight into the engine (the dual
// dialogue's own token covers it).
void InsertMark(SVGalleyText& text, int offset)
{
    text.InsertText(std::string("\r"), SVRangeSpec(offset, offset), false, false);
}

// The smart ranges and ignored spelling ranges inside the block leave the owner; with a column
// scrap they go into it, relative to the block.
void MoveBlockRanges(SVSPText& owner, const SVGenericRange<int>& block, SVSPScrapText* scrap)
{
    SVGalleyText* column = scrap ? scrap->GetText() : nullptr;
    const int columnSize = column ? column->GetTextSize() : 0;
    SVRangeRegion& ranges = owner.GetSmartRanges();
    for (auto it = ranges.begin(); it != ranges.end();) {
        if (it->start >= block.start && it->end <= block.end) {
            if (column)
                column->GetSmartRanges().AddRange(SVGenericRange<int>(it->start - block.start,
                                                                      std::min(it->end - block.start, columnSize), false));
            it = ranges.erase(it);
        } else {
            ++it;
        }
    }
    std::vector<SVGenericRange<int>> ignored = owner.GetSpellCheckDocData().GetIgnoredRanges();
    const auto inBlock = [&block](const SVGenericRange<int>& range) {
        return range.start >= block.start && range.end <= block.end;
    };
    if (scrap) {
        for (const SVGenericRange<int>& range : ignored) {
            if (inBlock(range))
                scrap->AddIgnoredRange(SVGenericRange<int>(range.start - block.start,
                                                           std::min(range.end - block.start, columnSize), false));
        }
    }
    if (std::erase_if(ignored, inBlock) > 0)
        owner.GetSpellCheckDocData().SetIgnoredRanges(std::move(ignored));
}

// Whether the text ends in a mark followed by an empty speech paragraph (the paragraph after a
// text's last mark has no mark of its own).
bool EndsInEmptySpeech(const SVSPText& owner)
{
    const int size = owner.GetTextSize();
    if (size == 0 || !IsMark(owner.GetCharacterAt(size - 1)))
        return false;
    const SVElement* element = owner.GetParagraphElementAt(size);
    const int effective = element ? element->GetEffectiveClassType() : 0;
    return effective == SVElement::kDialogue || effective == SVElement::kParenthetical;
}

// The blocks with the empty speech paragraph that ends the text, when the second block reaches
// it: its last paragraph is that one.
SVSPText::SpeakerBlocks WithSpeechAtTextEnd(const SVSPText& owner, SVSPText::SpeakerBlocks blocks)
{
    if (blocks.hasFirst && blocks.hasSecond && !blocks.secondEmpty && blocks.second.end == owner.GetTextSize() &&
        EndsInEmptySpeech(owner))
        blocks.secondEmpty = true;
    return blocks;
}

// A column's paragraphs as the expansion gives them back: each one's style and identity. A
// column that ends in a mark ends in an empty paragraph of its own, that mark's: the end of the
// text after it is none.
struct ColumnParagraph {
    SVStyleSheetID style;
    SVUUID identity;
};

std::vector<ColumnParagraph> ColumnParagraphs(const SVGalleyText& column)
{
    std::vector<ColumnParagraph> paragraphs;
    const int size = column.GetTextSize();
    for (int at = 0; at < size;) {
        const SVGenericRange<int> paragraph = column.GetParagraphRange(at);
        paragraphs.push_back({column.GetStyleSheetID(SVRangeSpec(paragraph.start, paragraph.start)),
                              column.GetParagraphDesc(SVRangeSpec(paragraph.start, paragraph.start)).GetIdentifier()});
        if (paragraph.end <= at)
            break;
        at = paragraph.end;
    }
    return paragraphs;
}

void RestoreColumnParagraphs(SVSPText& owner, int start, const std::vector<ColumnParagraph>& expected, bool identities)
{
    // The pastes fill and join paragraphs as pastes do; an empty speech paragraph comes out of
    // them with the element and identity of the paragraph it was made from. Each expanded
    // paragraph takes back its column paragraph's.
    const SVElementList& elements = owner.GetElementList();
    int at = start;
    for (const ColumnParagraph& paragraph : expected) {
        if (at > owner.GetTextSize())
            break;
        const SVGenericRange<int> here = owner.GetParagraphRange(at);
        const SVElement* element = elements.FindElement(paragraph.style);
        if (element && element != owner.GetParagraphElementAt(here.start))
            owner.DoApplyElement(element, SVRangeSpec(here.start, here.start), true, true, true, false);
        if (identities && !paragraph.identity.is_nil() &&
            owner.GetParagraphDesc(SVRangeSpec(here.start, here.start)).GetIdentifier() != paragraph.identity)
            owner.SVGalleyText::SetParagraphDesc(SVParagraphDesc::OnlyIdentifier(paragraph.identity),
                                                 SVRangeSpec(here.start, here.start));
        const int next = owner.GetParagraphRange(here.start).end;
        if (next <= at)
            break;
        at = next;
    }
}

} // namespace

bool SVEmbeddedDualDialogue::CanInsert(const SVPositionSpec& position, bool quiet, SVGenericRange<int>* first,
                                       bool* firstEmpty, SVGenericRange<int>* second, bool* secondEmpty) const
{
    const SVSPText& owner = RequireOwner(mOwner);
    const SVSPText::SpeakerBlocks blocks = WithSpeechAtTextEnd(owner, owner.FindSpeakerBlocks(Resolve(owner, position)));
    if (first)
        *first = blocks.first;
    if (firstEmpty)
        *firstEmpty = blocks.firstEmpty;
    if (second)
        *second = blocks.second;
    if (secondEmpty)
        *secondEmpty = blocks.secondEmpty;
    if (blocks.hasFirst && blocks.hasSecond)
        return true;
    if (!quiet) {
        const int which = blocks.hasFirst ? kNoSecondBlockString : kNoFirstBlockString;
        ShowAlert(sv::LoadString(SVStringID(sv::strings::kScrivoraSet, which)), std::string(), 0);
    }
    return false;
}

SVGenericRange<int> SVEmbeddedDualDialogue::GetInsertRange(SVSPText& owner, const SVPositionSpec& position)
{
    const SVEmbeddedDualDialogue empty(&owner, SVEmbeddedDualDialogue::ToMake{});
    SVGenericRange<int> first;
    SVGenericRange<int> second;
    bool firstEmpty = false;
    bool secondEmpty = false;
    if (!empty.CanInsert(position, true, &first, &firstEmpty, &second, &secondEmpty))
        return SVGenericRange<int>(0x7fffffff, 0, false);
    return owner.GetSpeakerBlocksRange(WithSpeechAtTextEnd(owner, owner.FindSpeakerBlocks(Resolve(owner, position))));
}

int SVEmbeddedDualDialogue::Insert(const SVPositionSpec& position, bool quiet, short author)
{
    SVSPText& owner = RequireOwner(mOwner);
    SVGenericRange<int> first;
    SVGenericRange<int> second;
    bool firstEmpty = false;
    bool secondEmpty = false;
    if (!CanInsert(position, quiet, &first, &firstEmpty, &second, &secondEmpty))
        return -2;
    const int offset = InsertBlocks(first, firstEmpty, second, secondEmpty, author);
    if (SVSPParagraphDataMgr* runs = owner.GetScriptParagraphDataMgr()) {
        if (SVSPParagraphRun* run = runs->FindRun(SVPositionSpec(Resolve(owner, position)))) {
            run->SetContinued(false);
            run->SetUserData(nullptr);
        }
    }
    return offset;
}

int SVEmbeddedDualDialogue::InsertBlocks(const SVGenericRange<int>& first, bool firstEmpty,
                                         const SVGenericRange<int>& second, bool secondEmpty, short author)
{
    SVSPText& owner = RequireOwner(mOwner);
    // With tracking on, the new paragraph mark and the columns are a tracked insertion by the
    // author.
    const SVChangeTracker* tracker = owner.GetChangeTracker();
    const bool tracking = tracker && tracker->GetState() == SVChangeTracker::kTrackingOn;
    SVFontDesc insertion;
    insertion.SetTrackedAdditionTimestamp(NowStamp());
    insertion.SetTrackedAdditionNumber(author);

    SVTextUpdateGuard update(&owner, kMakingRedraw);
    // Given the bytes its columns would be stored as, the object copies nothing: only what the
    // copies take out of the owner leaves it.
    const bool stored = mStoredForm.bytes && !tracking;
    if (stored) {
        MoveBlockRanges(owner, second, nullptr);
        MoveBlockRanges(owner, first, nullptr);
    } else {
        CopyBlockToColumn(kDualDialogueRight, second, secondEmpty, tracking ? &insertion : nullptr);
        CopyBlockToColumn(kDualDialogueLeft, first, firstEmpty, tracking ? &insertion : nullptr);
    }
    const int spaceBefore = std::max(owner.GetSpacingInLines(SVPositionSpec(first.start)),
                                     owner.GetSpacingInLines(SVPositionSpec(second.start)));

    SVGenericRange<int> combined(first.start, second.end, false);
    if (combined.end < owner.GetTextSize() && !combined.IsEmpty())
        combined.end -= 1;
    if (SVSPTextNoteHooks* notes = owner.GetNoteHooks())
        notes->NotesEnterDualDialogue(combined, combined.start);

    int offset = combined.start;
    if (tracking) {
        // The blocks stay in the text as a tracked deletion, followed by a new paragraph mark.
        const int from = combined.start == 0 ? 0 : combined.start - 1;
        const SVGenericRange<int> accepted = owner.AcceptTrackedChanges(SVRangeSpec(from, combined.end));
        const int tail = owner.GetTextSize() - accepted.end;
        owner.TrackDeleteText(accepted, author, 0);
        const int at = owner.GetTextSize() - tail;
        InsertMark(owner, at);
        owner.SVGalleyText::SetFontDesc(insertion, SVRangeSpec(at, at + 1), true, false);
        offset = at + 1;
    } else {
        owner.NotifyUndoStep(kBlocksRemoved, &combined);
        owner.SVMultiPageText::DeleteText(SVRangeSpec(combined.start, combined.end), 0);
    }

    owner.ApplyElementByType(SVElement::kGeneral, SVRangeSpec(offset, offset), false, false);
    // The stored form is written once: it keys the columns' layout and becomes the record.
    std::shared_ptr<const SVMemObject> written;
    if (stored) {
        auto bytes = std::make_shared<SVMemObject>();
        bytes->Write(mStoredForm.bytes, mStoredForm.size);
        written = std::move(bytes);
        mWidth = mStoredForm.width;
        mHeight = mStoredForm.height;
        mHeightKnown = true;
    } else {
        written = WriteSized();
    }
    SetRecord(owner.InsertEmbeddedRef(*this, *written, SVPositionSpec(offset), false));
    owner.SetSelection(SVRangeSpec(offset, offset + 2), false);
    owner.SetSpacingInLines(spaceBefore, SVPositionSpec(offset));
    if (SVSPParagraphDataMgr* runs = owner.GetScriptParagraphDataMgr()) {
        if (SVSPParagraphRun* run = runs->FindRun(SVPositionSpec(offset))) {
            std::vector<std::int32_t> none;
            run->SwapAltIds(none);
            run->SetCurrentAltIndex(0);
        }
    }
    return offset;
}

void SVEmbeddedDualDialogue::CopyBlockToColumn(SVEmbeddedDualDialoguePartition partition,
                                               const SVGenericRange<int>& block, bool lastEmpty,
                                               const SVFontDesc* insertion, const SVElementList* elements,
                                               std::shared_ptr<SVGalleyText> emptyText)
{
    SVSPText& owner = RequireOwner(mOwner);
    // The column ends in its last speech, not in a paragraph mark: the copy leaves the mark out
    // where leaving it out gives the text that deleting it from the copy gives.
    const bool dropsMark = !lastEmpty && block.end > block.start && IsMark(owner.GetCharacterAt(block.end - 1));
    const int markOut = dropsMark ? SVGalleyText::kScrapLeavesLastCharacterOut : 0;
    std::unique_ptr<SVGalleyScrapText> copied;
    if (elements) {
        // The copy CopyRangeToScrap makes, the scrap holding the given elements before it is
        // filled; a column that drops its last mark takes the style of its last paragraph below.
        copied = owner.CreateScrap();
        if (auto* made = dynamic_cast<SVSPScrapText*>(copied.get())) {
            made->GetElementList() = *elements;
            const int fills = emptyText ? SVGalleyText::kScrapFillsItsText : 0;
            if (emptyText)
                made->SetText(std::move(emptyText));
            owner.PrepareTextForScrap(*made, SVRangeSpec(block.start, block.end),
                                      SVSPText::kScrapKeepsElements | markOut | fills |
                                          (dropsMark ? SVSPText::kScrapTrailingStyleGiven : 0));
        }
    } else {
        owner.CopyRangeToScrap(copied, SVRangeSpec(block.start, block.end), markOut);
    }
    auto* script = dynamic_cast<SVSPScrapText*>(copied.get());
    if (!script)
        throw std::runtime_error("The script text made no script scrap of a speaker block.");
    std::shared_ptr<SVSPScrapText> scrap(static_cast<SVSPScrapText*>(copied.release()));
    // The block's elements and runs travel with it: the script text's copy filled them in, from
    // this very range.
    scrap->SetOrigin(SVGalleyScrapText::kOriginDualDialogueColumn);
    SVGalleyText* text = scrap->GetText();
    if (!text)
        throw std::runtime_error("A speaker block was copied without its text.");

    // A block that ends in the empty paragraph ending the text holds it after its last mark; the
    // column ends in it with a mark of its own, as a column ends in any empty paragraph.
    const SVGenericRange<int> lastMarked = owner.GetParagraphRange(std::max(block.start, block.end - 1));
    const bool endsInTextEnd = lastEmpty && block.end == owner.GetTextSize() && block.end > block.start &&
                               IsMark(owner.GetCharacterAt(block.end - 1)) && lastMarked.end - lastMarked.start > 1;
    if (endsInTextEnd) {
        const int end = text->GetTextSize();
        text->InsertText(std::string("\r"), SVRangeSpec(end, end), false, false);
        if (const SVElement* speech = owner.GetParagraphElementAt(block.end); speech && speech->GetParagraphSpec()) {
            const SVStyleSheetID style = speech->GetParagraphSpec()->GetStyleSheetID();
            if (!text->HasParagraphStyle(style)) {
                SVElementList one;
                one.Append(*speech);
                text->ApplyElements(one, false);
            }
            text->ApplyStyleSheetAt(style, SVPositionSpec(end), true);
        }
        const SVUUID identity = owner.GetParagraphDesc(SVRangeSpec(block.end, block.end)).GetIdentifier();
        if (!identity.is_nil())
            text->SVGalleyText::SetParagraphDesc(SVParagraphDesc::OnlyIdentifier(identity), SVRangeSpec(end, end));
    }
    const int size = text->GetTextSize();
    if (dropsMark) {
        if (size == block.end - block.start) {
            text->SVGalleyText::DeleteText(SVRangeSpec(size - 1, size), 0);
        } else if (const std::shared_ptr<SVAbstractParagraphDataMgr> runs = text->GetParagraphDataMgr()) {
            // The runs the scrap took for the whole block follow the mark left out as they follow
            // its deletion.
            runs->TextChangedAt(-1, size);
        }
        SVSmartCopyPasteState state = scrap->GetState();
        state.EndsAtParagraphEnd = true;
        state.SeparatorAfter = true;
        state.EndsWithBreak = false;
        state.SmartParagraphs = false;
        scrap->SetSmartState(state);
        const int lastParagraph = std::max(block.start, block.end - 1);
        scrap->SetTrailingStyle(owner.GetStyleSheetID(SVRangeSpec(lastParagraph, lastParagraph)));
    }
    text->SetAttribute0x4000000(true);
    if (insertion) {
        text->AcceptTrackedChanges(SVGenericRange<int>(0, text->GetTextSize()));
        text->SVGalleyText::SetFontDesc(*insertion, SVRangeSpec(0, text->GetTextSize()), false, false);
    }
    // The tracked-deletion points inside the block travel with the column, and so do (leaving
    // the owner) the smart ranges and the ignored spelling ranges inside it.
    if (SVSPTextOwner* script = owner.GetScript()) {
        if (const SVDeletionMgr* deletions = script->GetDeletionMgr()) {
            for (const SVDeletionRun& run : deletions->GetRuns()) {
                if (run.GetPosition() >= block.start && run.GetPosition() <= block.end)
                    scrap->AddDeletion(run.GetPosition() - block.start, run.GetRevisionID());
            }
        }
    }
    MoveBlockRanges(owner, block, scrap.get());
    SetColumnScrap(partition, std::move(scrap));
}

int SVEmbeddedDualDialogue::Expand(const SVPositionSpec& position, short author, SVGenericRange<int>& range)
{
    SVSPText& owner = RequireOwner(mOwner);
    SVTextUpdateGuard update(&owner, kMakingRedraw);
    const int p = Resolve(owner, position);
    const bool tracking = owner.IsTrackingChanges();
    SVFontDesc insertion;
    insertion.SetTrackedAdditionTimestamp(NowStamp());
    SVFontDesc deletion;
    deletion.SetTrackedDeletionTimestamp(NowStamp());
    owner.SetSelection(SVRangeSpec(p, p), false);

    int r = p;
    if (tracking) {
        // The object stays (its columns become a tracked deletion); the paragraphs follow it
        // behind a new paragraph mark.
        insertion.SetTrackedAdditionNumber(author);
        deletion.SetTrackedDeletionNumber(author);
        if (p > 0)
            owner.AcceptTrackedChanges(SVRangeSpec(p - 1, p));
        VisitColumns([](SVSPScrapText&, SVGalleyText* text, SVEmbeddedDualDialoguePartition) {
            if (text)
                text->AcceptTrackedChanges(SVGenericRange<int>(0, text->GetTextSize()));
            return kVisitorContinue;
        });
        r = p + 2;
        owner.SetSelection(SVRangeSpec(r, r), false);
        InsertMark(owner, r);
        r = p + 3;
    } else {
        owner.SVMultiPageText::DeleteText(SVRangeSpec(p, p + 2), 0);
    }
    if (SVSPTextOwner* script = owner.GetScript()) {
        if (SVDeletionMgr* deletions = script->GetDeletionMgr())
            deletions->RemoveDeletionsInRange(-1, SVGenericRange<int>(p, p + 2));
    }
    SVSPTextNoteHooks* notes = owner.GetNoteHooks();
    if (notes)
        notes->NotesLeaveDualDialogue(r);
    struct RestoredRanges {
        SVSPTextNoteHooks* notes;
        ~RestoredRanges()
        {
            if (notes)
                notes->ClearRestoredRanges();
        }
    } restored{notes};

    range = SVGenericRange<int>(r, r, false);
    bool endsWithMark = false;
    // What the columns hold, taken before the pastes trim them.
    std::vector<ColumnParagraph> expected;
    for (SVEmbeddedDualDialoguePartition partition : {kDualDialogueLeft, kDualDialogueRight}) {
        const std::shared_ptr<SVSPScrapText> scrap = GetColumnScrap(partition);
        if (const SVGalleyText* column = scrap ? scrap->GetText() : nullptr) {
            const std::vector<ColumnParagraph> paragraphs = ColumnParagraphs(*column);
            expected.insert(expected.end(), paragraphs.begin(), paragraphs.end());
        }
    }
    for (SVEmbeddedDualDialoguePartition partition : {kDualDialogueLeft, kDualDialogueRight}) {
        const std::shared_ptr<SVSPScrapText> scrap = GetColumnScrap(partition);
        SVGalleyText* column = scrap ? scrap->GetText() : nullptr;
        if (!column || column->GetTextSize() == 0)
            continue;
        SVUUID id = owner.GetUUID();
        scrap->SwapUUID(id);
        const SVGenericRange<int> pasted = owner.ScrapPaste(*scrap, SVRangeSpec(r, r), true, false);
        const int s = pasted.start;
        int e = pasted.end;
        if (notes)
            notes->AddRestoredRange(SVGenericRange<int>(s, e, false));
        const int lastColumnParagraph = std::max(0, column->GetTextSize() - 1);
        const SVParagraphDesc columnFormat = column->GetParagraphDesc(SVRangeSpec(lastColumnParagraph, lastColumnParagraph));
        // The column's smart ranges come back with its paragraphs.
        for (const SVGenericRange<int>& inColumn : column->GetSmartRanges())
            owner.GetSmartRanges().AddRange(SVGenericRange<int>(inColumn.start + s, inColumn.end + s, false));
        for (const SVGenericRange<int>& ignored : scrap->GetIgnoredRanges())
            owner.GetSpellCheckDocData().AddIgnoredRange(SVGenericRange<int>(ignored.start + s, ignored.end + s, false));
        endsWithMark = scrap->GetState().EndsWithBreak;
        const int lastPasted = e;
        if (partition == kDualDialogueLeft && !endsWithMark) {
            // The left speech gets back the mark that separates it from the right cue.
            SVSPParagraphDataMgr* runs = owner.GetScriptParagraphDataMgr();
            const SVGenericRange<int> paragraph = owner.GetRange(SVParagraphRangeSpec(1, SVRangeSpec(e, e)));
            SVGenericRange<int> saved(0x7fffffff, 0, false);
            SVSPParagraphRun* run = runs ? runs->FindRun(SVPositionSpec(e)) : nullptr;
            if (paragraph.IsEmpty() && run)
                saved = run->GetRange();
            InsertMark(owner, e);
            if ((saved.start != 0x7fffffff || saved.end != 0) && runs) {
                if (SVSPParagraphRun* again = runs->FindRun(SVPositionSpec(e)))
                    again->SetRange(saved);
            }
            e += 1;
        }
        if (columnFormat.IsIdentifierValid())
            owner.SVGalleyText::SetParagraphDesc(SVParagraphDesc::OnlyIdentifier(columnFormat.GetIdentifier()),
                                                 SVRangeSpec(lastPasted, lastPasted));
        range.end += e - s;
        r = e;
    }
    RestoreColumnParagraphs(owner, range.start, expected, !tracking);
    if (tracking) {
        const int from = range.start < 2 ? 0 : range.start - 1;
        owner.SVGalleyText::SetFontDesc(insertion, SVRangeSpec(from, range.end), true, false);
        VisitColumns([&deletion](SVSPScrapText&, SVGalleyText* text, SVEmbeddedDualDialoguePartition) {
            if (text)
                text->SVGalleyText::SetFontDesc(deletion, SVRangeSpec(0, text->GetTextSize()), false, false);
            return kVisitorContinue;
        });
        if (p > 0)
            owner.SVGalleyText::SetFontDesc(deletion, SVRangeSpec(p - 1, p), true, false);
    }
    if (endsWithMark && range.end <= owner.GetTextSize() && range.end > range.start)
        range.end -= 1;
    const int start = tracking ? p + 3 : p;
    owner.SetSelection(SVRangeSpec(start, start), false);
    return start;
}
