#include "model/scripttext/tracking/AttachTrackedChanges.h"

#include "model/scripttext/SVSPText.h"
#include "model/scripttext/tracking/SVActiveRevisionUndoObject.h"
#include "model/scripttext/tracking/SVTrackChangesUndoObject.h"

#include <array>
#include <memory>

namespace sv::tracking {

void AttachTrackedChanges(SVSPText& text)
{
    if (!text.HasUndoMaker(SVActiveRevisionUndoObject::kKind)) {
        text.SetUndoMaker(SVActiveRevisionUndoObject::kKind, [](SVSPText& owner, int kind) -> std::unique_ptr<SVGalleyUndo> {
            return std::make_unique<SVActiveRevisionUndoObject>(kind, owner);
        });
    }
    constexpr std::array<int, 4> kTrackingKinds{SVTrackChangesUndoObject::kTrackingOff, SVTrackChangesUndoObject::kTrackingOn,
                                               SVTrackChangesUndoObject::kAcceptAll, SVTrackChangesUndoObject::kRejectAll};
    for (const int kind : kTrackingKinds) {
        if (text.HasUndoMaker(kind))
            continue;
        text.SetUndoMaker(kind, [](SVSPText& owner, int type) -> std::unique_ptr<SVGalleyUndo> {
            return std::make_unique<SVTrackChangesUndoObject>(type, owner);
        });
    }
}

} // namespace sv::tracking
