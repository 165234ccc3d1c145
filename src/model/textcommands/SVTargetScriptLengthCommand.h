#pragma once

#include "core/services/commands/SVCommand.h"

class SVScript;

// Asks for the script's target length in pages (1 to 10,000, the most pages a beat's page goal
// or goal length may hold) and gives the command's script a changed value, which the script
// announces ("Target Script Length Changed"). When the script has an Arcway, the change passes
// the Arcway's "SetTargetScriptLength" token first (refused: nothing changes). The script
// outlives the command.
class SVTargetScriptLengthCommand : public SVCommandImp {
public:
    static constexpr char kTitle[] = "Target Script Length";
    static constexpr char kPrompt[] = "Enter Target Script Length";
    static constexpr int kLongestTarget = 10000;

    explicit SVTargetScriptLengthCommand(SVScript* script) : mScript(script) {}

    // True; a cancelled dialog, an empty entry, the unchanged value or no script changes nothing
    // (no token, no message).
    bool Execute() override;

private:
    SVScript* mScript;
};

namespace sv::textcommands {

// Gives the script the length through its Arcway's token when it has an Arcway, else at once;
// true.
bool ApplyTargetScriptLength(SVScript& script, int length);

} // namespace sv::textcommands
