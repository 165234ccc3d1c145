/*
 * Takes typed keys and text into the script text. A key goes from HandleKeyEvent to CharTyped,
 * which offers it to cuewise, leaves a dual dialogue in edit on Escape, corrects the word before
 * the caret and then has SVMultiPageText type it under a token. WillTypeOverSelection may save the
 * first paragraph's format in mTypingFormat, and a later RestoreTypingFormat applies it once and
 * clears it.
 */
#include "model/scripttext/SVSPText.h"

#include "core/services/documents/SVChangeTracker.h"
#include "core/services/documents/SVWriter.h"
#include "core/services/documents/SVWriterManager.h"
#include "core/text/formats/SVFontDesc.h"
#include "core/text/formats/SVParagraphDesc.h"
#include "core/text/formats/SVStyleSheetID.h"
#include "core/text/ranges/SVParagraphRangeSpec.h"
#include "core/text/ranges/SVRangeSpec.h"
#include "model/elements/SVElement.h"
#include "model/scripttext/SVSPTextAutocorrectHook.h"
#include "model/scripttext/cuewise/SVCuewiseMgr.h"
#include "model/scripttext/tokens/SVSPTextCommandDelegate.h"
#include "model/scripttext/tokens/SVSPTextTokens.h"
#include "model/scripttext/tokens/SVSelectionAdjuster.h"
#include "model/scripttext/cuewise/SVTextKeyEvent.h"

#include <algorithm>

bool SVSPText::IsSelectionActive() const { return IsActive(); }

bool SVSPText::HandleKeyEvent(const SVKeyEvent& event)
{
    return CharTyped(event);
}

// Answers true when cuewise took the key or the typing token was refused, otherwise what the base
// class answers. Closing a dual dialogue on Escape does not mark the key handled.
bool SVSPText::CharTyped(const SVKeyEvent& event) {
    const auto* typedEvent = dynamic_cast<const SVTextKeyEvent*>(&event);
    const std::string replayIdentity = typedEvent ? typedEvent->GetReplayIdentity() : std::string();
    SVTextKeyEvent keyEvent(event, this, GetElementPtrAt(SVRangeSpec(GetSelectionRange().start)), replayIdentity);
    const SVCuewiseMgr::Holder& cuewise = SVCuewiseMgr::GetInstance();

    // Cuewise first: a completion it accepts takes the key.
    if (IsSelectionActive()) {
        sv::sptext::PlainToken token(this, "CuewisePreCharTyped", false);
        if (token.TryAcquire() && cuewise && cuewise->HandleKeyDown(keyEvent))
            keyEvent.SetHandled();
    }

    // The writer a tracked change is credited to: a replayed key names its own, a local key
    // belongs to the current writer.
    SVFontDesc font = GetFontDesc(SVRangeSpec(GetSelectionRange().start, GetSelectionRange().start));
    std::string writer;
    if (const SVChangeTracker* tracker = GetChangeTracker(); tracker && tracker->GetState() == SVChangeTracker::kTrackingOn) {
        const SVWriterManager& writers = tracker->GetWriterManager();
        writer = !replayIdentity.empty() ? replayIdentity : writers.GetWriter(writers.GetCurrentWriterNumber()).GetID();
        // The font read at the caret can carry the numbers and times of a tracked change there;
        // they are zeroed so that the typed text is not handed on as part of that change.
        font.SetTrackedAdditionNumber(0);
        font.SetTrackedAdditionTimestamp(0);
        font.SetTrackedDeletionNumber(0);
        font.SetTrackedDeletionTimestamp(0);
    }

    const SVKey key = event.GetKey();
    if (key.GetCode() == SVKey::kEsc && HasDDInEdit()) {
        const int after = GetDDInEdit().range.end;
        SetSelection(SVRangeSpec(after, after), false);
        CloseDDsInEdit(true, false);
    }

    bool handled = keyEvent.IsHandled();
    if (!handled) {
        const SVGenericRange<int> selection = GetSelectionRange();
        const SVGenericRange<int> paragraph = SVParagraphRangeSpec::ParagraphAt(this, selection.start, 1);
        const bool groups =
            sv::sptext::CharTypedGroups(event.IsCommandDown(), event.IsOptionDown(), key.GetCode() == SVKey::kTab,
                                        key.GetCode() == SVKey::kEnter, !selection.IsEmpty(),
                                        selection.start >= paragraph.end);
        const std::string name = key.IsCharacter() ? (event.GetCharacters().empty() ? key.GetText() : event.GetCharacters())
                                                   : key.GetName();
        sv::sptext::CharTypedToken token(this, "CharTyped", groups, event.IsCommandDown(), event.IsOptionDown(),
                                         event.IsShiftDown(), SVString(name), font, SVString(writer));
        // The correction is an edit of its own, before the key's: in a collaboration session it
        // travels as its own command, and the copies that replay the key do not correct again.
        const bool transforms = !mCommandDelegate || mCommandDelegate->AllowsLocalTransforms();
        if (transforms && key.IsCharacter() && !event.IsCommandDown() && SVSPTextAutocorrectHook::IsWordEnd(name))
            AutocorrectWordBeforeCaret();
        // Acquired only now, after the correction, which so stays outside this token. A refusal
        // counts as handled and also skips cuewise's second look.
        if (!token.TryAcquire())
            return true;
        handled = SVMultiPageText::CharTyped(keyEvent);
    }

    // Cuewise's second look.
    SVElement* element = GetElementPtrAt(SVRangeSpec(GetSelectionRange().start));
    if (element && IsSelectionActive()) {
        sv::sptext::PlainToken token(this, "CuewisePostCharTyped", false);
        if (token.TryAcquire() && IsCuewiseEnabled(element->GetEffectiveClassType()) && cuewise) {
            // Built from the original event, so a handled mark set on the first copy does not
            // carry over, and with the element the caret is in after typing.
            SVTextKeyEvent after(event, this, element, replayIdentity);
            cuewise->HandleCharTyped(after);
        }
    }
    return handled;
}

