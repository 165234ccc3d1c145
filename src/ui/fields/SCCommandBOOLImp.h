#pragma once

#include "core/services/commands/SVCommand.h"

#include <string>
#include <string_view>

// The UI object a summary view validates one of its menu items with: it knows only its command
// id and writes the validation's enabled answer into the caller's flag; titles, states, checks and
// tips are ignored.
class SCCommandBOOLImp : public SVCommandUIObjectImp {
public:
    SCCommandBOOLImp(bool* result, int commandID) : mResult(result), mCommandID(commandID) {}

    // The command of an editing action: "cut:" Cut (12), "copy:" Copy (13), "paste:" Paste (14),
    // "selectAll:" Select All (16), "delete:" Delete (15); 0 for any other action.
    static int CommandForAction(std::string_view action);

    void SetTitle(const std::string&) override {}
    std::string GetTitle() const override { return std::string(); }
    void SetEnabled(bool enabled) override
    {
        if (mResult)
            *mResult = enabled;
    }
    void SetState(int) override {}
    void SetChecked(bool) override {}
    void SetToolTip(const std::string&) override {}
    int GetCommandID() const override { return mCommandID; }

private:
    bool* mResult;
    int mCommandID;
};
