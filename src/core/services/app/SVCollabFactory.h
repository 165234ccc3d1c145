#pragma once

#include "core/kernel/SVAbstractSingleton.h"
#include "core/text/colors/SVColor.h"

#include <memory>
#include <string>

class SVCollabChatController;
class SVCollabChatDialog;
class SVCollabControllerBase;
class SVCollabOutgoingQueue;
class SVDocument;
class SVNetworkIPAddress;
class SVTextDisplay;
struct SVCollabSessionSettings;

// The collaboration factory, through which the core asks about collaboration sessions. The
// collaboration layer installs it; without one no document takes part in a session, no session
// runs and there is no controller.
class SVCollabFactory : public SVAbstractSingleton<SVCollabFactory> {
public:
    // The preference that names the collaboration server's host, and the host without it.
    static constexpr char kServerHostKey[] = "Collaboration Server Host";
    static constexpr char kDefaultServerHost[] = "collab.scrivora.example";
    static constexpr int kDefaultServerPort = 8090;

    // Whether the document is the document of the running collaboration session.
    virtual bool IsSessionDocument(const SVDocument* document) const = 0;
    // Whether a collaboration session is running.
    virtual bool IsInSession() const { return false; }
    // Whether this writer started the running session as its host; false without a session.
    virtual bool IsHostingSession() const { return false; }
    // Whether this writer may make document-wide changes: true without a session or while it
    // holds the editing role.
    virtual bool HasControl() const { return true; }
    // The collaboration controller, or null when there is none.
    virtual const SVCollabControllerBase* GetController() const { return nullptr; }
    // The queue that holds back the controller's outgoing packets while an edit runs; null
    // without a controller. Asking never makes one.
    virtual SVCollabOutgoingQueue* GetOutgoingQueue() const { return nullptr; }
    // Keeps in the controller's lock 0 the text pane that shows the session document's script
    // (null: none does). Nothing without a controller or a lock 0.
    virtual void SetSessionTextPane(SVTextDisplay* pane) { (void)pane; }
    // The colour of the session's user with the name, for text that writer tracked; false when
    // no user of the session has the name.
    virtual bool GetSessionUserColor(const std::string& name, SVColor& colour) const
    {
        (void)name;
        (void)colour;
        return false;
    }

    // The application's version text, which the session compares with its peers'.
    virtual std::string GetVersionString() const { return GetDefaultVersionString(); }
    // The running program's version text.
    static std::string GetDefaultVersionString();

    // The session questions; the platform shows them. Without one nothing is asked: the writer
    // cancelled (the settings keep action 0, the others answer false).
    // Whether to host or to join, with which name, document or session ID.
    virtual SVCollabSessionSettings& AskSessionType(SVCollabSessionSettings& settings) { return settings; }
    // The name to host under; fills the server's host and certificate into the address.
    virtual bool AskStartHost(SVNetworkIPAddress& address, std::string& userName)
    {
        (void)address;
        (void)userName;
        return false;
    }
    // The name to join under, for a caller that knows the room.
    virtual bool AskStartClient(SVNetworkIPAddress& address, std::string& userName)
    {
        (void)address;
        (void)userName;
        return false;
    }
    // The name and the session ID to join with.
    virtual bool AskStartClient(SVNetworkIPAddress& address, std::string& userName, std::string& roomId)
    {
        (void)address;
        (void)userName;
        (void)roomId;
        return false;
    }
    // The chat window of a chat controller; null without a platform.
    virtual std::shared_ptr<SVCollabChatDialog> NewChatDialog(const std::shared_ptr<SVCollabChatController>& chat)
    {
        (void)chat;
        return nullptr;
    }

    // The collaboration server's host: the preference kServerHostKey, else kDefaultServerHost.
    static std::string GetServerHost();
};
