/*
 * Passes an object's release on to the mode manager under the object's own key; null stands for
 * the application-wide owner, and without a manager nothing happens.
 */
#include "core/services/display/SVDisplayModeControlled.h"

#include "core/services/display/SVDisplayModeMgr.h"

void SVDisplayModeControlled::ReleaseFromModes(int modeID) { ReleaseFromModes(nullptr, modeID); }

void SVDisplayModeControlled::ReleaseFromModes(const void* owner, int modeID) {
    if (const auto& manager = SVDisplayModeMgr::GetInstance())
        manager->RemoveRestoreAction(owner, modeID, GetKey());
}
