#pragma once

#include "model/spelling/commands/SVSpellingCommand.h"

// Learns the word of the menu's range into the writer's dictionary, which checks the whole text
// again, then posts "Addition to User Dictionary" with no sender.
class SVLearnCommand : public SVSpellingCommand {
public:
    using SVSpellingCommand::SVSpellingCommand;
    bool Execute() override;
};
