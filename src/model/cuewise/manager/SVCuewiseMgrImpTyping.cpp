/*
 * Handles a key in two steps: HandleKeyDown before it is typed, HandleCharTyped once the text has
 * changed. The first passes the key to the list window, the session and then the handler for the
 * current state, and returns whether it was consumed. The second starts, continues or ends
 * matching by where the caret now stands. They share the session's key-handled flag, which makes
 * the second step leave matching alone, and mExpectedCaret, the caret position the first step
 * predicts.
 */
#include "model/cuewise/manager/SVCuewiseMgrImp.h"

#include "core/services/events/SVKey.h"
#include "core/text/ranges/SVRangeSpec.h"
#include "model/cuewise/base/SVCuewiseCase.h"
#include "model/cuewise/manager/SVCuewiseCaret.h"
#include "model/cuewise/manager/SVCuewiseSession.h"
#include "model/elements/SVElement.h"
#include "model/scripttext/cuewise/SVCuewiseWindow.h"
#include "model/scripttext/SVSPText.h"
#include "model/scripttext/cuewise/SVTextKeyEvent.h"

namespace {

int ClassOfEvent(const SVTextKeyEvent& event)
{
    return event.GetElement() ? static_cast<int>(event.GetElement()->GetClassType()) : 0;
}

std::string TypedCharacters(const SVKeyEvent& event)
{
    return event.GetCharacters().empty() ? event.GetKey().GetText() : event.GetCharacters();
}

// The match key of the key's one typed character; 0 when it types none or several.
char32_t TypedLetterOf(const SVKeyEvent& event)
{
    if (!event.GetKey().IsCharacter())
        return 0;
    // Counted in code points, so a letter that takes several bytes still counts as one, while a
    // key that types two characters gives 0.
    const std::u32string codePoints = sv::cuewise::CodePointsOf(TypedCharacters(event));
    return codePoints.size() == 1 ? codePoints.front() : 0;
}

bool IsOneCodePoint(const std::string& text)
{
    return sv::cuewise::CodePointsOf(text).size() == 1;
}

} // namespace

bool SVCuewiseMgrImp::HandleKeyDown(SVTextKeyEvent& event)
{
    const SVKey& key = event.GetKey();
    // HandleCharTyped makes the same test and leaves early, so an open match or list has to be
    // closed here.
    if (event.IsCommandDown() || key.IsFunctionKey()) {
        if (mSession)
            mSession->CloseForCommandKey();
        return false;
    }
    if (!event.GetElement() || !event.GetText())
        return false;
    SelectSession(event.GetText(), ClassOfEvent(event));
    // Cleared before the key is looked at; a step that sets it again keeps HandleCharTyped from
    // starting or continuing a match.
    mSession->SetKeyHandled(false);
    if (mWindow && mWindow->HandleShortcutKey(event)) {
        if (mSession) {
            mSession->SetKeyHandled(true);
            mSession->DrawMatchOnScreen();
        }
        return true;
    }
    const bool consumed = KeyDownStep(event);
    if (GetSessionState() == kMatching) {
        const int caret = sv::cuewise::CaretOf(*event.GetText());
        // For a key that is not consumed, one character is expected to come or go: from caret 5 a
        // letter predicts 6 and Delete predicts 4. HandleCharTyped drops the match if the caret
        // ends up elsewhere.
        mExpectedCaret = consumed ? caret : caret + (key.GetCode() == SVKey::kDelete ? -1 : 1);
    }
    return consumed;
}

bool SVCuewiseMgrImp::KeyDownStep(SVTextKeyEvent& event)
{
    if (mSession->HandleKeyDown(event))
        return true;
    const SVKey& key = event.GetKey();
    // A space that starts matching in an empty paragraph is consumed, so it does not get into the
    // text. In a paragraph with text it skips the state handlers and is typed as usual.
    if (key.IsCharacter() && TypedCharacters(event) == " ") {
        SVSPText* text = event.GetText();
        if (!sv::cuewise::CaretParagraphOf(*text).IsEmpty())
            return false;
        SelectSession(text, ClassOfEvent(event));
        if (!IsEnabledFor(event) || !mSession->ShouldStartMatching())
            return false;
        UpdateMatches(false);
        mSession->SetKeyHandled(true);
        return true;
    }
    switch (GetSessionState()) {
    case kMatching:
        return HandleMatchingKey(event);
    case kElementChooser:
        return HandleListKey(event, &SVCuewiseMgrImp::ApplyElementChoice);
    case kAlternates:
        return HandleListKey(event, &SVCuewiseMgrImp::ChooseAlternate);
    default:
        return HandleNavigationKey(event);
    }
}

