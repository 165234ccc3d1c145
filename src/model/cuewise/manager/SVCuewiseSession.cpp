/*
 * Keeps the matching state for one bound text and carries out the edits and the drawing on it. The
 * key handlers defined here decline the key and the list methods offer no list, so completing
 * anything is up to the subclasses. SetText binds the text and points the adapters at its lists;
 * the methods that parse, insert or accept need that done first. Parsers are made on the spot for
 * one call, so no parsed span is kept from one edit to the next.
 */
#include "model/cuewise/manager/SVCuewiseSession.h"

#include "core/graphics/SVBrush.h"
#include "core/graphics/SVDrawPrepMgr.h"
#include "core/graphics/SVGraphics.h"
#include "core/graphics/SVPen.h"
#include "core/services/undo/SVUndoRecordingScope.h"
#include "core/strings/SVEncodings.h"
#include "core/text/formats/SVFontDesc.h"
#include "core/text/ranges/SVRangeSpec.h"
#include "model/cuewise/SVCharacterElement.h"
#include "model/cuewise/SVSceneHeading.h"
#include "model/cuewise/SVTextElement.h"
#include "model/cuewise/manager/SVCuewiseCaret.h"
#include "model/elements/SVElement.h"
#include "model/scripttext/cuewise/SVCuewiseMgr.h"
#include "model/scripttext/SVSPText.h"

#include <algorithm>
#include <memory>

SVCuewiseSession::SVCuewiseSession(SVCuewiseMgr& manager) : mManager(manager) {}

SVCuewiseSession::~SVCuewiseSession() = default;

// Prefix, list index and adapters survive. The key-handled flag starts as true, so HandleCharTyped
// leaves matching alone until a key down clears it.
void SVCuewiseSession::Reset()
{
    mState = 0;
    mLastCaret = -1;
    mText = nullptr;
    mRepeatCount = 0;
    mLastSingleLetter = 0;
    mKeyHandled = true;
}

void SVCuewiseSession::SetText(SVSPText* text)
{
    if (text == mText)
        return;
    // Reset sets mText to null, so it has to come before the new pointer is stored. A null text
    // thus leaves the session unbound.
    Reset();
    mText = text;
    // Pointing the adapters counts as a change of every list (their caches are made again), so
    // they move only to another text's lists, not back to the lists they already show.
    if (!text || &text->GetCuewiseLists() == mLists)
        return;
    SVCuewiseLists& lists = text->GetCuewiseLists();
    mLists = &lists;
    mCharacters = lists.CharactersAdapter();
    // List 0 has its own adapter, so list 1 goes to slot 0 and list 5 to slot 4.
    for (int index = 1; index < sv::cuewise::kListCount; ++index)
        mNames[static_cast<std::size_t>(index - 1)] = lists.NamesAdapter(static_cast<SVCuewiseListIndex>(index));
}

int SVCuewiseSession::GetListIndexAtCaret() { return -1; }

int SVCuewiseSession::GetFirstListIndex() { return -1; }

SVCuewiseListIndex SVCuewiseSession::GetListKind(int) const { return SVCuewiseListIndex::kNone; }

std::unique_ptr<SVTextElement> SVCuewiseSession::CreateElementParser()
{
    return std::make_unique<SVTextElement>(*mText);
}

bool SVCuewiseSession::HandleKeyDown(SVTextKeyEvent&) { return false; }

std::string SVCuewiseSession::GetPartText()
{
    return mText ? sv::cuewise::CaretParagraphText8(*mText) : std::string();
}

bool SVCuewiseSession::HasPendingText() const { return false; }

bool SVCuewiseSession::HandleTab(SVTextKeyEvent&) { return false; }

bool SVCuewiseSession::HandleRightArrow(SVTextKeyEvent&) { return false; }

// False lets the manager go on, which opens the element chooser if the paragraph is empty.
bool SVCuewiseSession::HandleEnter(SVTextKeyEvent&) { return false; }

std::string SVCuewiseSession::GetPendingCompletion() { return {}; }

void SVCuewiseSession::SetPendingText(std::string) {}

void SVCuewiseSession::AdjustCompletion(std::string&) {}

void SVCuewiseSession::ParagraphStarted() {}

bool SVCuewiseSession::ShouldStartMatching() { return false; }

bool SVCuewiseSession::KeepsTrailingSpaces() const { return false; }

SVElement* SVCuewiseSession::GetElement() const
{
    return mText ? mText->GetElementPtrAt(SVRangeSpec(sv::cuewise::CaretOf(*mText))) : nullptr;
}

