/*
 * Puts dropped data into the script text: scraps, board items, plain text or images. DropText and
 * HandleDropMessage choose a position and leave the moving of outline items to the owner, while
 * DropItem writes a single item out as text at the selection. DropItem inserts and styles the
 * title first and then calls DropItemGalleyText, which takes up the caret the title left, pastes
 * the content and matches its paragraphs to this script's elements. The selection is thus shared
 * state between the steps, and each insertion is followed by a fresh read of it.
 */
#include "model/scripttext/SVSPText.h"

#include "core/geometry/SVGenericRange.h"
#include "core/kernel/SVScopeGuard.h"
#include "core/services/attributes/SVAttributeKeys.h"
#include "core/services/attributes/SVAttributeValue.h"
#include "core/services/display/SVTextUpdateGuard.h"
#include "core/services/documents/SVChangeTracker.h"
#include "core/services/documents/SVWriterManager.h"
#include "core/services/notify/SVNotification.h"
#include "core/services/notify/messages/SVBoardMessages.h"
#include "core/services/undo/SVUndoRecordingScope.h"
#include "core/streams/SVIStream.h"
#include "core/streams/objects/SVMemObject.h"
#include "core/text/colors/SVColor.h"
#include "core/text/formats/SVFontDesc.h"
#include "core/text/formats/SVParagraphDesc.h"
#include "core/text/ranges/SVParagraphRangeSpec.h"
#include "core/text/ranges/SVRangeSpec.h"
#include "model/elements/SVElement.h"
#include "model/elements/SVElementList.h"
#include "model/galleytext/walk/SVStyleRun.h"
#include "model/galleytext/walk/SVStyleWalker.h"
#include "model/boards/SVListItem.h"
#include "model/boards/SVListItemValues.h"
#include "model/runs/SVSPParagraphDataMgr.h"
#include "model/runs/SVSPParagraphRun.h"
#include "model/scrap/SVSPScrapText.h"
#include "model/scripttext/SVSPTextOwner.h"
#include "model/scripttext/paste/SVItemBoxData.h"
#include "model/tags/SVTagsDataStream.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <list>
#include <memory>
#include <optional>
#include <vector>

namespace {

constexpr int kDropItemsActionID = 14;
constexpr int kDropTagsActionCode = 1089;
constexpr char kScrapType[] = "example.scrivora.scrap.galley";
constexpr char kPlainTextType[] = "public.utf8-plain-text";

// The smallest range that covers both: {5, 12} and {12, 40} give {5, 40}. An unresolved b leaves a
// as it is; an unresolved a gives b, unless a's end is 0, when a itself comes back.
SVGenericRange<int> Union(const SVGenericRange<int>& a, const SVGenericRange<int>& b)
{
    if (a.start == kUnresolvedRangeStart)
        return a.end == 0 ? a : b;
    if (b.start == kUnresolvedRangeStart)
        return a;
    return {std::min(a.start, b.start), std::max(a.end, b.end), false};
}

// Paragraph formats compared by layout only: style sheet and left indent are left out.
bool SameLayout(const SVParagraphSpec& a, const SVParagraphSpec& b)
{
    return a.GetFirstIndent() == b.GetFirstIndent() && a.GetRightIndent() == b.GetRightIndent() &&
           a.GetSpaceBefore() == b.GetSpaceBefore() && a.GetSpacing() == b.GetSpacing() &&
           a.GetAlignment() == b.GetAlignment();
}

// Finds the run at the offset or makes one that spans the whole paragraph around it. The result is
// null only without a manager.
SVSPParagraphRun* RunAt(SVSPParagraphDataMgr* runs, SVGalleyText& text, int offset)
{
    if (!runs)
        return nullptr;
    if (SVSPParagraphRun* run = runs->FindRun(SVPositionSpec(offset)))
        return run;
    SVSPParagraphRun& made = runs->InsertRunAt(SVPositionSpec(offset));
    made.SetRange(SVParagraphRangeSpec::ParagraphAt(&text, offset, 0));
    return &made;
}

} // namespace

