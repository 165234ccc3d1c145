#pragma once

#include "core/kernel/SVAbstractSingleton.h"
#include "core/text/colors/SVColor.h"

#include <string>

class SVCollabController;
class SVDocument;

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
    // The colour of the session's user with the name, for text that writer tracked; false when
    // no user of the session has the name.
    virtual bool GetSessionUserColor(const std::string& name, SVColor& colour) const
    {
        (void)name;
        (void)colour;
        return false;
    }
};
