// The script text's undo hooks: the parts of the script state its undo steps snapshot.

#include "model/scripttext/SVSPText.h"

#include "model/scripttext/SVSPTextSnapshotPart.h"

void SVSPText::SetSnapshotPart(int key, std::shared_ptr<SVSPTextSnapshotPart> part)
{
    if (part)
        mSnapshotParts[key] = std::move(part);
    else
        mSnapshotParts.erase(key);
}

SVSPTextSnapshotPart* SVSPText::GetSnapshotPart(int key) const
{
    const auto found = mSnapshotParts.find(key);
    return found == mSnapshotParts.end() ? nullptr : found->second.get();
}
