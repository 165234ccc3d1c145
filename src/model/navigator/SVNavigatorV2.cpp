/*
 * Mirrors the front script's table-settings records as a list of tabs and passes the result to the
 * delegate. Notifications about panes and documents lead to SyncPanelsToActiveScript, which reads
 * the records and either replaces the list and informs the delegate or updates it silently.
 * Changes travel the other way first: UpdatePanels writes the records, then syncs, so the records
 * stay the source and mPanels is a copy. Filters are applied as a separate last step from the
 * selected tab's filter and the navigator-wide one.
 */
#include "model/navigator/SVNavigatorV2.h"

#include "core/kernel/SVScopeGuard.h"
#include "core/services/display/SVContextMenuItem.h"
#include "core/services/display/SVDisplayMgr.h"
#include "core/services/documents/SVDocument.h"
#include "core/services/notify/SVNotification.h"
#include "core/services/notify/SVNotificationCenter.h"
#include "core/services/notify/SVNotificationScope.h"
#include "core/services/notify/messages/SVTextMessages.h"
#include "model/navigator/SVNavigatorDelegate.h"
#include "model/navigator/SVNavigatorFront.h"
#include "model/navigator/SVNavigatorPalette.h"
#include "model/script/SVScript.h"
#include "model/script/SVTableSettings.h"
#include "model/tables/SVDynamic.h"
#include "model/tables/SVDynamicTable.h"
#include "model/tables/SVDynamicTableDelegate.h"
#include "model/tables/SVTableFilterText.h"

#include <map>
#include <mutex>
#include <set>
#include <utility>

