/*
 * Turns the application's notifications into calls on one table. Notify first has the table look
 * up the front script again and stops when there is none, then picks one of three ways: a full
 * rebuild through Refresh, a narrower update through the table's UpdateForNotification, or a
 * selection alone. Rebuilds and updates end in ReselectCurrent, which goes through
 * SelectionChanged to select the row that fits the active script pane. Notify sets and clears
 * mSuspended, and Refresh does nothing while it is set. The constructor registers this object and
 * starts the delegate's observing; the destructor undoes both.
 */
#include "model/tables/SVDynamic.h"

#include "core/services/display/SVDisplayMgr.h"
#include "core/services/display/SVDisplayPane.h"
#include "core/services/display/SVScriptPaneInterface.h"
#include "core/services/notify/SVNotification.h"
#include "core/services/notify/SVNotificationCenter.h"
#include "model/script/SVScript.h"
#include "model/tables/SVDynamicTable.h"
#include "model/tables/SVDynamicTableDelegate.h"
#include "model/tables/SVTableFilterText.h"

#include <string>

namespace {

// Notify also has branches for names that are not listed here, such as "Pane Activated" beside
// "Select ScriptNote", so a name missing from this list is not proof that its branch is dead.
constexpr const char* kObservedNames[] = {
    "Active Document Changed", "switch panel type",  "Pane Activated", "document is being opened",
    "document has finished opening", "Navigator Update Filter", "Text Updated Range", "Element Changed",
    "Cast List Changed", "Tag Item Was Edited", "Start Send Outline To Script", "End Send Outline To Script",
    "Show/Hide Outline in Script",
};

// The active pane of the display manager when it is a script pane; null otherwise.
SVScriptPaneInterface* ActiveScriptPane()
{
    // The holder may be empty. A null pane needs no test of its own, since dynamic_cast gives null
    // for null.
    const SVDisplayMgr::Holder& display = SVDisplayMgr::GetInstance();
    SVDisplayPane* pane = display ? display->GetActivePane() : nullptr;
    return dynamic_cast<SVScriptPaneInterface*>(pane);
}

bool IsOneOf(const std::string& name, std::initializer_list<const char*> names)
{
    for (const char* candidate : names)
        if (name == candidate)
            return true;
    return false;
}

} // namespace

SVDynamic::SVDynamic(const SVUUID& id, std::shared_ptr<SVDynamicTable> table) : mTable(std::move(table)), mId(id)
{
    SVNotificationCenter& centre = SVNotificationCenter::GetInstance();
    for (const char* name : kObservedNames)
        centre.AddObserver(this, name);
    centre.AddObserver(this, SVDynamicTable::kTableSortChanged, mTable.get());
    if (mTable && mTable->GetDelegate())
        mTable->GetDelegate()->StartObserving(this);
}

SVDynamic::~SVDynamic()
{
    if (mTable && mTable->GetDelegate())
        mTable->GetDelegate()->StopObserving();
    SVNotificationCenter::GetInstance().RemoveObserver(this, std::string());
}

