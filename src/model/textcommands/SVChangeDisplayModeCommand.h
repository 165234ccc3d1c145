#pragma once

#include "core/services/commands/SVCommand.h"

class SVDisplayPane;

// Switches the script pane to a view mode (0 page view, 1 speed view, 2 normal view), keeping the
// selection at its distance from the top of the visible area while the text is laid out anew.
// Made by the script pane's factories for 7102, 50308 and 50309, for one validation or one
// execution.
class SVChangeDisplayModeCommand : public SVCommandImp {
public:
    static constexpr char kChangeDisplayMode[] = "change display mode";

    SVChangeDisplayModeCommand(SVDisplayPane* pane, int viewMode);

    // Enabled; on while the pane shows the mode.
    bool Update(SVCommandUIObject& uiObject) override;
    // Nothing when the pane shows the mode already. Otherwise, with the caret hidden and the
    // text's changes in one batch: switches the mode, posts "change display mode" with the pane
    // as sender and scrolls the selection back to its distance from the top. While the
    // accessibility service runs, a stored "Other Script Views" entry is set first, so the text
    // may leave speed view.
    bool Execute() override;

    // The vertical scroll that brings the selection back: the distance it moved up in the view
    // over the text's scale (thousandths), rounded half away from zero.
    static int ScrollCorrection(int offsetBefore, int offsetAfter, int scale);

protected:
    SVDisplayPane* GetPane() const { return mPane; }
    int GetViewMode() const { return mViewMode; }
    // On while the pane shows the mode (off without a pane).
    void ShowState(SVCommandUIObject& uiObject) const;

private:
    SVDisplayPane* mPane;
    int mViewMode;
};

// The view-mode command of a read-only script: the item shows the mode in use but is disabled,
// and executing it does nothing.
class SVDisabledChangeDisplayModeCommand : public SVChangeDisplayModeCommand {
public:
    using SVChangeDisplayModeCommand::SVChangeDisplayModeCommand;

    bool Update(SVCommandUIObject& uiObject) override;
    bool Execute() override { return true; }
};
