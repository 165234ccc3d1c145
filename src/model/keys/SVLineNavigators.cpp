/*
 * Moves the caret or the selection's moving end to an edge of its display line.
 */
#include "model/keys/SVLineNavigators.h"

#include "core/text/interface/SVTextInterface.h"
#include "core/text/ranges/SVLineRangeSpec.h"
#include "model/keys/SVLineEndRangeSpecs.h"

namespace range = sv::textinterface::range;

bool SVLineStartNavigator::HandleKey()
{
    if (!GetText())
        return true;
    MoveCaretTo(GetLineAt(GetSelectionStart()).start);
    JumpOutOfHiddenText();
    return true;
}

bool SVLineEndNavigator::HandleKey()
{
    if (!GetText())
        return true;
    // With a line from 10 to 25, the caret goes to 25 if a blank stands there, but to 24 if a
    // letter does.
    MoveCaretTo(range::END_OF<SVLineRangeSpec>(SVSelectionRangeSpec()));
    return true;
}

bool SVStartOfLineSelectionExtender::HandleKey()
{
    if (!GetText())
        return false;
    const int moving = GetMovingEnd();
    // A moving end at 18 on a line starting at 10 gives -8.
    ExtendSelectionBy(GetLineAt(moving).start - moving);
    return true;
}

bool SVEndOfLineSelectionExtender::HandleKey()
{
    SVTextInterface* text = GetText();
    if (!text)
        return false;
    const int moving = GetMovingEnd();
    // Trimming comes first: if a line ends at 25 and its last character, at 24, is a blank, the
    // end becomes 24 and stays there, because END_OF finds that blank.
    const int end = text->GetRange(range::END_OF<range::TRIM_END<SVLineRangeSpec>>(SVRangeSpec(moving))).end;
    ExtendSelectionBy(end - moving);
    return true;
}