void SVDynamic::Notify(const SVNotification& notification)
{
    if (!mTable)
        return;
    // The front script may have changed since the last notification, and the branches below hand
    // the table's script on, so it is looked up before anything else.
    mTable->SyncScript();
    if (!mTable->GetScript())
        return;
    const std::string name = notification.GetName();
    // A table made during this very post (the navigator's new tab of the front script) was built
    // for the front script just now.
    if (IsOneOf(name, {"Active Document Changed", "switch panel type"}) && mTable->IsMadeInCurrentPost())
        return;
    if (name == "Navigator Update Filter") {
        // The field's text is raw: it is escaped here, once, like every filter the tables get.
        const std::string text = notification.GetInfo();
        // An empty field becomes an empty list, not a list holding one empty word.
        mTable->SetFilter(text.empty() ? std::vector<std::string>() : std::vector<std::string>{
                                                                          sv::tables::EscapeFilterText(text)});
        Refresh();
    } else if (IsOneOf(name, {"Buffered Selection Change Message", "Buffered Selected Scene Changed Message"})) {
        const SVDisplayMgr::Holder& display = SVDisplayMgr::GetInstance();
        SVDisplayPane* active = display ? display->GetActivePane() : nullptr;
        auto* pane = dynamic_cast<SVScriptPaneInterface*>(notification.GetSender());
        // A selection change counts only when it comes from the active pane; one in a pane behind
        // it must not move the table's row.
        if (pane && active && dynamic_cast<SVScriptPaneInterface*>(active) == pane)
            SelectionChanged(pane, notification);
    } else if (name == "Pane Activated") {
        if (auto* pane = dynamic_cast<SVScriptPaneInterface*>(notification.GetSender()))
            SelectionChanged(pane, notification);
    } else if (IsOneOf(name, {"Select ScriptNote", "Navigator Selected Scene", "Did Show ScriptNote Dialog"})) {
        // The table's own messages are passed over, so a selection it has just announced does not
        // come back to it.
        if (notification.GetSender() != mTable.get())
            mTable->SelectForNotification(notification, nullptr);
    } else if (name == SVDynamicTable::kTableSortChanged) {
        // Sorting moves the rows, so the row for the current selection has to be found again.
        Reselect();
    } else if (IsOneOf(name, {"scene properties changed", "Scene Color Changed", "Script Note Data Updated",
                              "Text Updated Range", "Tag Item Was Edited"})) {
        mTable->UpdateForNotification(name, notification.GetInfo());
        // The empty notification leaves the table's delegate with just the pane to go by when it
        // looks for the row.
        ReselectCurrent(SVNotification());
    } else if (IsOneOf(name, {"document is being opened", "Start Send Outline To Script"})) {
        mSuspended = true;
    } else if (name == "document has finished opening") {
        mSuspended = false;
    } else if (name == "Will Insert Script Note") {
        if (mTable->GetDelegate())
            mTable->GetDelegate()->WillInsertScriptNote(*mTable, mTable->GetScript(), 0x409);
    } else {
        // The hold is lifted before the Refresh below, which would otherwise return without doing
        // anything.
        if (name == "End Send Outline To Script")
            mSuspended = false;
        // The cache goes before the rebuild, so that the delegate does not build the rows from
        // what it kept for the earlier state.
        if (mTable->GetDelegate())
            mTable->GetDelegate()->InvalidateCache();
        Refresh();
    }
}

void SVDynamic::Refresh()
{
    if (mSuspended || !mTable)
        return;
    mTable->Update();
    ReselectCurrent(SVNotification());
}

void SVDynamic::Reselect() { ReselectCurrent(SVNotification()); }

void SVDynamic::RebuildAll()
{
    if (!mTable)
        return;
    // Caches and scene list are renewed even while suspended; just the final Refresh is held back
    // then.
    mTable->ClearCaches();
    mTable->ForceRebuildSceneList();
    Refresh();
}

void SVDynamic::SelectionChanged(SVScriptPaneInterface* pane, const SVNotification& notification)
{
    if (!pane || !mTable)
        return;
    SVScriptInterface* shown = pane->GetScript();
    // A pane showing another script says nothing about this table's rows, and a hidden table is
    // left alone.
    if (!shown || shown != static_cast<SVScriptInterface*>(mTable->GetScript()) || !mTable->IsVisible())
        return;
    // A move still waiting from a cell edit, such as going to the next row, comes first. When the
    // table carries it out, the pane's selection is not followed this time.
    if (!mTable->PerformPostUpdateNavigation())
        mTable->SelectForNotification(notification, pane);
}

void SVDynamic::ReselectCurrent(const SVNotification& notification)
{
    if (SVScriptPaneInterface* pane = ActiveScriptPane())
        SelectionChanged(pane, notification);
}
