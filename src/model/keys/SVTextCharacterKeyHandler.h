#pragma once

#include "core/services/events/SVEvent.h"
#include "model/keys/SVKeyHandler.h"

class SVTextPane;

// Hands a key that is not a navigation key to the pane's own key handling (the script pane's
// goes to the script text's key hook, which types characters and runs the Enter, Delete and Tab
// rules) and answers whether that marked the key handled.
class SVTextCharacterKeyHandler : public SVKeyHandler {
public:
    SVTextCharacterKeyHandler(const SVKeyEvent& event, SVTextPane* pane) : mEvent(event), mPane(pane) {}

    bool HandleKey() override;

private:
    SVKeyEvent mEvent;
    SVTextPane* mPane;
};
