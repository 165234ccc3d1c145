#pragma once

#include "core/kernel/SVAbstractSingleton.h"

class SVDocument;

// The collaboration factory, through which the core asks about collaboration sessions. The
// collaboration layer installs it; without one no document takes part in a session.
class SVCollabFactory : public SVAbstractSingleton<SVCollabFactory> {
public:
    // Whether the document is the document of the running collaboration session.
    virtual bool IsSessionDocument(const SVDocument* document) const = 0;
};
