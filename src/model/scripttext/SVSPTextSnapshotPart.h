#pragma once

#include <memory>

// A part of the script's state kept beside the text (the script notes, the runs that anchor them)
// that every undo step of the script text copies when it is made and puts back after the engine
// has undone the text. The model that owns the state implements it and registers it with the
// script text (SVSPText::SetSnapshotPart); the undo step reaches the state only through here, so
// it needs no header of the model above.
//
// TakeUndoSnapshot runs once for every edit that records undo, on the main thread: it must be
// cheap. A part whose state is large shares it between the steps that hold it (an immutable
// state behind a shared pointer, copied only when the part changes it) instead of copying it.
class SVSPTextSnapshotPart {
public:
    // A state as the part handed it out. Immutable and shared by every step that holds it.
    class Snapshot {
    public:
        Snapshot() = default;
        Snapshot(const Snapshot&) = delete;
        Snapshot& operator=(const Snapshot&) = delete;
        virtual ~Snapshot() = default;
    };
    using SnapshotPtr = std::shared_ptr<const Snapshot>;

    // The registry keys of the parts the script text knows; parts are restored in ascending key
    // order, so the notes are back before their runs are restored (a run restore that drops a
    // run may drop its note too).
    static constexpr int kScriptNotes = 100;
    static constexpr int kScriptNoteRuns = 200;

    SVSPTextSnapshotPart() = default;
    SVSPTextSnapshotPart(const SVSPTextSnapshotPart&) = delete;
    SVSPTextSnapshotPart& operator=(const SVSPTextSnapshotPart&) = delete;
    virtual ~SVSPTextSnapshotPart() = default;

    // The present state; never null.
    virtual SnapshotPtr TakeUndoSnapshot() const = 0;
    // Makes the state equal to one this part took. A snapshot of another class is refused with
    // std::invalid_argument and the state stays as it is.
    virtual void RestoreUndoSnapshot(const SnapshotPtr& snapshot) = 0;
};
