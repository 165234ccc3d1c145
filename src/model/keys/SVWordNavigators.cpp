/*
 * Works out where the word keys land, then either puts the caret there or moves the selection's
 * moving end by the difference. Without a text the caret movers still consume the key, while the
 * extenders leave it.
 */
#include "model/keys/SVWordNavigators.h"

int SVNextWordNavigator::GetNextPosition(int offset) const
{
    if (!IsDocumentEnd(offset) && IsParagraphEnd(offset))
        return offset + 1;
    int result = GetWordEnd(offset);
    // Punctuation is skipped only when no rest of a word was. In "Hi, you" offset 0 goes to 2,
    // before the comma; from 2, if the word there ends at 2, the comma and the blank are passed
    // and the result is 4.
    if (result == offset) {
        while (!IsDocumentEnd(result) && IsPunctuation(result))
            ++result;
    }
    while (!IsDocumentEnd(result) && IsBlank(result) && !IsParagraphEnd(result))
        ++result;
    return result;
}

bool SVNextWordNavigator::HandleKey()
{
    if (!GetText())
        return true;
    MoveCaretTo(GetNextPosition(GetSelectionStart()));
    return true;
}

bool SVNextWordStartSelectionExtender::HandleKey()
{
    if (!GetText())
        return false;
    const int moving = GetMovingEnd();
    ExtendSelectionBy(GetNextPosition(moving) - moving);
    return true;
}

int SVNextWordEndNavigator::GetNextPosition(int offset) const
{
    // The qualified call is needed: an unqualified one would come back to this override and
    // recurse without end.
    const int next = SVNextWordNavigator::GetNextPosition(offset);
    return !IsDocumentEnd(next) && IsParagraphEnd(next) ? next + 1 : next;
}

int SVNextWordEndNavigator::GetTarget() const
{
    int at = GetMovingEnd();
    // At a word's end GetWordEnd() answers the same offset, so without this step the key would not
    // move.
    if (at == GetWordEnd(at))
        at = GetNextPosition(at);
    return GetWordEnd(at);
}

bool SVNextWordEndNavigator::HandleKey()
{
    if (!GetText())
        return true;
    MoveCaretTo(GetTarget());
    return true;
}

bool SVNextWordEndSelectionExtender::HandleKey()
{
    if (!GetText())
        return false;
    ExtendSelectionBy(GetTarget() - GetMovingEnd());
    return true;
}

int SVPreviousWordNavigator::GetTarget() const
{
    int at = GetMovingEnd();
    if (IsParagraphStart(at) && !IsDocumentStart(at))
        return at - 1;
    if (!IsDocumentStart(at) && IsBlank(at - 1)) {
        while (!IsDocumentStart(at) && IsBlank(at - 1) && !IsParagraphStart(at))
            --at;
    }
    if (IsDocumentStart(at) || !IsPunctuation(at - 1))
        return IsParagraphStart(at) ? at : GetWordAt(at).start;
    // With "foo," and two blanks, a caret at 6 first backs over the blanks to 4, then over the
    // comma to 3.
    while (!IsDocumentStart(at) && IsPunctuation(at - 1) && !IsParagraphStart(at))
        --at;
    return at;
}

bool SVPreviousWordNavigator::HandleKey()
{
    if (!GetText())
        return true;
    MoveCaretTo(GetTarget());
    return true;
}

bool SVPreviousWordSelectionExtender::HandleKey()
{
    if (!GetText())
        return false;
    ExtendSelectionBy(GetTarget() - GetMovingEnd());
    return true;
}
