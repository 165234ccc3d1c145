#pragma once

#include "core/services/events/SVEvent.h"
#include "model/keys/SVKeyHandler.h"

class SVGalleyText;

// The text engine's own movement for an arrow key: one character or one line, extending the
// selection with Shift and by words with Command.
class SVGalleyKeyHandler : public SVKeyHandler {
public:
    SVGalleyKeyHandler(SVGalleyText* text, const SVKeyEvent& event) : mText(text), mEvent(event) {}
    bool HandleKey() override;

private:
    SVGalleyText* mText;
    SVKeyEvent mEvent;
};
