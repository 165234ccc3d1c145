#pragma once

#include "model/spelling/commands/SVSpellingCommand.h"

// Ignores the word of the menu's range everywhere in the document (the engine under the document's
// tag, the document's ignored words); posts "Doc Modified" from the text.
class SVIgnoreAllCommand : public SVSpellingCommand {
public:
    using SVSpellingCommand::SVSpellingCommand;
    bool Execute() override;
};