bool SVCuewiseMgrImp::HandleNavigationKey(SVTextKeyEvent& event)
{
    if (!mSession || !event.GetText())
        return false;
    SVSPText& text = *event.GetText();
    const SVKey& key = event.GetKey();
    switch (key.GetCode()) {
    case SVKey::kRightArrow:
        return IsEnabledFor(event) && mSession->HandleRightArrow(event);
    case SVKey::kEnter: {
        if (event.IsShiftDown())
            return false;
        bool consumed = false;
        // The session gets Enter first; only if it declines does an empty paragraph open the
        // element chooser. Learning comes after both and does not depend on whether the key was
        // consumed.
        if (mSession->HandleEnter(event)) {
            consumed = true;
        } else if (text.IsEmptyParagraph()) {
            OpenElementChooser();
            consumed = true;
        }
        if (IsEnabledFor(event))
            LearnParagraph(sv::cuewise::CaretParagraphText8(text), &text, ClassOfEvent(event));
        return consumed;
    }
    case SVKey::kDelete:
        // The deletion still goes on to the text, but the flag stops HandleCharTyped from starting
        // a match wherever the caret lands.
        if (sv::cuewise::CaretParagraphOf(text).IsEmpty())
            mSession->SetKeyHandled(true);
        return false;
    case SVKey::kFwdDelete:
        if (sv::cuewise::CaretOf(text) == sv::cuewise::CaretParagraphOf(text).end)
            mSession->SetKeyHandled(true);
        return false;
    case SVKey::kTab:
        LearnParagraph(sv::cuewise::CaretParagraphText8(text), &text, ClassOfEvent(event));
        return mSession->HandleTab(event);
    default:
        return false;
    }
}

bool SVCuewiseMgrImp::HandleMatchingKey(SVTextKeyEvent& event)
{
    SVSPText& text = *event.GetText();
    const int classType = ClassOfEvent(event);
    switch (event.GetKey().GetCode()) {
    case SVKey::kUpArrow:
    case SVKey::kDownArrow:
    case SVKey::kRightArrow:
        EndSession(true);
        mSession->SetKeyHandled(true);
        return true;
    case SVKey::kLeftArrow:
        EndSession(false);
        mSession->SetKeyHandled(true);
        return false;
    case SVKey::kEnter: {
        // Read before EndSession so that the paragraph is learned under the type it had while it
        // was being matched.
        const int before = mSession->GetElementClassType();
        EndSession(true);
        if (IsEnabledFor(event))
            LearnParagraph(sv::cuewise::CaretParagraphText8(text), &text, before);
        return false;
    }
    case SVKey::kDelete:
        if (sv::cuewise::CaretParagraphOf(text).IsEmpty())
            CloseMatching();
        return false;
    case SVKey::kTab: {
        const std::string rest = AcceptInlineMatch();
        if (IsEnabledFor(event))
            LearnParagraph(sv::cuewise::CaretParagraphText8(text), &text, classType);
        bool consumed = false;
        if (!rest.empty()) {
            // Read before EndSession; without a text the part is -1, which equals neither list
            // index. An accepted match uses up Tab in a character cue and in a heading's intro or
            // location; elsewhere Tab goes on.
            const int part = mSession->GetText() ? mSession->GetListIndexAtCaret() : -1;
            consumed = classType == SVElement::kCharacter ||
                       (classType == SVElement::kSceneHeading &&
                        (part == static_cast<int>(SVCuewiseListIndex::kSceneIntros) ||
                         part == static_cast<int>(SVCuewiseListIndex::kLocations)));
        }
        EndSession(false);
        return consumed;
    }
    case SVKey::kEsc:
        CloseMatching();
        return true;
    default: {
        // Repeating a one-letter prefix steps through the entries instead of typing the letter.
        const char32_t letter = TypedLetterOf(event);
        // With prefix "m" and last letter "m", another m raises the repeat count from 0 to 1 and
        // is consumed, so the text stays "m". A last letter of 0 means none is remembered and
        // switches this off.
        if (letter != 0 && IsOneCodePoint(mSession->GetPrefix()) && mSession->GetLastSingleLetter() != 0 &&
            sv::cuewise::MatchKey(letter) == sv::cuewise::MatchKey(mSession->GetLastSingleLetter())) {
            mSession->SetRepeatCount(mSession->GetRepeatCount() + 1);
            return true;
        }
        return false;
    }
    }
}

