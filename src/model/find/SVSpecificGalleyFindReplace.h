#pragma once

#include "model/find/SVGalleyFindReplace.h"

// The search walker bound to one given text display instead of the front window's (the URL
// handler's "gototext" searches the script display it was made for). The display is not owned.
class SVSpecificGalleyFindReplace : public SVGalleyFindReplace {
public:
    explicit SVSpecificGalleyFindReplace(SVTextDisplay* display) : mDisplay(display) {}

    SVTextDisplay* GetPane() const override { return mDisplay; }
    void SetPane(SVTextDisplay* display) { mDisplay = display; }
    // The display's own text is the only one searched: its document is not known here.
    SVDocument* GetSearchedDocument() const override { return nullptr; }

private:
    SVTextDisplay* mDisplay;
};
