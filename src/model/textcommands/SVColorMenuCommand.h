#pragma once

#include "core/text/colors/SVColor.h"
#include "model/textcommands/SVGalleyCommand.h"

// Gives the selection of a Galley text one text colour, as one undo step.
class SVColorMenuCommand : public SVGalleyCommand {
public:
    SVColorMenuCommand(SVTextInterface* text, const SVColor& color) : SVGalleyCommand(text), mColor(color) {}

    // True when it changed the colour; false, changing nothing, without a text.
    bool Execute() override;

private:
    SVColor mColor;
};

// Gives the selection of a Galley text one highlight (background) colour, as one undo step.
class SVHiliteColorMenuCommand : public SVGalleyCommand {
public:
    SVHiliteColorMenuCommand(SVTextInterface* text, const SVColor& color) : SVGalleyCommand(text), mColor(color) {}

    // True when it changed the colour; false, changing nothing, without a text.
    bool Execute() override;

private:
    SVColor mColor;
};
