/*
 * Fills a script text's table of undo makers, keyed by step code, so that a revision step can be
 * built from its code and the owning text. Calling it again changes nothing, since try_emplace
 * leaves existing keys alone.
 */
#include "model/scripttext/tracking/AttachTrackedChanges.h"

#include "model/scripttext/SVSPText.h"
#include "model/scripttext/tracking/SVActiveRevisionUndoObject.h"
#include "model/scripttext/tracking/SVTrackChangesUndoObject.h"

#include <array>
#include <memory>

namespace sv::tracking {

void AttachTrackedChanges(SVSPTextUndoMakers& makers)
{
    makers.try_emplace(SVActiveRevisionUndoObject::kKind, [](SVSPText& owner, int kind) -> std::unique_ptr<SVGalleyUndo> {
        return std::make_unique<SVActiveRevisionUndoObject>(kind, owner);
    });
    constexpr std::array<int, 4> kTrackingKinds{SVTrackChangesUndoObject::kTrackingOff, SVTrackChangesUndoObject::kTrackingOn,
                                               SVTrackChangesUndoObject::kAcceptAll, SVTrackChangesUndoObject::kRejectAll};
    for (const int kind : kTrackingKinds) {
        // One maker serves the four codes because the code is handed on to the constructor.
        makers.try_emplace(kind, [](SVSPText& owner, int type) -> std::unique_ptr<SVGalleyUndo> {
            return std::make_unique<SVTrackChangesUndoObject>(type, owner);
        });
    }
}

} // namespace sv::tracking