int SVCuewiseSession::GetElementClassType() const
{
    const SVElement* element = GetElement();
    return element ? static_cast<int>(element->GetClassType()) : 0;
}

SVBaseListAdapter<SVNameObject>* SVCuewiseSession::GetList(int listIndex)
{
    const SVCuewiseListIndex kind = GetListKind(listIndex);
    if (!mText || !sv::cuewise::IsList(kind))
        return nullptr;
    // Characters is list 0 and must be answered here, since subtracting 1 below would leave the
    // array. Both pointers lead into the session, so they are valid only as long as it lives.
    if (kind == SVCuewiseListIndex::kCharacters)
        return &mCharacters;
    return &mNames[static_cast<std::size_t>(kind) - 1];
}

SVBaseListAdapter<SVNameObject>* SVCuewiseSession::GetCurrentList()
{
    return GetList(GetListIndexAtCaret());
}

int SVCuewiseSession::UpdateListIndex()
{
    // Stored so that HandleCharTyped can tell, by comparing it with the index at the new caret,
    // that typing has moved into another part.
    mListIndex = GetListIndexAtCaret();
    return mListIndex;
}

void SVCuewiseSession::UpdateListIndexForList()
{
    const std::unique_ptr<SVTextElement> parser = CreateElementParser();
    mListIndex = static_cast<int>(parser->GetListPartAt(sv::cuewise::CaretOffsetOf(*mText)));
}

int SVCuewiseSession::GetPartEndPosition(bool keepTrailingSpaces)
{
    const std::unique_ptr<SVTextElement> parser = CreateElementParser();
    // The parser counts from the paragraph start: with a paragraph at 40 and a part end of 8 the
    // result is 48.
    return sv::cuewise::CaretParagraphOf(*mText).start +
           parser->GetPartEnd(sv::cuewise::CaretOffsetOf(*mText), keepTrailingSpaces);
}

bool SVCuewiseSession::IsAtCompletionPoint()
{
    const std::unique_ptr<SVTextElement> parser = CreateElementParser();
    return parser->IsAtCompletionPoint(sv::cuewise::CaretOffsetOf(*mText));
}

bool SVCuewiseSession::IsCaretParagraphEmpty() const
{
    // An unbound session counts as empty here, but the next method does not count it as being at
    // the paragraph's end.
    return !mText || sv::cuewise::CaretParagraphOf(*mText).IsEmpty();
}

bool SVCuewiseSession::IsCaretAtParagraphEnd() const
{
    return mText && sv::cuewise::CaretOf(*mText) == sv::cuewise::CaretParagraphOf(*mText).end;
}

void SVCuewiseSession::InsertText(const std::string& text, bool appendToParagraph)
{
    SVSPText& target = *mText;
    SVUndoRecordingScope step(&target, kUndoTyping);
    SVGenericRange<int> at = target.GetSelectionRange();
    if (appendToParagraph) {
        const SVGenericRange<int> paragraph = sv::cuewise::CaretParagraphOf(target);
        const std::u16string chars = SVTextElement::CaretParagraphText(target);
        std::size_t kept = chars.size();
        while (kept > 0 && (chars[kept - 1] == u'\t' || chars[kept - 1] == u'\r' || chars[kept - 1] == u' '))
            --kept;
        // For JOHN and two spaces at 10 to 16, four characters are kept, 14 to 16 is removed and
        // the text goes in at 14.
        const int end = paragraph.start + static_cast<int>(kept);
        if (end < paragraph.end)
            target.RemoveText(SVRangeSpec(end, paragraph.end));
        at = SVGenericRange<int>(end, end);
    }
    target.InsertText(text, SVRangeSpec(at.start, at.end), false, false);
    // Text positions count UTF-16 units, so the caret moves by that length and not by the byte
    // count of the string.
    sv::cuewise::PutCaret(target, at.start + sv::UTF16Length(text));
    sv::cuewise::PostTextChanged(target);
}

void SVCuewiseSession::AcceptRest(std::string rest)
{
    if (mState == 1)
        AdjustCompletion(rest);
    SVSPText& target = *mText;
    SVUndoRecordingScope step(&target, kUndoTyping);
    const std::unique_ptr<SVTextElement> parser = CreateElementParser();
    const int end = parser->GetPartEnd(sv::cuewise::CaretOffsetOf(target), KeepsTrailingSpaces());
    // InsertText works at the selection unless it appends, so the caret must first be moved to the
    // end of the part, even from inside it.
    sv::cuewise::PutCaret(target, sv::cuewise::CaretParagraphOf(target).start + end);
    InsertText(rest, dynamic_cast<const SVCharacterElement*>(parser.get()) != nullptr);
    // A drawing of the inline match still in the queue would show the rest a second time over the
    // inserted text.
    if (SVDrawPrepMgr* drawing = target.GetDrawPrepMgr())
        drawing->ClearDrawOperations();
}

