#pragma once

#include <cstdint>
#include <memory>
#include <string>

class SVDocument;
class SVTextDisplay;

// One lock of a collaboration session. Lock 0 is the document-wide control lock: its owner is the
// session's host, which orders everyone's edits; its holder has the editing role, the one writer
// whose commands and saves count. Lock 0 also keeps the session's document (weakly) and the text
// pane that shows that document's script (null when no text pane shows it).
struct SVCollabLock {
    std::uint64_t holder = 0; // 0 while nobody holds it
    std::weak_ptr<SVDocument> document;
    SVTextDisplay* textPane = nullptr;
    std::uint64_t owner = 0;
};

// What the core asks of the running collaboration controller: its locks and this participant's
// identity. The collaboration layer implements it; the collaboration factory hands it out.
class SVCollabControllerBase {
public:
    static constexpr int kDocumentControlLock = 0;

    SVCollabControllerBase() = default;
    SVCollabControllerBase(const SVCollabControllerBase&) = delete;
    SVCollabControllerBase& operator=(const SVCollabControllerBase&) = delete;
    virtual ~SVCollabControllerBase() = default;

    // The lock with the identifier, or null when there is none.
    virtual const SVCollabLock* FindLock(int lockId) const = 0;
    // This participant's user identifier; 0 without a session.
    virtual std::uint64_t GetMyUserId() const = 0;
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
        return lock && lock->holder != GetMyUserId();
    }
};
