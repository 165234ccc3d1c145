/*
 * Moves the caret or the selection's moving end to either end of the document, or scrolls the
 * pane. Without a text, the caret movers still report the key as consumed, while the selection
 * extenders report it as not consumed.
 */
#include "model/keys/SVDocNavigators.h"

#include "model/keys/SVTextPane.h"

bool SVDocStartNavigator::HandleKey()
{
    if (!GetText())
        return true;
    MoveCaretTo(0);
    JumpOutOfHiddenText();
    return true;
}

bool SVDocEndNavigator::HandleKey()
{
    if (!GetText())
        return true;
    MoveCaretTo(GetDocumentEnd());
    JumpOutOfHiddenText();
    return true;
}

bool SVDocStartSelectionExtender::HandleKey()
{
    if (!GetText())
        return false;
    // The argument is a distance, not a target: a moving end at 120 gives -120 and lands on 0.
    ExtendSelectionBy(-GetMovingEnd());
    return true;
}

bool SVDocEndSelectionExtender::HandleKey()
{
    if (!GetText())
        return false;
    ExtendSelectionBy(GetDocumentEnd() - GetMovingEnd());
    return true;
}

bool SCDocScroller::HandleKey()
{
    if (SVTextPane* pane = GetPane())
        pane->Scroll(0, mKind);
    return true;
}
