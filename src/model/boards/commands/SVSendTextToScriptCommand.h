#pragma once

#include "core/services/commands/SVCommand.h"

#include <string>

// Puts text into the front script at its selection (one undo step of the script, its edits
// reaching a session together): mode 0 the command's text (up to a first NUL), any other mode
// the plain text on the clipboard. The command's text travels through a clipboard of its own, so
// the writer's clipboard is left as it was. False without a front script text.
class SVSendTextToScriptCommand : public SVCommandImp {
public:
    SVSendTextToScriptCommand(std::string text, int mode) : mText(std::move(text)), mMode(mode) {}

    bool Execute() override;
    bool Update(SVCommandUIObject&) override { return true; }

private:
    std::string mText;
    int mMode;
};

// Puts text onto the front script's Plotwall as a new beat (the Plotwall's paste), with mode as
// above. False without a front script or a Plotwall.
class SVSendTextToPlotwallCommand : public SVCommandImp {
public:
    SVSendTextToPlotwallCommand(std::string text, int mode) : mText(std::move(text)), mMode(mode) {}

    bool Execute() override;
    bool Update(SVCommandUIObject&) override { return true; }

private:
    std::string mText;
    int mMode;
};
