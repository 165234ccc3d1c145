#pragma once

#include "core/services/events/SVEvent.h"

#include <string>

class SVElement;
class SVSPText;

// A key typed into a script text: the platform's key event, the text, the element of the
// paragraph at the selection start (may be null) and, for a keystroke replayed for another
// writer, that writer's identity (empty for the writer's own keys, which belong to the current
// writer). The key handlers, Cuewise and the Enter and Tab rules receive it.
class SVTextKeyEvent : public SVKeyEvent {
public:
    SVTextKeyEvent(const SVKeyEvent& event, SVSPText* text, SVElement* element, std::string replayIdentity = {})
        : SVKeyEvent(event), mText(text), mElement(element), mReplayIdentity(std::move(replayIdentity)) {}

    SVSPText* GetText() const { return mText; }
    SVElement* GetElement() const { return mElement; }
    void SetElement(SVElement* element) { mElement = element; }
    const std::string& GetReplayIdentity() const { return mReplayIdentity; }
    void SetReplayIdentity(std::string identity) { mReplayIdentity = std::move(identity); }

private:
    SVSPText* mText;
    SVElement* mElement;
    std::string mReplayIdentity;
};
