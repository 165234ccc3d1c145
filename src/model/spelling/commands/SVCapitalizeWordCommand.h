#pragma once

#include "model/spelling/commands/SVSpellingCommand.h"

#include <string>

// Upper-cases the first character of the word of the menu's range (full case mapping, the rest as
// it is) as one undo step and puts the caret after the word, in the pane too. Refused in a text
// that may not be edited.
class SVCapitalizeWordCommand : public SVSpellingCommand {
public:
    using SVSpellingCommand::SVSpellingCommand;
    bool Execute() override;

    // The word with its first character upper-cased.
    static std::string Capitalize(const std::string& word);

protected:
    bool ChangesText() const override { return true; }
};
