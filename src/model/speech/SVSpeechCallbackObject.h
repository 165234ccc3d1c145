#pragma once

#include "core/kernel/SVPlug.h"

// The client the speech engine tells when an utterance or an audio file has finished. The
// engine holds it shared, so the client lives at least as long as what it asked to be spoken.
// Calls arrive on the main thread only.
class SVSpeechCallbackObject : public SVPlug<SVSpeechCallbackObject> {
public:
    ~SVSpeechCallbackObject() override = default;

    // The utterance or the audio file has ended; answers whether the client started another.
    virtual bool SpeechDone() = 0;
    // Nothing could sound (no audio output): the client is to start nothing more.
    virtual void SpeechFailed() {}
    // No engine path calls it.
    virtual void SpeechEvent() {}
};
