/*
 * Has the pane ignore the menu's occurrence and then posts the change; the word range is read at
 * run time, after MayRun has vouched for the pane.
 */
#include "model/spelling/commands/SVIgnoreWordCommand.h"

#include "core/services/app/SVUsageEvents.h"
#include "core/services/notify/SVNotificationCenter.h"
#include "core/text/interface/SVTextInterface.h"
#include "model/spelling/SVSpellCheckedTextPane.h"

bool SVIgnoreWordCommand::Execute() {
    if (!MayRun())
        return false;
    TrackUsageEvent("Spelling", "Ignore");
    GetSpellPane()->IgnoreOccurrence(GetMenuWordRange());
    SVNotificationCenter::GetInstance().PostNotification(kDocModified, GetText());
    return true;
}
