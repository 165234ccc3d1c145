#pragma once

#include "core/services/commands/SVCommand.h"

class SVGalleyText;
class SVTextInterface;

// The base of the small commands that change one Galley text: the text, taken from the text
// interface it is given, is null when that object is not a Galley text. A command with a null text
// does nothing and validates its item disabled. The text outlives the command.
class SVGalleyCommand : public SVCommandImp {
public:
    explicit SVGalleyCommand(SVTextInterface* text);

    // Does nothing; answers false.
    bool Execute() override { return false; }

    SVGalleyText* GetText() const { return mText; }

protected:
    // Leaves the item disabled when there is no text; answers whether there is one.
    bool ValidateText(SVCommandUIObject& uiObject) const;

private:
    SVGalleyText* mText;
};