// The formats are tried in a fixed order, scrap, item box, plain text, then images, and the first
// one present decides: a drag that offers both a scrap and plain text pastes the scrap. The range
// returned is where the dropped content now stands.
SVGenericRange<int> SVSPText::DropText(const DropData& data, int position)
{
    const int at = std::clamp(position, 0, GetTextSize());
    std::vector<std::unique_ptr<SVTagsDataStream>> tags;
    // The tags are read before the paste but attached after it, since PostRead needs the range the
    // text landed in. Reading them takes the owner's tag manager, so without an owner they are
    // passed over.
    if (const auto found = data.find(kScrapTagsType); found != data.end() && found->second && mOwner) {
        if (SVUndoable* undoable = mOwner->GetOwnerUndoable())
            undoable->NotifyUndoDelegate(kDropTagsActionCode, static_cast<std::int64_t>(reinterpret_cast<std::intptr_t>(undoable)));
        auto stream = std::make_unique<SVTagsDataStream>(mOwner->GetOwnerTagManager());
        SVMemObject block(*found->second);
        block.SetPosition(0);
        SVIStream input(block);
        input.ReadObject(*stream);
        tags.push_back(std::move(stream));
    }
    if (const auto found = data.find(kScrapType); found != data.end() && found->second) {
        // A dual dialogue open for editing stays open during the drop.
        const SVScopeGuard keepOpen([this] { PushCloseDDsInEditAllowed(false); }, [this] { PopCloseDDsInEditAllowed(); });
        const SVGenericRange<int> pasted = ScrapMemoryPaste(*found->second, SVRangeSpec(at));
        for (const std::unique_ptr<SVTagsDataStream>& stream : tags)
            stream->PostRead(pasted, this);
        return pasted;
    }
    SetSelection(SVRangeSpec(at), false);
    if (const auto found = data.find(kItemBoxType); found != data.end() && found->second) {
        // A malformed block raises out of here before the owner is asked to move anything; only
        // the selection has changed by then.
        const std::vector<SVUUID> ids = SVItemBoxData::Read(*found->second);
        if (ids.empty() || !mOwner)
            return {at, at, false};
        return mOwner->RearrangeOutlinesAt(std::list<SVUUID>(ids.begin(), ids.end()), at);
    }
    if (const auto found = data.find(kPlainTextType); found != data.end() && found->second) {
        const SVMemObject& block = *found->second;
        const std::string text(reinterpret_cast<const char*>(block.GetData()), std::size_t(block.GetSize()));
        // Plain text is wrapped in a galley text of its own so that it can go through
        // PasteScriptText, as an item's content does.
        SVGalleyText plain;
        plain.InsertText(text, SVRangeSpec(0), false, false);
        return PasteScriptText(&plain, SVRangeSpec(at), false, true, 0);
    }
    DropImages(data, at);
    // DropImages hands back no range here, so the end is taken from where the selection stands
    // afterwards.
    return {at, GetSelectionRange().end, false};
}

void SVSPText::HandleDropMessage(const SVGenericPoint<int>& point, const SVNotification& notification)
{
    const int offset = GetOffsetAtViewPoint(point);
    // The caret moves to the drop point before the message is looked at, so it moves even when the
    // notification turns out to be a different one.
    SetSelection(SVRangeSpec(offset), false);
    const auto* message = dynamic_cast<const SVUpdateBoardDragItemsMessage*>(notification.GetMessage());
    if (!message || notification.GetName() != "Update Boards" || !mOwner)
        return;
    const std::vector<SVUUID>& ids = message->GetIDs();
    // The scope lives to the end of the function and so covers the rearrangement below.
    const SVUndoRecordingScope step(mOwner->GetOwnerUndoable(), kDropItemsActionID);
    mOwner->RearrangeOutlinesAt(std::list<SVUUID>(ids.begin(), ids.end()), offset);
}

