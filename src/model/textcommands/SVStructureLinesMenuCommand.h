#pragma once

#include "model/textcommands/SVGalleyCommand.h"

// The menu command that shows or hides the structure lines of a script text. Its title reads
// "Hide Structure Lines" while they are shown and "Show Structure Lines" while they are hidden;
// running it flips the switch, redraws the text and marks the front document modified (nothing is
// marked without one). On any other text the item is disabled and running it does nothing.
class SVStructureLinesMenuCommand : public SVGalleyCommand {
public:
    static constexpr char kHideTitle[] = "Hide Structure Lines";
    static constexpr char kShowTitle[] = "Show Structure Lines";

    explicit SVStructureLinesMenuCommand(SVTextInterface* text) : SVGalleyCommand(text) {}

    bool Execute() override;
    bool Update(SVCommandUIObject& uiObject) override;
};
