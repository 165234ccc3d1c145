/*
 * Moves the caret, or the moving end of a selection, by whole paragraphs. Each handler takes a
 * position, asks GetParagraphAt for the range around it and hands the target to MoveCaretTo or
 * ExtendSelectionBy. A position already on the boundary being sought is shifted by one first, so
 * that the lookup finds the neighbouring paragraph.
 */
#include "model/keys/SVParagraphNavigators.h"

bool SVPreviousParagraphNavigator::HandleKey()
{
    if (!GetText())
        return true;
    const int start = GetSelectionStart();
    if (IsDocumentStart(start))
        return false;
    // With paragraphs 0 to 5 and 6 to 10, a caret at 6 looks up 5 and lands on 0; the return above
    // keeps start - 1 inside the text.
    const int inside = IsParagraphStart(start) ? start - 1 : start;
    MoveCaretTo(GetParagraphAt(inside).start);
    return true;
}

bool SVNextParagraphNavigator::HandleKey()
{
    if (!GetText())
        return true;
    const int end = GetParagraphAt(GetSelectionStart()).end;
    MoveCaretTo(IsDocumentEnd(end) ? end : GetParagraphAt(end + 1).start);
    return true;
}

bool SVNextParagraphEndNavigator::HandleKey()
{
    if (!GetText())
        return true;
    const int start = GetSelectionStart();
    if (IsDocumentEnd(start))
        return false;
    const int inside = IsParagraphEnd(start) ? start + 1 : start;
    MoveCaretTo(GetParagraphAt(inside).end);
    return true;
}

bool SVPreviousParagraphSelectionExtender::HandleKey()
{
    if (!GetText())
        return false;
    const int moving = GetMovingEnd();
    const int inside = IsParagraphStart(moving) && !IsDocumentStart(moving) ? moving - 1 : moving;
    // The count is signed: zero or negative here, since the paragraph starts at or before the
    // moving end.
    ExtendSelectionBy(GetParagraphAt(inside).start - moving);
    return true;
}

bool SVNextParagraphSelectionExtender::HandleKey()
{
    if (!GetText())
        return false;
    const int moving = GetMovingEnd();
    const int end = GetParagraphAt(moving).end;
    const int target = IsDocumentEnd(end) ? end : end + 1;
    ExtendSelectionBy(target - moving);
    return true;
}

bool SVNextParagraphEndSelectionExtender::HandleKey()
{
    if (!GetText())
        return true;
    const int moving = GetMovingEnd();
    const int inside = IsParagraphEnd(moving) && !IsDocumentEnd(moving) ? moving + 1 : moving;
    ExtendSelectionBy(GetParagraphAt(inside).end - moving);
    return true;
}
