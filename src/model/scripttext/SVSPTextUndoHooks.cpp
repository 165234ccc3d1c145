// The script text's undo hooks: the undo step of an action code, and the parts of the script
// state its undo steps snapshot.

#include "model/scripttext/SVSPText.h"

#include "model/scripttext/undo/SVScrivoraGalleyUndo.h"
#include "model/scripttext/SVSPTextOwner.h"
#include "model/scripttext/SVSPTextSnapshotPart.h"

#include <utility>

namespace {

// The scene-summary step is the script's own.
constexpr int kSceneSummaryCode = 1018;

} // namespace

std::unique_ptr<SVGalleyUndo> SVSPText::CreateUndo(int code)
{
    const SVSPTextUndoMakers& makers = UndoMakers();
    if (const auto found = makers.find(code); found != makers.end()) {
        if (std::unique_ptr<SVGalleyUndo> step = found->second(*this, code))
            return step;
    }
    if (code == kSceneSummaryCode && mOwner) {
        std::unique_ptr<SVUndoObject> own = mOwner->CreateScriptUndoObject(code, true);
        if (auto* textStep = dynamic_cast<SVGalleyUndo*>(own.get())) {
            own.release();
            return std::unique_ptr<SVGalleyUndo>(textStep);
        }
    }
    return std::make_unique<SVScrivoraGalleyUndo>(code, *this);
}

void SVSPText::SetUndoMaker(int code, UndoMaker maker)
{
    // A shared table is copied before it changes: the other texts keep theirs.
    if (mSharedUndoMakers)
        mUndoMakers = *std::exchange(mSharedUndoMakers, nullptr);
    if (maker)
        mUndoMakers[code] = std::move(maker);
    else
        mUndoMakers.erase(code);
}

void SVSPText::AddMissingUndoMakers(const std::shared_ptr<const SVSPTextUndoMakers>& makers)
{
    if (!makers)
        return;
    if (UndoMakers().empty()) {
        mSharedUndoMakers = makers;
        return;
    }
    for (const auto& [code, maker] : *makers) {
        if (!HasUndoMaker(code))
            SetUndoMaker(code, maker);
    }
}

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
