#pragma once

class SVTextDisplay;

// A widget that can say which text pane it belongs to (a dialog's text field), so that the
// display manager's focused text pane can be a pane outside the document windows.
class SCTextDisplayProvider {
public:
    SCTextDisplayProvider() = default;
    SCTextDisplayProvider(const SCTextDisplayProvider&) = default;
    SCTextDisplayProvider& operator=(const SCTextDisplayProvider&) = default;
    virtual ~SCTextDisplayProvider() = default;

    // Null when it shows no pane at the moment.
    virtual SVTextDisplay* GetProvidedTextDisplay() const = 0;
};
