#pragma once

#include "model/scripttext/SVSPTextSnapshotPart.h"

class SVAltManager;

// The texts of the alternates as an undo snapshot part of the script text: every undo step puts
// back the alternate texts there were when it was made, so undoing a cut or a deletion that took
// paragraphs with alternates brings their texts back with the paragraphs. The texts are shared
// with the manager, not copied.
class SVSPTextAltSnapshot : public SVSPTextSnapshotPart {
public:
    // Restored first, before the notes.
    static constexpr int kKey = 50;

    explicit SVSPTextAltSnapshot(SVAltManager& manager) : mManager(manager) {}

    SnapshotPtr TakeUndoSnapshot() const override;
    void RestoreUndoSnapshot(const SnapshotPtr& snapshot) override;

private:
    SVAltManager& mManager;
};
