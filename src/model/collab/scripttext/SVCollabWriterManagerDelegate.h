#pragma once

#include "core/services/documents/SVWriterManager.h"

class SVSPTextCollabCommandDelegate;

// The writer a tracked change or a note stamp is credited to during a session: the originator
// of the command being replayed, found through its session user's writer id (and added to the
// text's writer list alike on every copy when missing); outside a replay this writer's own
// session identity.
class SVCollabWriterManagerDelegate : public SVWriterManagerDelegate {
public:
    explicit SVCollabWriterManagerDelegate(SVSPTextCollabCommandDelegate& delegate) : mDelegate(delegate) {}
    std::int16_t GetCurrentWriterNumber() override;

private:
    SVSPTextCollabCommandDelegate& mDelegate;
};
