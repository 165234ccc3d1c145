#pragma once

#include <cstdint>

class SVDocument;
class SVWriterManager;

// The tracked-changes switch of a document: whether edits are recorded as tracked changes, with
// a nested suspension that the program raises while it edits on its own behalf (replaying a
// collaborator's command, applying an undo step).
class SVChangeTracker {
public:
    enum State : std::uint8_t { kTrackingOff = 0, kTrackingOn = 1, kTrackingSuspended = 2 };

    SVChangeTracker() = default;
    SVChangeTracker(const SVChangeTracker&) = default;
    SVChangeTracker& operator=(const SVChangeTracker&) = default;
    virtual ~SVChangeTracker();

    // Hands the switch to the document's text; the base does nothing.
    virtual void UpdateText(bool value);
    virtual std::uint8_t GetState() const { return mState; }
    // Stores the state. Switching tracking on in a document outside a collaboration session also
    // adds the current writer to the document's writers when it is not listed yet.
    virtual void SetState(std::uint8_t state);
    virtual SVWriterManager& GetWriterManager() = 0;
    virtual const SVWriterManager& GetWriterManager() const = 0;

    // true suspends tracking (state kTrackingSuspended) and counts the suspension; false ends
    // one, and the state from before the first suspension returns when the last one ends. An end
    // without a suspension changes nothing.
    void SetSuspended(bool suspended);
    std::int32_t GetSuspensionCount() const { return mSuspensions; }
    // Whether the tracker's document is the document of the running collaboration session.
    bool IsInCollabSession() const;

protected:
    // The document the tracker belongs to, or null; a document answers itself.
    virtual const SVDocument* GetDocument() const;

private:
    std::uint8_t mState = kTrackingOff;
    std::uint8_t mSavedState = kTrackingOff;
    std::int32_t mSuspensions = 0;
};
