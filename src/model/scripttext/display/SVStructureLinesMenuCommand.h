#pragma once

#include "core/services/commands/SVCommand.h"

class SVSPText;

// The menu command that shows or hides the structure lines of a script text. Its title reads
// "Hide Structure Lines" while they are shown and "Show Structure Lines" while they are hidden;
// running it flips the switch, redraws the text and marks its document modified ("Doc
// Modified"). The text outlives the command.
class SVStructureLinesMenuCommand : public SVCommandImp {
public:
    static constexpr char kHideTitle[] = "Hide Structure Lines";
    static constexpr char kShowTitle[] = "Show Structure Lines";

    explicit SVStructureLinesMenuCommand(SVSPText& text) : mText(text) {}

    bool Execute() override;
    bool Update(SVCommandUIObject& uiObject) override;

private:
    SVSPText& mText;
};
