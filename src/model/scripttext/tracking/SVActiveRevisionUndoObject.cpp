/*
 * Undoes and redoes a change of the active revision set by swapping indexes: each Perform puts the
 * current index into the inverse step and then activates its own. SetUndoData has to deliver the
 * index before Perform runs, or set 0 is activated.
 */
#include "model/scripttext/tracking/SVActiveRevisionUndoObject.h"

#include "core/text/ranges/SVRangeSpec.h"
#include "model/revisions/SVRevisionMgr.h"
#include "model/scripttext/SVSPText.h"

#include <algorithm>
#include <limits>

SVActiveRevisionUndoObject::SVActiveRevisionUndoObject(SVSPText& text) : SVActiveRevisionUndoObject(kKind, text) {}

SVActiveRevisionUndoObject::SVActiveRevisionUndoObject(int kind, SVSPText& text) : SVScrivoraGalleyUndo(kind, text) {}

SVActiveRevisionUndoObject::~SVActiveRevisionUndoObject() = default;

void SVActiveRevisionUndoObject::SetUndoData(int, std::int64_t value)
{
    // A value beyond 32 bits is held at the nearest limit instead of wrapping to an unrelated
    // index.
    mIndex = static_cast<std::int32_t>(
        std::clamp<std::int64_t>(value, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
}

std::unique_ptr<SVUndoObject> SVActiveRevisionUndoObject::Perform()
{
    SVSPText& text = RequireScriptText();
    std::unique_ptr<SVUndoObject> inverse = SVScrivoraGalleyUndo::Perform();
    SVRevisionMgr& revisions = text.GetRevisionMgr();
    // Read before the switch below; afterwards the inverse would only restore the index just set.
    if (inverse)
        inverse->SetUndoData(kKind, revisions.GetActiveRevisionIndex());
    revisions.SetActiveRevisionIndex(mIndex);
    const SVGenericRange<int> selection = text.GetSelectionRange();
    const int size = text.GetTextSize();
    text.SetSelection(SVRangeSpec(std::clamp(selection.start, 0, size), std::clamp(selection.end, 0, size)), false);
    return inverse;
}
