/*
 * Narrows a text interface to a Galley text once, at construction, so derived commands need only
 * test for null.
 */
#include "model/textcommands/SVGalleyCommand.h"

#include "core/text/interface/SVTextInterface.h"
#include "model/galleytext/text/SVGalleyText.h"

SVGalleyCommand::SVGalleyCommand(SVTextInterface* text) : mText(dynamic_cast<SVGalleyText*>(text)) {}

bool SVGalleyCommand::ValidateText(SVCommandUIObject& uiObject) const
{
    if (mText)
        return true;
    uiObject.SetEnabled(false);
    return false;
}
