/*
 * Registers one factory for all the alternate operations, so the code passed in as type later
 * decides how a step behaves.
 */
#include "model/alternates/AttachAlternates.h"

#include "model/alternates/SVAltUndoObject.h"
#include "model/scripttext/SVSPText.h"

#include <memory>

namespace sv::alternates {

void AttachAlternates(SVSPTextUndoMakers& makers)
{
    // Relies on the codes being consecutive.
    for (int code = SVAltUndoObject::kAddAlt; code <= SVAltUndoObject::kJumpToAlt; ++code) {
        makers.try_emplace(code, [](SVSPText& owner, int type) -> std::unique_ptr<SVGalleyUndo> {
            return std::make_unique<SVAltUndoObject>(type, owner);
        });
    }
}

} // namespace sv::alternates
