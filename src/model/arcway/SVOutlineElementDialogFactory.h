#pragma once

#include "core/kernel/SVAbstractSingleton.h"

class SVElement;
class SVScript;
class SVStyleSheetID;

// Opens the elements dialog for the Arcway's lane strip: Format... on a lane and New Outline
// Element... in the lane submenus. The dialogs layer installs its subclass with
// GetInstance(factory); until then none exists, and the strip's Format... and New Outline
// Element... entries are disabled. Both calls run the dialog modally on the main thread.
class SVOutlineElementDialogFactory : public SVAbstractSingleton<SVOutlineElementDialogFactory> {
public:
    // The dialog opened on the element with the id (none selected for a paragraph style id of 0
    // or less); the element the dialog reports, also when the writer closes it, the empty element
    // when it reports none.
    virtual SVElement EditElement(SVScript& script, const SVStyleSheetID& id) = 0;
    // The dialog opened adding the template; the element the writer confirms, the empty element
    // when the dialog is cancelled.
    virtual SVElement AddElement(SVScript& script, SVElement&& templateElement) = 0;

    // Whether a factory is installed (the dialog can be opened).
    static bool IsAvailable() { return GetInstance() != nullptr; }
};
