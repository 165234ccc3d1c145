#pragma once

#include "model/spelling/commands/SVSpellingCommand.h"

// Ignores this occurrence of the menu's finding: the range joins the document's ignored ranges and
// the visible text is checked again; posts "Doc Modified" from the text.
class SVIgnoreWordCommand : public SVSpellingCommand {
public:
    using SVSpellingCommand::SVSpellingCommand;
    bool Execute() override;
};