void SVSPText::TypeText(const std::string& text, bool) {
    if (IsReadOnly())
        return;
    sv::sptext::TypeTextToken token(this, "TypeText", true, text);
    if (token.TryAcquire())
        SVMultiPageText::TypeText(text);
}

void SVSPText::WillTypeOverSelection(const SVKeyEvent& event) {
    SVMultiPageText::WillTypeOverSelection(event);
    mTypingFormat.reset();
    const SVGenericRange<int> selection = GetSelectionRange();
    const SVGenericRange<int> first = GetParagraphRange(selection.start);
    // The end is exclusive: with paragraphs 0-10 and 10-20, a selection 4-10 ends in the first, so
    // offset 9 is asked and not 10.
    const SVGenericRange<int> last = selection.end > selection.start ? GetParagraphRange(selection.end - 1) : first;
    // Saves only when the selection starts inside the first paragraph and takes its break. With
    // paragraphs 0-10 and 10-20, 4-15 passes the first test and 4-10 the second, while 4-8 keeps
    // the break and 0-15 takes the paragraph from its start, so neither saves.
    if ((selection.start != first.start && !(last == first)) ||
        (selection.end == first.end && selection.start > first.start)) {
        SVParagraphDesc desc = GetParagraphDesc(SVRangeSpec(first.start, first.start));
        desc.SetAllValid(true);
        mTypingFormat = std::make_unique<TypingFormat>(TypingFormat{desc, GetStyleSheetID(SVRangeSpec(first.start))});
    }
    // Done last: the tests above need the selection before its ends are moved.
    AdjustSelection();
}

void SVSPText::RestoreTypingFormat() {
    if (!mTypingFormat)
        return;
    // Moved out before the calls below, so the format is applied once and a nested call finds
    // nothing.
    const std::unique_ptr<TypingFormat> saved = std::move(mTypingFormat);
    const SVGenericRange<int> paragraph = SVParagraphRangeSpec::ParagraphAt(this, GetSelectionRange().start, 1);
    // One more offset takes in the paragraph's break, unless the text ends there: 10-19 in a text
    // of 40 becomes 10-20, while 30-40 stays.
    const int end = paragraph.end < GetTextSize() ? paragraph.end + 1 : paragraph.end;
    // The style sheet goes first so that the saved paragraph format has the last word.
    SVMultiPageText::SetStyleSheetID(saved->styleSheet, SVRangeSpec(paragraph.start, end));
    SVMultiPageText::SetParagraphDesc(saved->format, SVRangeSpec(paragraph.start, end));
    const SVGenericRange<int> selection = GetSelectionRange();
    const int size = GetTextSize();
    SetSelection(SVRangeSpec(std::clamp(selection.start, 0, size), std::clamp(selection.end, 0, size)), false);
}

void SVSPText::AdjustSelection() {
    const SVGenericRange<int> adjusted = SVSelectionAdjuster(*this).Compute();
    SetSelection(SVRangeSpec(adjusted.start, adjusted.end), false);
}