void SVCuewiseSession::CompleteSeparator()
{
    if (!mText || GetElementClassType() != SVElement::kSceneHeading)
        return;
    SVSPText& target = *mText;
    const SVSceneHeading heading(target);
    const SVCuewiseLists& lists = target.GetCuewiseLists();
    const std::u16string introSeparator = sv::ToUTF16(lists.GetSceneIntroSeparator());
    const std::u16string timeSeparator = sv::ToUTF16(lists.GetTimeOfDaySeparator());
    SVUndoRecordingScope step(&target, kUndoSeparator);
    const int caret = sv::cuewise::CaretOffsetOf(target);
    std::u16string piece;
    const auto rest = [](const std::u16string& separator, int from) {
        return from >= 0 && static_cast<std::size_t>(from) <= separator.size() ? separator.substr(static_cast<std::size_t>(from))
                                                                                : std::u16string();
    };
    // Caret and spans are offsets in the paragraph. With an intro ending at 3, a separator of ". "
    // and the caret at 4, the piece is the one missing space; at 5 it is empty.
    if (heading.GetIntroSpan().end <= caret && caret <= heading.GetLocationSpan().start)
        piece = rest(introSeparator, caret - heading.GetIntroSpan().end);
    else if (heading.GetLocationSpan().end <= caret && caret <= heading.GetTimeOfDaySpan().start)
        piece = rest(timeSeparator, caret - heading.GetLocationSpan().end);
    const SVGenericRange<int> selection = target.GetSelectionRange();
    // A selection with an empty piece still goes on and is replaced by nothing.
    if (selection.IsEmpty() && piece.empty())
        return;
    target.SetSVText(piece, SVRangeSpec(selection.start, selection.end), false, false);
    sv::cuewise::PutCaret(target, selection.start + static_cast<int>(piece.size()));
    sv::cuewise::PostTextChanged(target);
}

void SVCuewiseSession::DrawMatchOnScreen()
{
    SVDrawPrepMgr* drawing = mText ? mText->GetDrawPrepMgr() : nullptr;
    if (!drawing)
        return;
    // The operation runs later, when the text may be gone or the session bound to another; the
    // weak pointer and the comparison with mText catch these two cases.
    const std::weak_ptr<SVGalleyText> weakText = mText->weak_from_this();
    drawing->AddDrawOperation([this, weakText](SVDrawPrepMgr& manager) {
        const std::shared_ptr<SVGalleyText> alive = weakText.lock();
        auto* text = dynamic_cast<SVSPText*>(alive.get());
        if (!text || text != mText)
            return;
        const std::string rest = mManager.GetCompletionText(mPrefix);
        if (rest.empty())
            return;
        const int at = GetPartEndPosition(GetElementClassType() == SVElement::kSceneHeading);
        const SVGenericRange<int> selection = text->GetSelectionRange();
        SVFontDesc font = text->GetFontDesc(SVRangeSpec(selection.start, selection.end));
        font.SetTextColor(mManager.matchColor);
        SVDrawPrepGuard guard(&manager, true);
        const SVGenericRect<int> position = text->GetPositionRect(1, 0, SVPositionSpec(at));
        SVGraphics graphics = text->CreateGraphics();
        const SVGenericDimension<int> size = graphics.MeasureText(rest, font);
        // Aligned to the bottom of the line: a position at 100 that is 16 high, with text 12 high,
        // puts the area at 104.
        const SVGenericRect<int> area{position.x, position.y + position.height - size.height, size.width, size.height};
        const SVColor page = text->GetBackgroundColor();
        // The page colour goes down first so that what lies beneath does not show through the
        // match.
        graphics.DrawRect(area, SVPen(page, SVPen::kSolid), SVBrush(page, 0));
        graphics.DrawTextInRect(rest, area, 0, font, false);
    });
}

void SVCuewiseSession::CloseForCommandKey()
{
    // State 2 only hides the list, state 1 ends the session with its match accepted, and other
    // states are left as they are.
    if (mState == 2)
        mManager.HideList();
    else if (mState == 1)
        mManager.EndSession(true);
}
