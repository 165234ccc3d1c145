/*
 * Learns the menu's word through the pane and then posts the notification, even in a read-only
 * text, since the command leaves ChangesText at false.
 */
#include "model/spelling/commands/SVLearnCommand.h"

#include "core/services/app/SVUsageEvents.h"
#include "core/services/notify/SVNotificationCenter.h"
#include "model/spelling/SVSpellCheckedTextPane.h"

namespace {
constexpr char kAdditionToUserDictionary[] = "Addition to User Dictionary";
} // namespace

bool SVLearnCommand::Execute() {
    if (!MayRun())
        return false;
    TrackUsageEvent("Spelling", "Learn");
    GetSpellPane()->LearnAt(GetMenuWordRange());
    SVNotificationCenter::GetInstance().PostNotification(kAdditionToUserDictionary);
    return true;
}
