#pragma once

#include "model/textcommands/SVGalleyCmdHandler.h"

class SVTextDisplay;

// The format command handler the text views build over a pane and its text for each format
// action and each validation. Both are borrowed.
class SVTextPaneCommandHandler : public SVGalleyCmdHandlerWithImages {
public:
    SVTextPaneCommandHandler(SVTextDisplay* pane, SVGalleyText* text) : SVGalleyCmdHandlerWithImages(text), mPane(pane) {}

    SVTextDisplay* GetPane() const { return mPane; }

private:
    SVTextDisplay* mPane;
};