// Ends matching without accepting: the inline match is erased, the state goes idle, and the flag
// keeps the same key from starting a new match in HandleCharTyped.
void SVCuewiseMgrImp::CloseMatching()
{
    EraseInlineMatch();
    if (mWindow)
        mWindow->HideIfVisible();
    mSession->SetState(kIdle);
    mSession->SetKeyHandled(true);
}

bool SVCuewiseMgrImp::HandleListKey(SVTextKeyEvent& event, void (SVCuewiseMgrImp::*choose)())
{
    const std::uint32_t code = event.GetKey().GetCode();
    if (code == SVKey::kEnter) {
        (this->*choose)();
        return true;
    }
    // A key other than Enter closes the list. Only Delete is used up by that; a letter closes the
    // list and is then typed, and the flag keeps it from starting a match.
    HideList();
    mSession->SetKeyHandled(true);
    return code == SVKey::kDelete;
}

void SVCuewiseMgrImp::HandleCharTyped(SVTextKeyEvent& event)
{
    const SVKey& key = event.GetKey();
    if (event.IsCommandDown() || key.IsFunctionKey() || !mSession || !event.GetText())
        return;
    SVSPText& text = *event.GetText();
    if (!mSession->IsKeyHandled()) {
        SelectSession(&text, ClassOfEvent(event));
        const std::string typed = GetTypedText();
        bool startMatching = GetSessionState() != kMatching;
        if (!startMatching) {
            const bool onCourse = mExpectedCaret == sv::cuewise::CaretOf(text);
            // Matching goes on only if the caret is where HandleKeyDown predicted and still in the
            // part being matched.
            if (onCourse && mSession->GetListIndexAtCaret() == mSession->GetListIndex()) {
                GoOnMatching(event, typed);
            } else {
                EndSession(false);
                // The caret went on into the next part (past an intro into the location): the
                // match of the part before is over and the new part is matched from its start.
                startMatching = onCourse;
                SelectSession(&text, ClassOfEvent(event));
            }
        }
        if (startMatching && IsEnabledFor(event)) {
            const std::uint32_t code = key.GetCode();
            if (code == SVKey::kDelete || code == SVKey::kFwdDelete || key.IsCharacter()) {
                SelectSession(&text, ClassOfEvent(event));
                if (mSession->ShouldStartMatching())
                    UpdateMatches(false);
            } else if (code == SVKey::kTab && !typed.empty() && tabToCharacterExtension) {
                // ShowListAtCaret hands the prefix to ShowListFor, so an old one must be cleared
                // first.
                mSession->SetPrefix(std::string());
                ShowListAtCaret(event);
            }
        }
        // Feeds the repeat test in HandleMatchingKey. A key that types no single character stores
        // 0, which makes that test fail.
        if (GetSessionState() == kMatching && IsOneCodePoint(mSession->GetPrefix()))
            mSession->SetLastSingleLetter(TypedLetterOf(event));
    }
    mSession->SetLastCaret(sv::cuewise::CaretOf(text));
}

bool SVCuewiseMgrImp::ShowListAtCaret(SVTextKeyEvent& event)
{
    // The order matters: IsAtCompletionPoint parses the bound text, so GetText has to be tested
    // before it.
    if (!mSession || !mSession->GetText() || !IsEnabledFor(event) || !mSession->IsAtCompletionPoint())
        return false;
    return ShowListFor(mSession->GetPrefix());
}