namespace sv::navigator::v2 {

namespace {

constexpr char kActiveDocumentChanged[] = "Active Document Changed";
constexpr char kPaneActivated[] = "Pane Activated";
constexpr char kPaneDeactivated[] = "Pane Deactivated";
constexpr char kDocumentClosed[] = "document closed";
constexpr char kCastListChanged[] = "Cast List Changed";
constexpr char kCastReportDataGathered[] = "Cast Report Data Gathered";

struct PanelTypeEntry {
    const char* title;
    int kind;
};

const std::map<std::string, PanelTypeEntry>& PanelTypes()
{
    static const std::map<std::string, PanelTypeEntry> types = {
        {SVNavigator::kScenesType, {"Script", 1}},
        {SVNavigator::kScriptNotesType, {"ScriptNotes", 2}},
        {SVNavigator::kCharactersType, {"Characters", 3}},
        {SVNavigator::kTagsType, {"Tags", 4}},
    };
    return types;
}

// A record without a label takes its type's default title, so a "NavDynScenes" record with an
// empty label becomes a tab named "Script".
SVNavigatorPanel PanelFromRecord(const SVTableSettings& record)
{
    SVNavigatorPanel panel;
    panel.id = record.mID;
    panel.type = record.mTableKey;
    panel.title = record.mLabel.empty() ? SVNavigator::TitleForPanelType(record.mTableKey) : record.mLabel;
    panel.selected = record.mSelected;
    panel.auxView = record.mAuxView;
    panel.columns = record.mColumns;
    panel.filter = record.mFilter;
    return panel;
}

} // namespace

SVNavigator::SVNavigator()
{
    SVNotificationCenter& centre = SVNotificationCenter::GetInstance();
    for (const char* name : {kActiveDocumentChanged, kPaneActivated, kPaneDeactivated, kCastListChanged,
                             kDocumentClosed})
        centre.AddObserver(this, name);
}

SVNavigator::~SVNavigator()
{
    SVNotificationCenter::GetInstance().RemoveObserver(this, std::string());
}

SVScript* SVNavigator::GetActiveScript()
{
    return FrontScript();
}

// Forgetting the document as well as the panels matters: the next script that comes to the front
// then differs from mDocument, counts as changed and has its tabs built anew, even when it is the
// same one as before.
void SVNavigator::ShowNoScript()
{
    mDocumentId = SVUUID::Nil();
    mDocument = nullptr;
    ReplacePanels({});
    if (mDelegate)
        mDelegate->HideForNoScript();
}

void SVNavigator::SyncPanelsToActiveScript(bool force)
{
    // The exchange returns the earlier value, so a call that arrives from a delegate callback
    // during a sync leaves here. It leaves before the guard below exists and therefore cannot
    // clear the flag of the sync still running.
    if (mSyncing.exchange(true))
        return;
    const SVScopeGuard clearSyncing([this] { mSyncing = false; });
    bool showsScript = false;
    // Empties the panels on each exit taken before showsScript is set. Guards run in reverse order
    // of their making, so ShowNoScript runs while mSyncing is still set and its delegate calls
    // cannot start another sync.
    const SVScopeGuard noScript([this, &showsScript] {
        if (!showsScript)
            ShowNoScript();
    });

    SVDisplayMgr* displays = Displays();
    SVScript* script = GetActiveScript();
    const bool scriptInFront = script != nullptr;
    // The palette is made when it is not there yet; its stored visibility decides the restore.
    SVNavigatorPalette::GetInstance();
    const bool storedVisible = SVNavigatorPalette::ReadStoredVisibility();
    // A script in front with the stored visibility off also takes the hide branch, yet the sync
    // goes on and the panels stay current. Without a script the delegate hears HideForNoScript
    // here and again from ShowNoScript, so it must bear being told twice.
    if (mDelegate) {
        if (scriptInFront && storedVisible)
            mDelegate->RestoreAfterNoScript();
        else
            mDelegate->HideForNoScript();
    }
    if (!scriptInFront)
        return;
    showsScript = true;

    // Without force, only a different identity or a different document object counts as a change.
    // Moving between panes of one document therefore refreshes the list without rebuilding the
    // tabs.
    bool changed = force;
    if (const SVDocument* document = displays->GetFrontDocument()) {
        const SVUUID& id = document->GetReferences().front().uuid;
        if (id != mDocumentId || document != mDocument)
            changed = true;
        mDocumentId = id;
        mDocument = document;
    }

    PanelList panels;
    std::set<std::string> defaultTypes = {kScenesType};
    script->VisitTableSettings([&](const SVTableSettings& record) {
        panels.push_back(PanelFromRecord(record));
        defaultTypes.erase(record.mTableKey);
    });
    // A script with no records gets one selected scenes tab titled "Script" under a fresh id.
    // AddPanel puts it in the local list and also stores its record, so the next sync reads that
    // tab back instead of making another.
    if (panels.empty()) {
        bool first = true;
        for (const std::string& type : defaultTypes) {
            SVNavigatorPanel panel;
            panel.id = SVUUID::Generate();
            panel.type = type;
            panel.title = TitleForPanelType(type);
            panel.selected = first;
            first = false;
            AddPanel(std::move(panel), &panels);
        }
    }

    const SVNotificationScope scope(true, {kCastReportDataGathered});
    // Only a changed document or a forced sync makes the delegate rebuild its tabs. In the other
    // case the list is swapped in silently, and a caller that needs the view to follow must tell
    // the delegate itself, as SetTabFilter does through ApplyFilters.
    if (changed)
        ReplacePanels(std::move(panels));
    else
        SetPanels(panels);
}

void SVNavigator::UpdatePanels(const UpdateFunction& update, bool force)
{
    SVScript* script = Displays() ? GetActiveScript() : nullptr;
    if (!script)
        return;
    // The kept copies are collected in visiting order, which is the tab order, and handed over
    // only after the visit has ended, so the script's records are not replaced while they are
    // being walked. The update function must not be empty, since calling an empty std::function
    // throws.
    std::vector<SVTableSettings> records;
    script->VisitTableSettings([&](const SVTableSettings& record) {
        SVTableSettings copy = record;
        if (update(record.mID, record, copy))
            records.push_back(std::move(copy));
    });
    script->SwapTableSettings(records);
    script->PostDocModified();
    SyncPanelsToActiveScript(force);
}

// Does not call the delegate: a caller that adds to the navigator's own list has to see to the
// view itself.
void SVNavigator::AddPanel(SVNavigatorPanel panel, PanelList* target)
{
    SVScript* script = Displays() ? GetActiveScript() : nullptr;
    if (!script)
        return;
    SVTableSettings record;
    record.mID = panel.id;
    record.mTableKey = panel.type;
    record.mLabel = panel.title;
    record.mColumns = panel.columns;
    record.mSelected = panel.selected;
    record.mAuxView = panel.auxView;
    // The record keeps the panel's filter, so that the tab shows the same rows once the panels
    // are rebuilt from the records.
    record.mFilter = panel.filter;
    // Copied first, because the next statement moves the panel away and the id is still needed to
    // store the record.
    const SVUUID id = panel.id;
    (target ? *target : mPanels).push_back(std::move(panel));
    script->SetTableSettings(id, std::move(record));
}

void SVNavigator::SetTabFilter(const std::string& text)
{
    // The function returns true for each record, so no tab is dropped, and only a selected one
    // takes the new text. The sync inside UpdatePanels brings that text into mPanels, where
    // GetTabFilter reads it; ApplyFilters must therefore come afterwards, or it would apply the
    // old filter.
    UpdatePanels(
        [&text](const SVUUID&, const SVTableSettings&, SVTableSettings& copy) {
            if (copy.mSelected)
                copy.mFilter = text;
            return true;
        },
        false);
    ApplyFilters();
}

void SVNavigator::SetFilter(const std::string& text)
{
    mFilter = text;
    ApplyFilters();
}

void SVNavigator::ApplyFilters()
{
    // Empty filters are left out instead of being passed as empty words. A tab filter "INT." with
    // the navigator-wide filter "Anna" gives two words, "INT\." and "Anna"; with both empty the
    // list is empty and the filtering is cleared.
    std::vector<std::string> words;
    const std::string tabFilter = GetTabFilter();
    if (!tabFilter.empty())
        words.push_back(EscapeFilterText(tabFilter));
    if (!mFilter.empty())
        words.push_back(EscapeFilterText(mFilter));
    if (mDelegate)
        mDelegate->FilterCurrentTable(words);
}

std::string SVNavigator::GetTabFilter() const
{
    const SVNavigatorPanel* selected = GetSelectedPanel();
    return selected ? selected->filter : std::string();
}

void SVNavigator::ReplacePanels(PanelList panels)
{
    mPanels = std::move(panels);
    if (mDelegate)
        mDelegate->InitializePanels(*this);
}

// The pointer leads into mPanels and is good only until the list is next replaced or grows, which
// any sync may cause. GetSelectedPanel has the same limit.
const SVNavigatorPanel* SVNavigator::FindPanel(const SVUUID& id) const
{
    for (const SVNavigatorPanel& panel : mPanels)
        if (panel.id == id)
            return &panel;
    return nullptr;
}

// An empty list also answers 0, so check the list's size before indexing with the result.
// GetSelectedPanel tells the case of no selection apart by returning null.
int SVNavigator::GetSelectedPanelIndex() const
{
    for (std::size_t index = 0; index < mPanels.size(); ++index)
        if (mPanels[index].selected)
            return static_cast<int>(index);
    return 0;
}

const SVNavigatorPanel* SVNavigator::GetSelectedPanel() const
{
    for (const SVNavigatorPanel& panel : mPanels)
        if (panel.selected)
            return &panel;
    return nullptr;
}

void SVNavigator::RunDocumentCommand(int commandID)
{
    SVDisplayMgr* displays = Displays();
    if (!displays || !displays->GetFrontScript())
        return;
    SVDocument* document = displays->GetFrontDocument();
    if (!document)
        return;
    // The command acts on the text pane's current selection.
    displays->SyncSelection();
    document->CreateCommand(commandID).Execute();
}

std::string SVNavigator::TitleForPanelType(const std::string& type)
{
    const auto found = PanelTypes().find(type);
    return found == PanelTypes().end() ? type : std::string(found->second.title);
}

int SVNavigator::KindForPanelType(const std::string& type)
{
    const auto found = PanelTypes().find(type);
    return found == PanelTypes().end() ? 1 : found->second.kind;
}

std::string SVNavigator::EscapeFilterText(const std::string& text)
{
    return sv::tables::EscapeFilterText(text);
}

void SVNavigator::BuildAddPanelMenu(const std::function<void(const std::shared_ptr<SVContextMenuItem>&)>& add)
{
    if (!add)
        return;
    // The items come in this order with command ids 1, 3 and 2; the ids follow the panel type and
    // not the position in the menu.
    for (const char* type : {kScenesType, kCharactersType, kScriptNotesType})
        add(std::make_shared<SVContextMenuItem>(TitleForPanelType(type), KindForPanelType(type), true, false,
                                                std::string(), std::string()));
}

void SVNavigator::Notify(const SVNotification& notification)
{
    const std::string name = notification.GetName();
    if (name == kPaneActivated || name == kActiveDocumentChanged || name == kPaneDeactivated ||
        name == kDocumentClosed) {
        SyncPanelsToActiveScript(false);
    } else if (name == kCastListChanged) {
        FollowRename(notification);
    }
}

// Acts only on a rename sent by the front script, and then according to the selected tab's type.
// The sync is forced because the document is unchanged and the delegate would otherwise not
// rebuild its tabs.
void SVNavigator::FollowRename(const SVNotification& notification)
{
    const auto* rename = dynamic_cast<const SVCharacterNameChangeMessage*>(notification.GetMessage());
    SVScript* script = GetActiveScript();
    if (!rename || !script || notification.GetSender() != static_cast<SVSubject*>(script))
        return;
    const SVNavigatorPanel* selected = GetSelectedPanel();
    if (!selected)
        return;
    if (selected->type == kScenesType || selected->type == kTagsType) {
        // The rename changes the scene and tag tables' contents.
        SyncPanelsToActiveScript(true);
    } else if (selected->type == kCharactersType) {
        // The renamed character stays selected once the script next runs its periodic action.
        auto message = std::make_shared<SVCharacterNameChangeMessage>(*rename);
        // The action may run after this navigator is gone, so it holds a weak reference and tests
        // it before touching any member. The message is a shared copy because the notification
        // that brought the rename need not live that long.
        const std::weak_ptr<bool> alive = mAlive;
        script->PostDeferredAction([this, alive, message, script] {
            // The script pointer is compared with the front script before anything uses it, so the
            // action does nothing once another script has come to the front.
            if (alive.expired() || GetActiveScript() != script || !mDelegate)
                return;
            SVDynamic* dynamic = mDelegate->GetCurrentDynamic();
            const std::shared_ptr<SVDynamicTable> table = dynamic ? dynamic->GetTable() : nullptr;
            if (!table || !table->HasFocus() || !table->GetDelegate())
                return;
            const SVNotification follow(message.get(), script);
            const int row = table->GetDelegate()->GetRowForSelection(*table, follow, nullptr);
            SVTableTypes::Cell outline;
            outline.mColumnIdentifier = table->GetDelegate()->GetOutlineColumn();
            table->ClickCell(row, table->GetColumnIndex(outline));
        });
    }
}

SVNavigator& GetSharedNavigator()
{
    static std::once_flag once;
    static SVNavigator* navigator = nullptr;
    // Made once and never destroyed: notifications may still arrive late in the exit.
    std::call_once(once, [] { navigator = new SVNavigator(); });
    return *navigator;
}

} // namespace sv::navigator::v2