// Replaces the selection with the item's title as a paragraph of its own, styles it, drops the
// content behind it and passes on the item's colour. Without an owner or a matching item the text
// stays untouched and the range returned has an unresolved start.
SVGenericRange<int> SVSPText::DropItem(const SVUUID& id)
{
    SVListItem* item = mOwner ? mOwner->FindBoardListItem(id) : nullptr;
    if (!item)
        return {kUnresolvedRangeStart, 0, false};
    const SVElementList& elements = GetElementList();
    const SVGenericRange<int> selection = GetSelectionRange();
    // The selection can run backwards, so its lower end is worked out rather than read from start.
    const int start = std::min(selection.start, selection.end);
    const SVTextUpdateGuard batch(this, 0);

    const auto* titleValue = item->FindAttribute(sv::attributes::Title);
    const auto* contentValue = item->FindAttribute(sv::attributes::Content);
    const std::string title = titleValue ? titleValue->GetValue() : std::string();
    const std::shared_ptr<SVSPScrapText> content = contentValue ? contentValue->GetValue() : nullptr;

    InsertText(title + "\r", SVRangeSpec(start, std::max(selection.start, selection.end)), false, false);
    // This relies on the insertion leaving the caret behind the new text: the title "Storm"
    // dropped at 20 gives {20, 26}, its paragraph mark included.
    const SVGenericRange<int> titleRange(start, GetSelectionRange().start, false);

    // The title's element: the item's own, else the outline element nearest before the drop
    // point, else the list's outline element, else the default element.
    const SVElement* element = nullptr;
    if (const auto* style = item->FindAttribute(sv::attributes::StyleID); style && style->GetValue() > 0)
        element = elements.FindElement(SVStyleSheetID(style->GetValue()));
    if (!element) {
        // The title already stands at start, so when start opens a paragraph the search ends one
        // character earlier, on the mark of the paragraph before: a title at 20 is searched for in
        // {0, 19}. Otherwise the title's own paragraph could be taken for its predecessor.
        int dropPoint = start;
        if (start <= 1)
            dropPoint = 0;
        else if (SVParagraphRangeSpec::ParagraphAt(this, start, 0).start == start)
            dropPoint = start - 1;
        VisitElements(SV::kBackward, SVGenericRange<int>(0, dropPoint),
                      [&](const SVGenericRange<int>&, SVElement::ClassType, const SVElement& found) {
                          if (found.GetOutlineLevel() < 3)
                              return kVisitorContinue;
                          // The lookup by name makes the pointer one from the element list rather
                          // than one lent by the visit. It can be null, and the fallbacks below
                          // then apply.
                          element = elements.FindElement(found.GetName());
                          return kVisitorStop;
                      });
    }
    if (!element)
        element = elements.GetOutlineElement();
    if (!element)
        element = elements.GetDefaultElement();
    const SVElement* summary = elements.FindElement(SVElement::kOutlineBody);

    SVGenericRange<int> result = titleRange;
    const bool outline = element && element->GetOutlineLevel() > 2;
    if (outline) {
        ApplyElement(element, SVRangeSpec(titleRange.start), false, true, false);
    } else {
        // Called for its effect, not its result: the title's paragraph has a run before the owner
        // applies the scene heading to it.
        RunAt(mParagraphDataMgr.get(), *this, titleRange.start);
        mOwner->ApplyElement(elements.GetSceneHeadingElement(), SVRangeSpec(titleRange.start), false, true, false,
                             false);
    }
    if (content && content->GetText()) {
        content->SetOrigin(outline ? SVGalleyScrapText::kOriginBoardOutline : SVGalleyScrapText::kOriginBoardItem);
        // No position is passed: the content goes in at the selection, which the title's insertion
        // left just behind the title. Moving the selection before this call would separate the
        // two.
        const SVGenericRange<int> dropped =
            DropItemGalleyText(*content->GetText(), id, content->GetOrigin(), summary, content->IsFragment());
        result = Union(titleRange, dropped);
    }

    const auto* colorValue = item->FindAttribute(sv::attributes::Color);
    const SVColor color = colorValue ? colorValue->GetValue() : SVColor::NoColor();
    if (!outline && result.start != kUnresolvedRangeStart && color != SVColor::NoColor()) {
        // The scene that holds the result's start takes the item's colour.
        const std::vector<int> scenes = mOwner->GetSceneOffsetsInRange({result.start, result.start, false});
        // With no scene, or more than one, no heading is coloured.
        if (scenes.size() == 1) {
            if (SVSPParagraphRun* heading = RunAt(mParagraphDataMgr.get(), *this, scenes.front()))
                heading->SetColor(color);
        }
    }
    if (result.start != kUnresolvedRangeStart && color != SVColor::NoColor()) {
        // This can be the heading's run again, which then simply gets the same colour twice.
        if (SVSPParagraphRun* run = RunAt(mParagraphDataMgr.get(), *this, result.start))
            run->SetColor(color);
    }
    return result;
}

