/*
 * Carries out a drop of scenes as a move or a copy, then selects the result. Drop first asks the
 * scrap whether the index is acceptable, then uses HoldsCurrentScenes to decide whether the
 * originals may be deleted. Deleting and pasting share one undo scope, and the scene list is
 * rebuilt after each change because the following steps address scenes by index.
 */
#include "model/panes/SVScenePaneDrop.h"

#include "core/services/notify/SVNotificationCenter.h"
#include "core/services/undo/SVUndoRecordingScope.h"
#include "core/text/ranges/SVRangeConstants.h"
#include "model/galleytext/text/GalleyTextRanges.h"
#include "model/galleytext/text/SVGalleyText.h"
#include "model/panes/SVScenePane.h"
#include "model/scrap/SVSceneCopyScrap.h"
#include "model/scrap/SVSPScrapText.h"
#include "model/script/SVScript.h"

#include <mutex>
#include <set>
#include <string>

namespace {

// Strips every trailing CR and LF, not just one, so "A\r\n\r" and "A" compare equal.
std::string WithoutFinalReturn(std::string text)
{
    while (!text.empty() && (text.back() == '\r' || text.back() == '\n'))
        text.pop_back();
    return text;
}

} // namespace

// One index out of range, one missing text or one differing scene is enough to answer false, which
// turns the whole drop into a copy.
bool SVScenePaneDrop::HoldsCurrentScenes(const SVSceneCopyScrap& scrap) const
{
    for (const auto& [index, held] : scrap.GetScenes()) {
        if (index < 0 || index >= mScript.GetSceneCount())
            return false;
        SVGalleyText* text = held ? held->GetText() : nullptr;
        if (!text)
            return false;
        std::string heldText;
        {
            // The lock covers only the read of the held text and is released before the script's
            // scene is read.
            std::scoped_lock lock(text->GetMutex());
            heldText = text->GetText(sv::textinterface::range::DOCUMENT, 0, 0, 0, 0);
        }
        if (WithoutFinalReturn(heldText) != WithoutFinalReturn(mScript.GetScene(index).GetText()))
            return false;
    }
    return true;
}

void SVScenePaneDrop::Drop(const SVSceneCopyScrap& scrap, int index)
{
    if (!scrap.CanPasteAt(mScript, index))
        return;
    SVSceneCopyScrap dropped = scrap;
    int target = index;
    {
        const SVUndoRecordingScope step(&mScript, kActionID);
        if (scrap.IsFromScript(mScript) && HoldsCurrentScenes(scrap)) {
            const std::set<int> held = scrap.GetSceneIndices();
            // Deletes from the highest index down, so the lower indexes still to come keep their
            // meaning. Each scene removed from before the drop point moves the target up by one:
            // scenes 1 and 3 dropped at 5 are pasted at 3.
            for (auto scene = held.rbegin(); scene != held.rend(); ++scene) {
                mScript.DeleteScene(*scene);
                mScript.ForceBuildSceneList();
                if (*scene < index)
                    --target;
            }
        }
        mScript.PasteScenes(dropped, target);
        mScript.ForceBuildSceneList();
    }
    mPane.UnselectAllScenes();
    for (int scene = target; scene < target + scrap.GetSceneCount(); ++scene)
        mPane.AddSceneToSelection(scene);
    SVNotificationCenter::GetInstance().PostNotification("Drag and Drop Scene", &mPane);
}
