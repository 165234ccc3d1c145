/*
 * Records the manager's alternate ids with the shared text of each, and on restore removes the ids
 * that were not recorded and sets the recorded ones again.
 */
#include "model/scripttext/SVSPTextAltSnapshot.h"

#include "model/runs/SVAltManager.h"

#include <map>
#include <memory>
#include <stdexcept>

namespace {

class AltTexts : public SVSPTextSnapshotPart::Snapshot {
public:
    std::map<std::int32_t, std::shared_ptr<SVGalleyText>> texts;
};

} // namespace

SVSPTextSnapshotPart::SnapshotPtr SVSPTextAltSnapshot::TakeUndoSnapshot() const
{
    auto snapshot = std::make_shared<AltTexts>();
    for (std::int32_t id : mManager.GetAltIds())
        snapshot->texts.emplace(id, mManager.GetAltTextShared(id));
    return snapshot;
}

void SVSPTextAltSnapshot::RestoreUndoSnapshot(const SnapshotPtr& snapshot)
{
    // A null snapshot, or one taken by another part, fails this cast and throws before the manager
    // is changed.
    const auto* texts = dynamic_cast<const AltTexts*>(snapshot.get());
    if (!texts)
        throw std::invalid_argument("not a snapshot of the alternates");
    // With 1 and 2 recorded and 2 and 3 present, 3 is removed here, and the loop below sets 1 and
    // 2.
    for (std::int32_t id : mManager.GetAltIds()) {
        if (!texts->texts.contains(id))
            mManager.RemoveAlt(id);
    }
    for (const auto& [id, text] : texts->texts)
        mManager.SetAltText(id, text);
}