// Pastes the source at the selection, then goes through the source's paragraphs and gives each
// pasted counterpart an element, and finally puts back selected character formats. A source offset
// plus pasted.start is taken as the offset in this text, which holds only while the paste keeps
// the source's characters one for one.
SVGenericRange<int> SVSPText::DropItemGalleyText(SVGalleyText& source, const SVUUID& id, int, const SVElement* element,
                                                 bool fragment)
{
    const SVElementList& elements = GetElementList();
    const SVGenericRange<int> selection = GetSelectionRange();
    const int start = std::min(selection.start, selection.end);
    const SVElement* current = GetElementPtrAt(SVRangeSpec(start));
    if (!current)
        current = elements.GetDefaultElement();
    // At the end of the text a missing or invalid element is replaced by the one already there.
    // Elsewhere a null element stays null, and paragraphs that match no layout then keep what the
    // paste gave them.
    if ((!element || element->GetClassType() == SVElement::kInvalid) && std::max(selection.start, selection.end) >= GetTextSize())
        element = current;

    const SVElement* forced = nullptr;
    const SVGenericRange<int> here = SVParagraphRangeSpec::ParagraphAt(this, start, 1);
    const bool hereEmpty = here.end <= here.start;
    if (fragment && !hereEmpty) {
        // A fragment joins the paragraph it lands in and so takes its element. If the fragment's
        // left indent is mixed or above zero, that element is forced on all its paragraphs;
        // otherwise a matching layout still comes first.
        element = current;
        const SVParagraphDesc format = source.GetParagraphDesc(SVRangeSpec(0, source.GetTextSize()));
        if (!format.IsLeftIndentValid() || format.GetLeftIndent() > 0)
            forced = element;
    } else if (!fragment && !hereEmpty) {
        // Whole paragraphs do not run into existing text: a break goes in first.
        InsertText("\r", SVRangeSpec(start), false, false);
    }

    // Read again because the break just inserted may have moved the selection.
    const SVGenericRange<int> caret = GetSelectionRange();
    const SVGenericRange<int> pasted =
        PasteScriptText(&source, SVRangeSpec(std::min(caret.start, caret.end), std::max(caret.start, caret.end)), false,
                        true, 0);
    if (pasted.start == kUnresolvedRangeStart)
        return pasted;

    // The character formats to keep: fonts other than "Arial" (the boards' own font) and
    // background colours.
    struct Kept {
        SVGenericRange<int> range;
        SVFontDesc format;
    };
    std::vector<Kept> kept;
    {
        SVStyleWalker walker(source, SVRangeSpec(0, source.GetTextSize()));
        while (SVStyleRun* run = walker.Next()) {
            // Only the attributes marked valid here are meant to be put back, so a run in Arial
            // with a coloured background is kept for its background alone, and one with neither is
            // not kept.
            SVFontDesc keep;
            bool any = false;
            if (!run->GetFontName().empty() && run->GetFontName() != "Arial") {
                keep.SetName(run->GetFontName());
                keep.SetFontValid(true);
                any = true;
            }
            const SVFontDesc format = source.GetFontDesc(SVRangeSpec(run->GetRange().start, run->GetRange().end));
            if (format.GetBackgroundColor() != SVColor::NoColor() && format.GetBackgroundColor().IsValid()) {
                keep.SetBackgroundColor(format.GetBackgroundColor());
                keep.SetBackgroundColorValid(true);
                any = true;
            }
            if (any)
                kept.push_back({run->GetRange(), keep});
        }
    }

    const int size = source.GetTextSize();
    // The bound includes size, so an empty source still gets one pass.
    for (int at = 0; at <= size;) {
        const SVGenericRange<int> paragraph = SVParagraphRangeSpec::ParagraphAt(&source, at, 0);
        SVParagraphSpec format = source.GetParagraphDesc(SVRangeSpec(paragraph.start));
        // Elements hold space before as a multiple of the font size, while the source's text holds
        // it in points: 24 points at size 12 become 2. The size can be negative, hence the
        // absolute value, and the floor of 1 prevents a division by zero.
        const int fontSize = std::max(1, std::abs(source.GetFontDesc(SVRangeSpec(paragraph.start)).GetSize()));
        format.SetSpaceBefore(format.GetSpaceBefore() / fontSize);
        const SVElement* chosen = forced;
        // The first element in list order with the same layout wins; a forced element skips the
        // search.
        for (int i = 0; i < elements.GetCount() && !chosen; ++i) {
            const SVElement* candidate = elements.GetElement(i);
            if (candidate->GetParagraphSpec() && SameLayout(*candidate->GetParagraphSpec(), format))
                chosen = candidate;
        }
        if (!chosen)
            chosen = element;
        const int target = pasted.start + paragraph.start;
        if (chosen && target <= GetTextSize()) {
            ApplyElement(chosen, SVRangeSpec(target), false, true, false);
            // The element's font replaces the pasted one here, which is why the kept formats are
            // applied only after this loop. The end is held to the text's size.
            if (chosen->GetOutlineLevel() == 0 && !(id == SVUUID::Nil()))
                ApplyElementFont(SVRangeSpec(target, std::min(pasted.start + paragraph.end, GetTextSize())), true);
        }
        // When the paragraph ends no further than at, the step of one still moves on, so the loop
        // ends at size + 1.
        at = paragraph.end > at ? paragraph.end : at + 1;
    }
    // The kept formats go back over the pasted text, moved by where the paste began.
    for (const Kept& entry : kept)
        ApplyFontDescDirect(entry.format, SVRangeSpec(pasted.start + entry.range.start, pasted.start + entry.range.end), true);

    // With change tracking on, the whole paste counts as added now by the current writer. The
    // deletion fields are set to zero so that marks brought along from the source do not survive.
    if (IsTrackingChanges() && GetChangeTracker()) {
        SVFontDesc tracked;
        tracked.SetTrackedAdditionNumber(GetChangeTracker()->GetWriterManager().GetCurrentWriterNumber());
        tracked.SetTrackedAdditionTimestamp(static_cast<std::int32_t>(std::time(nullptr)));
        tracked.SetTrackedDeletionNumber(0);
        tracked.SetTrackedDeletionTimestamp(0);
        SetFontDesc(tracked, SVRangeSpec(pasted.start, pasted.end), true, false);
    }
    return pasted;
}
