#pragma once

#include <cstdint>
#include <memory>
#include <string>

class SVDocument;
class SVTextDisplay;

// One lock of a collaboration session: the participant who holds it. Lock 0 is the document-wide
// control lock; it also keeps the session's document (weakly) and the text pane that shows that
// document's script (null when no text pane shows it).
struct SVCollabLock {
    std::int64_t ownerUserId = 0;
    std::weak_ptr<SVDocument> document;
    SVTextDisplay* textPane = nullptr;
};

// What the core asks of the running collaboration controller: its locks and this participant's
// identity. The collaboration layer implements it; the collaboration factory hands it out.
class SVCollabController {
public:
    static constexpr int kDocumentControlLock = 0;

    SVCollabController() = default;
    SVCollabController(const SVCollabController&) = delete;
    SVCollabController& operator=(const SVCollabController&) = delete;
    virtual ~SVCollabController() = default;

    // The lock with the identifier, or null when nobody holds it.
    virtual const SVCollabLock* FindLock(int lockId) const = 0;
    // This participant's user identifier; 0 without a session.
    virtual std::int64_t GetMyUserId() const = 0;
    // The name of the session's user whose writer ID it is; empty when no user has it.
    virtual std::string GetUserNameForWriterID(const std::string& writerID) const
    {
        (void)writerID;
        return {};
    }

    // Another participant holds the document-wide control lock.
    bool IsControlLockedByOther() const
    {
        const SVCollabLock* lock = FindLock(kDocumentControlLock);
        return lock && lock->ownerUserId != GetMyUserId();
    }
};
