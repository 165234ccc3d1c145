/*
 * Pastes copied board items into a text by reading their stream with readers that insert text
 * instead of filling list items. PasteListItems sets up the send hold and the undo step, then
 * Paste prepares the selection and reads the stream, whose factory picks a reader for each item: a
 * styled one for script text, a plain one otherwise. The text's selection is the shared cursor:
 * each reader inserts there, and the next one goes on from where it was left.
 */
#include "model/boards/transfer/SVListItemToText.h"

#include "core/kernel/SVException.h"
#include "core/services/app/SVCollabSendHold.h"
#include "core/services/logs/SVErrorHandler.h"
#include "core/services/undo/SVUndoRecordingScope.h"
#include "core/streams/SVIStream.h"
#include "core/streams/objects/SVMemObject.h"
#include "core/text/formats/SVStyleSheetID.h"
#include "core/text/ranges/SVParagraphRangeSpec.h"
#include "core/text/ranges/SVRangeConstants.h"
#include "core/text/ranges/SVRangeSpec.h"
#include "model/boards/streams/SVListItemsStream.h"
#include "model/elements/SVElementList.h"
#include "model/galleytext/text/SVGalleyText.h"
#include "model/runs/SVSPParagraphRun.h"
#include "model/scrap/SVSPScrapText.h"
#include "model/script/SVScriptUtils.h"
#include "model/scripttext/SVSPText.h"
#include "model/scripttext/tokens/SVSPTextCommandDelegate.h"
#include "model/scripttext/tokens/SVSPTextTokens.h"

#include <optional>

namespace {

// The undo step of a paste.
constexpr int kUndoTextPaste = 4;

SVGenericRange<int> Selection(const SVGalleyText& text)
{
    return text.GetRange(sv::textinterface::range::SELECTION);
}

// An empty range at the position is widened to the paragraph around it.
SVGenericRange<int> ParagraphAt(const SVGalleyText& text, int position)
{
    return text.GetRange(SVParagraphRangeSpec(SVRangeSpec(position, position)));
}

// Null for content without text. The object has been read from the stream by then, so the fields
// after it still start at the right byte.
std::shared_ptr<SVSPScrapText> ReadContent(SVIStream& stream)
{
    auto scrap = std::make_shared<SVSPScrapText>();
    stream.ReadObject(*scrap);
    return scrap->GetText() ? scrap : nullptr;
}

void Paste(SVGalleyText& text, const SVMemObject& items, const SVRangeSpec& range)
{
    // Resolved to fixed positions first, because a range such as the current selection would mean
    // something else after the first insertion.
    const SVGenericRange<int> resolved = text.GetRange(range);
    auto* script = dynamic_cast<SVSPText*>(&text);
    // Only script text is edited under a token. It is declared out here so that it lives until the
    // whole paste is done, not just to the end of the block that acquires it.
    std::optional<sv::sptext::MemoryPasteToken> token;
    if (script) {
        token.emplace(script, "ListItemScrapPaste", true, items, resolved);
        if (!token->TryAcquire())
            return;
    }
    const SVGenericRange<int> paragraph = ParagraphAt(text, resolved.start);
    // Inside a paragraph the text is split first: with a paragraph from 10 to 30 and the caret at
    // 15, the break goes in at 15 and the items start at 16. At a paragraph's start, or in an
    // empty one, the range itself becomes the selection.
    if (paragraph.end > paragraph.start && resolved.start != paragraph.start) {
        text.InsertString("\r", SVRangeSpec(resolved.start, resolved.end));
        text.SetSelection(SVRangeSpec(resolved.start + 1, resolved.start + 1), false);
    } else {
        text.SetSelection(SVRangeSpec(resolved.start, resolved.end), false);
    }
    int made = 0;
    // The Post section is left out, as its reading would place items on boards. The counter is
    // captured by reference and tells the first item from the later ones, which need a paragraph
    // break before them.
    SVListItemsStream stream({SVListItemsStream::ItemCount, SVListItemsStream::Items},
                             [&text, script, &made](const std::shared_ptr<SVListItem>&) -> std::shared_ptr<SVListItemStream> {
                                 const bool notFirst = made++ > 0;
                                 if (script)
                                     return std::make_shared<SVListItemToSPText>(*script, notFirst);
                                 return std::make_shared<SVListItemToText>(text);
                             });
    SVMemObject bytes(items);
    bytes.SetPosition(0);
    SVIStream in(bytes);
    in.ReadObject(stream);
    text.ScrollToSelection();
}

} // namespace

