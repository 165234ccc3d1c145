#pragma once

#include <cstdint>
#include <string>

class SVCollabController;
class SVCollabPacket;
class SVDocument;
class SVTextDisplay;
class SVXMLDocument;

// The application's side of a collaboration session: the session document, its command replay
// and the usage hooks. Every operation has a neutral default.
class SVCollabControllerDelegate {
public:
    SVCollabControllerDelegate() = default;
    SVCollabControllerDelegate(const SVCollabControllerDelegate&) = delete;
    SVCollabControllerDelegate& operator=(const SVCollabControllerDelegate&) = delete;
    virtual ~SVCollabControllerDelegate() = default;

    // Before the controller sends a packet it made or was given.
    virtual void WillSendPacket(SVCollabController&, const SVCollabPacket&) {}
    // Around the sending of the session document; the peer is all bits set for everybody.
    virtual void WillSendDocument(SVCollabController&) {}
    virtual void DidSendDocument(SVCollabController&, std::uint64_t /*peer*/) {}
    // Whether the session document may be asked to close now.
    virtual bool IsSessionActive(SVCollabController&) { return true; }
    // Kind 0 host, 1 join, 2 host again, 3 join again.
    virtual void WillStartSession(SVCollabController&, SVTextDisplay*, SVDocument*, int /*kind*/) {}
    virtual void DidStartSession(SVCollabController&, bool /*started*/) {}
    virtual void WillEndSession(SVCollabController&, bool /*keepOffer*/, bool /*failed*/) {}
    // The session is about to be started again after the writer chose to reconnect.
    virtual void WillRejoinSession(SVCollabController&) {}
    // Usage hooks: the connection was lost, the session idled, the writer kept working.
    virtual void ConnectionLost(SVCollabController&) {}
    virtual void ConnectionTimedOut(SVCollabController&) {}
    virtual void ConnectionTimeOutContinued(SVCollabController&) {}
    virtual void DidEndSession(SVCollabController&) {}
    virtual void WillRequestControl(SVCollabController&) {}
    virtual void WillSendChat(SVCollabController&) {}
    virtual void WillSendStatus(SVCollabController&) {}
    // The writer confirmed Refresh in the chat window.
    virtual void DidRequestRefresh(SVCollabController&) {}
    // The holder of the editing role changed.
    virtual void ControlChanged(SVCollabController&) {}
    // The first button of the version-mismatch alert.
    virtual void CheckForUpdates(SVCollabController&) {}
    // Whether a peer's version text can take part; without an answer of the delegate's own, the
    // controller's version test compares with the application's version.
    virtual bool IsCompatibleVersion(SVCollabController& controller, const std::string& version);
    // The final answer of whether a received packet is dispatched on arrival.
    virtual bool FilterImmediatePacket(const SVCollabPacket&, bool computed) { return computed; }
    virtual bool CanCollaborateOn(SVCollabController&, SVDocument*) { return false; }
    // A "command" packet, passed unread: the remote command to replay on the session document.
    virtual void HandlePacket(SVCollabController&, const SVCollabPacket&) {}
    // Opens the received document (null: none could be read) for the lock; true when it became
    // the session document. Main thread only.
    virtual bool OpenReceivedDocument(SVCollabController&, std::uint32_t /*lockId*/, SVXMLDocument* /*document*/)
    {
        return false;
    }
    // A participant left or was lost: release what it held. Main thread only.
    virtual void DidRemoveUser(const std::uint64_t& /*userId*/) {}
};
