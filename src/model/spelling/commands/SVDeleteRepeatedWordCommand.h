#pragma once

#include "model/spelling/commands/SVSpellingCommand.h"

// Deletes the repeated word of the menu's range, widened by the smart extension (the space
// before it goes too), as one undo step. Refused in a text that may not be edited.
class SVDeleteRepeatedWordCommand : public SVSpellingCommand {
public:
    using SVSpellingCommand::SVSpellingCommand;
    bool Execute() override;

protected:
    bool ChangesText() const override { return true; }
};
