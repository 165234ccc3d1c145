#pragma once

#include "core/kernel/SVUUID.h"
#include "core/services/notify/SVObserver.h"
#include "core/services/notify/SVSubject.h"
#include "model/navigator/SVNavigatorBase.h"
#include "model/navigator/SVNavigatorPanel.h"

#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class SVContextMenuItem;
class SVDocument;
class SVScript;
struct SVTableSettings;

namespace sv::navigator::v2 {

class SVNavigatorDelegate;

// The tabbed navigator: keeps its tabs in step with the script of the document window in front.
// Every script stores one table-settings record per tab, in tab order; the panel list is rebuilt
// from those records whenever the front document changes, so each document brings its own tabs,
// titles, columns, filters and selected tab, saved with it. The window controller (the delegate)
// shows them. One per process (GetSharedNavigator); main thread only.
class SVNavigator : public SVNavigatorBase, public SVObserver, public SVSubject {
public:
    using PanelList = std::vector<SVNavigatorPanel>;
    // Answers whether the (possibly changed) copy of the record is kept: (table id, stored
    // record, copy to keep).
    using UpdateFunction = std::function<bool(const SVUUID&, const SVTableSettings&, SVTableSettings&)>;

    static constexpr char kScenesType[] = "NavDynScenes";
    static constexpr char kScriptNotesType[] = "NavDynScriptNotes";
    static constexpr char kCharactersType[] = "NavDynCharacters";
    static constexpr char kTagsType[] = "NavDynTags";

    // Registers for the front-document, pane and cast-list notifications of any sender.
    SVNavigator();
    ~SVNavigator() override;

    void Notify(const SVNotification& notification) override;

    // Rebuilds the panel list from the front script; the delegate hears of a new list when the
    // document changed or force is set. A call made while one runs does nothing.
    void SyncPanelsToActiveScript(bool force);
    // Rewrites the front script's records through the function (a record it refuses is dropped),
    // marks the document modified and syncs.
    void UpdatePanels(const UpdateFunction& update, bool force);
    // Appends the panel (to the list given, else to the navigator's) and stores its record, its
    // filter included, in the front script; without a front script the panel is discarded.
    void AddPanel(SVNavigatorPanel panel, PanelList* target = nullptr);
    // The selected tab's own filter, stored in its record; then the filters are applied.
    void SetTabFilter(const std::string& text);
    // The navigator-wide filter of the window's filter field; then the filters are applied.
    void SetFilter(const std::string& text);
    const std::string& GetFilter() const { return mFilter; }
    // Hands the delegate the escaped filters: the tab's first, then the navigator-wide one.
    void ApplyFilters();
    std::string GetTabFilter() const;

    const PanelList& GetPanels() const { return mPanels; }
    // Copies the list in; the delegate is not told.
    void SetPanels(const PanelList& panels) { mPanels = panels; }
    // Moves the list in and has the delegate initialise its panels.
    void ReplacePanels(PanelList panels);
    const SVNavigatorPanel* FindPanel(const SVUUID& id) const;
    // The first selected panel's index, 0 when none is selected.
    int GetSelectedPanelIndex() const;
    const SVNavigatorPanel* GetSelectedPanel() const;

    const std::shared_ptr<SVNavigatorDelegate>& GetDelegate() const { return mDelegate; }
    void SetDelegate(std::shared_ptr<SVNavigatorDelegate> delegate) { mDelegate = std::move(delegate); }
    const SVUUID& GetDocumentId() const { return mDocumentId; }

    // The script of the front document window; null when none.
    static SVScript* GetActiveScript();
    // Runs the document command on the front script document, its text display prepared first;
    // nothing without one.
    static void RunDocumentCommand(int commandID);

    // "Script", "ScriptNotes", "Characters", "Tags"; an unknown type answers itself.
    static std::string TitleForPanelType(const std::string& type);
    // 1 to 4 in the order above; 1 for an unknown type.
    static int KindForPanelType(const std::string& type);
    // The filter text with a backslash before every regular-expression character.
    static std::string EscapeFilterText(const std::string& text);
    // One enabled item per offered type (scenes, characters, script notes): its default title,
    // its table kind as command id.
    static void BuildAddPanelMenu(const std::function<void(const std::shared_ptr<SVContextMenuItem>&)>& add);

private:
    void FollowRename(const SVNotification& notification);
    void ShowNoScript();

    std::shared_ptr<SVNavigatorDelegate> mDelegate;
    SVUUID mDocumentId{SVUUID::Nil()};
    // The front document the panels were built for, beside its identity: two open copies of one
    // file carry the same identity and still keep their own tabs.
    const SVDocument* mDocument = nullptr;
    PanelList mPanels;
    std::string mFilter;
    std::atomic<bool> mSyncing{false};
    // Lets a queued follow-up tell that the navigator still exists.
    std::shared_ptr<bool> mAlive = std::make_shared<bool>(true);
};

// The process-wide navigator, made on the first call (once, also when threads ask together); it
// lives until the process exits.
SVNavigator& GetSharedNavigator();

} // namespace sv::navigator::v2