// Only the title and the content have readers here, so an item's other fields add nothing to the
// text. A title "Opening" followed by the content "Rain" gives "Opening\rRain\r".
std::list<SVStructuredStream::ReadFunctor> SVListItemToText::GetReadFunctors()
{
    return {
        {kTitle, [this](SVIStream& stream) { mTarget.InsertString(ReadText(stream) + "\r", sv::textinterface::range::SELECTION); }},
        {kContent,
         [this](SVIStream& stream) {
             const std::shared_ptr<SVSPScrapText> content = ReadContent(stream);
             if (!content)
                 return;
             // A reference into the scrap, which the shared pointer above keeps alive until the
             // text is copied out.
             SVGalleyText& source = *content->GetText();
             const std::string plain = source.GetText(SVRangeSpec(0, source.GetTextSize()), 0, 0, 0, 0);
             mTarget.InsertString(plain + "\r", sv::textinterface::range::SELECTION);
         }},
    };
}

// Makes sure the item begins in a paragraph of its own. No break is needed for the first item if
// the paragraph is empty or selected as a whole.
void SVListItemToSPText::StartParagraph()
{
    const SVGenericRange<int> selection = Selection(mTarget);
    const SVGenericRange<int> paragraph = ParagraphAt(mTarget, selection.start);
    const bool emptyParagraph = paragraph.end <= paragraph.start;
    if (mNotFirst || (!emptyParagraph && (selection.start != paragraph.start || selection.end != paragraph.end))) {
        mTarget.InsertString("\r", sv::textinterface::range::SELECTION);
        // With text after the caret, the selection goes back in front of the new break. For a
        // paragraph from 16 to 31 and the caret at 16, the break pushes the text to 17 and the
        // item is written at 16, before it. At the paragraph's end the selection stays where the
        // insertion left it.
        if (selection.start < paragraph.end)
            mTarget.SetSelection(SVRangeSpec(selection.start, selection.start), false);
    }
}

void SVListItemToSPText::InsertTitle(const std::string& title)
{
    const SVGenericRange<int> inserted = mTarget.InsertString(title + "\r", sv::textinterface::range::SELECTION);
    // What follows starts after the title's paragraph.
    mTarget.SetSelection(SVRangeSpec(inserted.end, inserted.end), false);
    const SVElementList& elements = mTarget.GetElementList();
    // A style of 0, the value when no style was read, skips the lookup and goes straight to the
    // outline element.
    const SVElement* element = mStyle > 0 ? elements.FindElement(SVStyleSheetID(mStyle)) : nullptr;
    if (!element)
        element = elements.GetOutlineElement();
    if (!element)
        element = elements.GetDefaultElement();
    // The empty range at the title's start names its paragraph alone; the inserted range also
    // covers the closing break and so reaches the next paragraph.
    mTarget.ApplyElement(element, SVRangeSpec(inserted.start, inserted.start), false, true, false);
    // An item without a colour creates no paragraph run.
    if (SVSPParagraphDataMgr* runs = mTarget.GetScriptParagraphDataMgr(); runs && mColor != SVColor::NoColor()) {
        if (SVSPParagraphRun* run = SVScriptUtils::GetOrCreateParagraphRun(*runs, SVPositionSpec(inserted.start)).first)
            run->SetColor(mColor);
    }
}

// The id opens the paragraph, and style and colour are only stored for InsertTitle, so they take
// effect only if they come before the title in the item's bytes.
std::list<SVStructuredStream::ReadFunctor> SVListItemToSPText::GetReadFunctors()
{
    return {
        {kId,
         [this](SVIStream& stream) {
             // The id is read to move past its bytes and then dropped; the text does not take over
             // the item's identity.
             std::string id;
             stream.ReadString(id);
             StartParagraph();
         }},
        {kStyleID, [this](SVIStream& stream) { stream.ReadInt(mStyle); }},
        {kColor, [this](SVIStream& stream) { mColor = ReadColor(stream); }},
        {kTitle, [this](SVIStream& stream) { InsertTitle(ReadText(stream)); }},
        {kContent,
         [this](SVIStream& stream) {
             const std::shared_ptr<SVSPScrapText> content = ReadContent(stream);
             if (!content)
                 return;
             // Set before the call below, which passes the origin on. The content goes in under a
             // newly generated id, so pasting the same item twice does not repeat one.
             content->SetOrigin(SVGalleyScrapText::kOriginBoardOutline);
             mTarget.DropItemGalleyText(*content->GetText(), SVUUID::Generate(), content->GetOrigin(),
                                        mTarget.GetElementList().GetSummaryElement(), content->IsFragment());
         }},
    };
}

void sv::boards::PasteListItems(SVGalleyText& text, const SVMemObject& items, const SVRangeSpec& range)
{
    // Declared before the undo step and therefore destroyed after it: the step closes while
    // sending is still held. Both stand outside the try, so they also cover a paste that breaks
    // off.
    const SVCollabSendHold hold;
    std::optional<SVUndoRecordingScope> step;
    if (text.GetUndoMgr())
        step.emplace(&text, kUndoTextPaste);
    try {
        Paste(text, items, range);
    } catch (const SVException& error) {
        // Nothing is rolled back here; the text inserted so far stays.
        SVErrorHandler().LogError("Board items pasted", "The board items on the clipboard are damaged (" +
                                                            error.GetMessage() + "); what came before the damage was pasted.");
    }
}
