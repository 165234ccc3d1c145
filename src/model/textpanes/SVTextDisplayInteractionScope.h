#pragma once

#include "model/textpanes/SVTextDisplay.h"

// Marks a pane as interacting for its lifetime: code that changes the pane's text or selection
// for the writer from outside the pane holds one, so that drawing does not take the text's
// selection over meanwhile. Scopes nest; the outermost clears the mark.
class SVTextDisplayInteractionScope {
public:
    explicit SVTextDisplayInteractionScope(SVTextDisplay& pane) : mPane(pane), mWas(pane.IsInteracting())
    {
        mPane.SetInteracting(true);
    }
    ~SVTextDisplayInteractionScope() { mPane.SetInteracting(mWas); }
    SVTextDisplayInteractionScope(const SVTextDisplayInteractionScope&) = delete;
    SVTextDisplayInteractionScope& operator=(const SVTextDisplayInteractionScope&) = delete;

private:
    SVTextDisplay& mPane;
    bool mWas;
};
