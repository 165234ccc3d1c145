/*
 * Ignores the word of the menu's range from now on: the spell-check engine is told under the
 * document's tag, then the pane by word and by range. The notification goes out last, once both
 * have been told.
 */
#include "model/spelling/commands/SVIgnoreAllCommand.h"

#include "core/services/app/SVUsageEvents.h"
#include "core/services/notify/SVNotificationCenter.h"
#include "core/strings/SVSpellCheckEngine.h"
#include "core/text/interface/SVTextInterface.h"
#include "model/spelling/SVSpellCheckedTextPane.h"

#include <string>

bool SVIgnoreAllCommand::Execute() {
    if (!MayRun())
        return false;
    TrackUsageEvent("Spelling", "Ignore All");
    const SVGenericRange<int> range = GetMenuWordRange();
    const std::string word = TextOf(range);
    SVSpellCheckEngine().IgnoreWord(word, GetDocumentTag());
    GetSpellPane()->IgnoreAll(word);
    GetSpellPane()->IgnoreAllAt(range);
    SVNotificationCenter::GetInstance().PostNotification(kDocModified, GetText());
    return true;
}
