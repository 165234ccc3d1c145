#pragma once

#include "core/services/commands/SVCommand.h"

#include <memory>

class SVFinder;
class SVTextDisplay;
class SVTextPane;

// Runs a finder from a script pane: the next (kind 0) or previous (kind 1) target from the
// pane's selection. It owns its finder.
class SVFindCommand : public SVCommandImp {
public:
    // The next and the previous revised passage of a script pane.
    static constexpr int kNextRevisionCommand = 2205;
    static constexpr int kPreviousRevisionCommand = 2206;

    // The pane counts when it is a text display.
    SVFindCommand(SVTextPane* pane, int kind, std::unique_ptr<SVFinder> finder);
    ~SVFindCommand() override;
    SVFindCommand(const SVFindCommand&) = delete;
    SVFindCommand& operator=(const SVFindCommand&) = delete;

    bool Execute() override;
    // Enables the item.
    bool Update(SVCommandUIObject& uiObject) override;

    // The command of 2205 or 2206 for the pane, each with a new revision finder.
    static SVCommand MakeRevisionCommand(int commandID, SVTextPane& pane);

private:
    SVTextDisplay* mPane;
    int mKind;
    std::unique_ptr<SVFinder> mFinder;
};
