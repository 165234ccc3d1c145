#pragma once

#include "core/services/events/SVEvent.h"

// The change notice a text sends to its listener: a set of change kinds gathered since the last
// notice, so one notice may carry several. Stamped when it is made, without modifiers or
// characters.
class SVTextEvent : public SVEvent {
public:
    // The content of the text changed: listeners that keep a document mark it modified.
    static constexpr int kContentChanged = 1;
    // A kind the text reports without flushing the kinds it has pending.
    static constexpr int kUnflushedKind = 8;

    explicit SVTextEvent(int code);

    int GetCode() const { return mCode; }

private:
    int mCode;
};
