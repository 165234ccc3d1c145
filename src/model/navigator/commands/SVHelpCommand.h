#pragma once

#include "core/services/commands/SVCommand.h"

// Opens the online manual (the web page of the help id) in the browser.
class SVHelpCommand : public SVCommandImp {
public:
    static constexpr int kHelpCommandID = -99;

    bool Execute() override;
};
