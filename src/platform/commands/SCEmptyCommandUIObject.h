#pragma once

#include "core/services/commands/SVCommand.h"

// Any other sender under validation: command id 0, no title, nothing shown; only the enabled
// answer counts.
class SCEmptyCommandUIObject : public SVCommandUIObjectImp {
public:
    void SetTitle(const std::string&) override {}
    std::string GetTitle() const override { return std::string(); }
    void SetEnabled(bool) override {}
    void SetState(int) override {}
    int GetCommandID() const override { return 0; }
};
