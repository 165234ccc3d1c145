#pragma once

#include "core/kernel/SVAbstractSingleton.h"
#include "core/text/colors/SVColor.h"

#include <string>

class SVCollabController;
class SVCollabOutgoingQueue;
class SVDocument;
class SVTextDisplay;

// The collaboration factory, through which the core asks about collaboration sessions. The
// collaboration layer installs it; without one no document takes part in a session, no session
// runs and there is no controller.
class SVCollabFactory : public SVAbstractSingleton<SVCollabFactory> {
public:
    // Whether the document is the document of the running collaboration session.
    virtual bool IsSessionDocument(const SVDocument* document) const = 0;
    // Whether a collaboration session is running.
    virtual bool IsInSession() const { return false; }
    // Whether this writer started the running session as its host; false without a session.
    virtual bool IsHostingSession() const { return false; }
    // The collaboration controller, or null when there is none.
    virtual const SVCollabController* GetController() const { return nullptr; }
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
};
