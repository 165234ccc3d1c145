#pragma once

#include "core/services/commands/SVCommand.h"

class SVScript;

// Asks for the script's target length in pages and gives the script a changed value (the script
// posts "Target Script Length Changed"). The script outlives the command.
class SVTargetScriptLengthCommand : public SVCommandImp {
public:
    static constexpr char kPrompt[] = "Target script length (pages):";
    static constexpr char kTitle[] = "Target Script Length";
    static constexpr int kLongestTarget = 9999;

    explicit SVTargetScriptLengthCommand(SVScript* script) : mScript(script) {}

    // True; a cancelled dialog, an entry without a positive number or no script changes nothing.
    bool Execute() override;

private:
    SVScript* mScript;
};
