/*
 * Reports usage and opens the find window on the tab that belongs to the command's id, and
 * registers that command with the text panes. The factory rows call Make, which wraps a fresh
 * command object; the text pane a row is handed plays no part.
 */
#include "model/find/SVFindReplaceCommand.h"

#include "core/services/app/SVUsageEvents.h"
#include "model/find/SVFindDialogHolder.h"
#include "model/textpanes/SVTextPaneCommandFactory.h"

#include <memory>

bool SVFindReplaceCommand::Execute()
{
    if (mCommandID != kFindCommand && mCommandID != kGotoCommand)
        return false;
    const bool find = mCommandID == kFindCommand;
    TrackUsageEvent(find ? "Find" : "GoTo");
    // Without a dialog the usage event has still been recorded and the command still answers true.
    if (SVFindDialog* dialog = SVFindDialogHolder::GetFindDialog())
        dialog->Show(find ? SVFindDialog::kFindTab : SVFindDialog::kGotoTab);
    return true;
}

bool SVFindReplaceCommand::Update(SVCommandUIObject& uiObject)
{
    uiObject.SetEnabled(true);
    return true;
}

SVCommand SVFindReplaceCommand::Make(std::int32_t commandID)
{
    return SVCommand(std::make_shared<SVFindReplaceCommand>(commandID));
}

void SVFindReplaceCommand::AddToTextPanes()
{
    for (const std::int32_t id : {kFindCommand, kGotoCommand})
        SVTextPaneCommandFactory::AddSharedMaker(id, id, [](int commandID, SVTextPane&) { return Make(commandID); });
}
