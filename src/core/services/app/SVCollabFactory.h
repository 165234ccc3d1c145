#pragma once

#include "core/kernel/SVAbstractSingleton.h"
#include "core/text/colors/SVColor.h"

#include <string>

class SVDocument;

// The collaboration factory, through which the core asks about collaboration sessions. The
// collaboration layer installs it; without one no document takes part in a session.
class SVCollabFactory : public SVAbstractSingleton<SVCollabFactory> {
public:
    // Whether the document is the document of the running collaboration session.
    virtual bool IsSessionDocument(const SVDocument* document) const = 0;
    // The colour of the session's user with the name, for text that writer tracked; false when
    // no user of the session has the name.
    virtual bool GetSessionUserColor(const std::string& name, SVColor& colour) const
    {
        (void)name;
        (void)colour;
        return false;
    }
};
