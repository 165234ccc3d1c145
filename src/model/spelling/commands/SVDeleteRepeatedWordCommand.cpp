/*
 * Deletes the word of the menu's range together with the space the smart extension adds. The
 * checks come before the undo scope opens, so a refused command records no step.
 */
#include "model/spelling/commands/SVDeleteRepeatedWordCommand.h"

#include "core/services/undo/SVUndoRecordingScope.h"
#include "core/services/undo/SVUndoable.h"
#include "core/text/interface/SVTextInterface.h"
#include "core/text/ranges/SVRangeSpec.h"
#include "core/text/ranges/SVSmartExtendRangeSpec.h"

namespace {
constexpr int kUndoDeleteRepeatedWord = 11;
} // namespace

bool SVDeleteRepeatedWordCommand::Execute() {
    const SVGenericRange<int> range = GetMenuWordRange();
    if (!MayRun() || !IsWithinText(range))
        return false;
    SVTextInterface* text = GetText();
    const SVUndoRecordingScope step(dynamic_cast<SVUndoable*>(text), kUndoDeleteRepeatedWord);
    // The widened range is worked out while the word is still in the text.
    const SVGenericRange<int> widened = text->GetRange(SVSmartExtendRangeSpec(SVRangeSpec(range.start, range.end)));
    text->DeleteText(SVRangeSpec(widened.start, widened.end), 0);
    return true;
}
