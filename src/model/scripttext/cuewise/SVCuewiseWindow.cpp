/*
 * Holds the window's shared state and turns a typed letter into an accepted row. ShowMode takes
 * the background text processors off and mProcessorsOff remembers this until DidHide or the
 * destructor gives them back, so a subclass must bring its own ways of closing to DidHide. Row
 * lookups read GetItems at the moment of the call and hand an index to SelectRow. RowText,
 * SameItems and StepRow are static and touch no window state.
 */
#include "model/scripttext/cuewise/SVCuewiseWindow.h"

#include "core/services/display/SVDisplayMgr.h"
#include "core/services/display/SVScriptInterface.h"
#include "core/services/events/SVEvent.h"
#include "core/services/notify/SVNotification.h"
#include "core/services/notify/SVNotificationCenter.h"
#include "core/services/notify/messages/SVApplicationMessages.h"
#include "core/strings/SVAppendUTF8.h"
#include "core/strings/SVCase.h"
#include "model/cuewise/base/SVCuewiseCase.h"
#include "model/elements/SVTextProcessor.h"
#include "model/elements/SVTextProcessorRegistry.h"
#include "model/scripttext/cuewise/SVCuewiseMgr.h"
#include "model/scripttext/SVSPText.h"

#include <algorithm>

SVCuewiseWindow::~SVCuewiseWindow()
{
    // Hide is pure virtual and the derived panel is already destroyed here, so only the registry
    // can be put right.
    if (mProcessorsOff)
        SVTextProcessor::GetRegistry().SetEnabled(true);
}

SVSPText* SVCuewiseWindow::GetFrontText() const
{
    // Null comes back in three cases: no display manager, no current script, or a subject that is
    // not an SVSPText.
    const SVDisplayMgr::Holder& display = SVDisplayMgr::GetInstance();
    SVScriptInterface* script = display ? display->GetCurrentScript() : nullptr;
    return script ? dynamic_cast<SVSPText*>(script->GetScriptTextSubject()) : nullptr;
}

void SVCuewiseWindow::ShowMode(const std::string& title, bool fitToEntries)
{
    // Set before Show, so that the layout done there can already read the flag.
    mFitToEntries = fitToEntries;
    SVTextProcessor::GetRegistry().SetEnabled(false);
    mProcessorsOff = true;
    Show(title);
    SVNotificationCenter::GetInstance().PostNotification("Cuewise Window Shown", GetFrontText());
}

void SVCuewiseWindow::HideIfVisible()
{
    if (!IsVisible())
        return;
    Hide();
    // A subclass whose Hide reports to DidHide itself does no harm: the second run finds
    // mProcessorsOff cleared.
    DidHide();
}

void SVCuewiseWindow::DidHide()
{
    mIconKind = kNoIcon;
    if (mProcessorsOff) {
        mProcessorsOff = false;
        SVTextProcessor::GetRegistry().SetEnabled(true);
    }
}

void SVCuewiseWindow::SetIconKind(std::int32_t kind)
{
    // Only the upper end is limited: 12 becomes 10, 4 stays 4.
    mIconKind = std::min(kind, kNoIcon);
}

void SVCuewiseWindow::SelectByName(const std::string& name)
{
    const std::vector<SVCuewiseListItem>& items = GetItems();
    const auto found =
        std::find_if(items.begin(), items.end(), [&](const SVCuewiseListItem& item) { return item.GetName() == name; });
    // An empty list also leads to SelectRow(0), so implementations must cope with a row that does
    // not exist.
    SelectRow(found == items.end() ? 0 : static_cast<int>(found - items.begin()));
}

bool SVCuewiseWindow::HandleShortcutKey(const SVKeyEvent& event)
{
    if (!IsVisible() || !event.GetKey().IsCharacter())
        return false;
    const std::string typed = event.GetCharacters().empty() ? event.GetKey().GetText() : event.GetCharacters();
    // Counting code points rather than bytes lets a letter of several UTF-8 bytes through, while
    // longer input is refused.
    const std::u32string codePoints = sv::cuewise::CodePointsOf(typed);
    if (codePoints.size() != 1)
        return false;
    const char32_t key = sv::cuewise::MatchKey(codePoints.front());
    const std::vector<SVCuewiseListItem>& items = GetItems();
    const auto found = std::find_if(items.begin(), items.end(), [&](const SVCuewiseListItem& item) {
        // Zero means no shortcut. Both sides go through MatchKey, and the first match wins when
        // two entries share a letter.
        return item.GetShortcut() != 0 && sv::cuewise::MatchKey(item.GetShortcut()) == key;
    });
    if (found == items.end())
        return false;
    SelectRow(static_cast<int>(found - items.begin()));
    // A usage event of identifiers only; it stays on this machine.
    SVSPText* front = GetFrontText();
    const SVAnalyticsMessage message("ChoseLetter", "ElementChooserPopup",
                                     front ? front->GetUUID().ToString() : std::string(), std::string(),
                                     std::string());
    // The notification carries the address of a local message, which is valid only until this
    // function returns.
    SVNotificationCenter::GetInstance().Dispatch(SVNotification(&message, front));
    if (const SVCuewiseMgr::Holder& cuewise = SVCuewiseMgr::GetInstance())
        cuewise->AcceptChoice(true);
    // The key counts as consumed even when there is no manager to accept the choice.
    return true;
}

std::string SVCuewiseWindow::RowText(const SVCuewiseListItem& item)
{
    if (item.GetShortcut() == 0)
        return item.GetName();
    std::string row = "[";
    sv::AppendUTF8(row, item.GetShortcut());
    row += "] ";
    row += item.GetName();
    return row;
}

bool SVCuewiseWindow::SameItems(const std::vector<SVCuewiseListItem>& a, const std::vector<SVCuewiseListItem>& b)
{
    // The size test must come first, because this form of std::equal reads b as far as a reaches.
    // Letters compare exactly: 'a' and 'A' differ, although the names "Anna" and "ANNA" match.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](const auto& x, const auto& y) {
               if (x.GetShortcut() != y.GetShortcut())
                   return false;
               const std::string xName = x.GetName();
               const std::string yName = y.GetName();
               return xName == yName || sv::EqualsIgnoreCase(xName, yName);
           });
}

int SVCuewiseWindow::StepRow(int row, int count, bool down)
{
    if (count <= 0)
        return -1;
    // With three rows, Down leads from 2 to 0, and from -1 to 0.
    if (down)
        return row < 0 || row + 1 >= count ? 0 : row + 1;
    // With three rows, Up leads from 0 or -1 to 2; a stale row such as 5 also lands on 2.
    return row <= 0 || row > count ? count - 1 : row - 1;
}
