#pragma once

#include "platform/views/SCTabControlDelegate.h"
#include "ui/navigator/SCNavigatorContent.h"
#include "ui/navigator/panels/SCNavigatorContentOutlets.h"

#include <QPointer>
#include <QWidget>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

class QMenu;
class QLayout;
class QToolButton;
class QTreeView;
class SCDynamicTableView;
class SCNavDynamicPanel;
class SCNavigatorDelegate;
class SCNavigatorWindowController;
class SCNavPanelController;
class SCTabControl;
class SCTabOptionsDataSource;
struct SCTabOptionsItem;
class SVDynamicTable;
class SVNavBottomPaneController;
class SVUUID;

namespace sv::navigator::v2 {
class SVNavigator;
struct SVNavigatorPanel;
} // namespace sv::navigator::v2

// The navigator window's content: the tab strip of the front script's tabs with the add menu,
// the current tab's table beside its column options, the auxiliary pane under the table and the
// tool buttons. Its own widget is the tab strip; the panes and buttons are the window's, reached
// through the outlets. Every change to the tabs goes to the tabbed navigator, which stores it in
// the script's table settings and hands a rebuilt list back (InitializePanels). Nothing a model
// call throws leaves one of its event handlers. Main thread only.
class SCNavigatorViewController : public QWidget, public SCTabControlDelegate, public SCNavigatorContent {
    Q_OBJECT
public:
    // Tags of the tool buttons the content serves (the window's auxiliary action, 8, and its
    // always-on-top button, 12, are the window's own).
    enum ToolTag : int {
        kInclusivityChartTag = 1,
        kTagSettingsTag = 2,
        kInsertScriptNoteTag = 3,
        kDeleteScriptNoteTag = 4,
        kTabFilterTag = 5,
        kScriptNotePaneTag = 6,
        kCastListTag = 7,
        kReportsTag = 9,
        kTextWrapTag = 10,
        kTabOptionsTag = 11,
    };
    // The least height of the auxiliary pane while it is shown.
    static constexpr int kAuxMinimumHeight = 130;

    struct ReportEntry {
        const char* title;
        int command;
    };
    struct ButtonState {
        bool shown = true;
        std::string toolTip;
        bool on = false;
    };

    // Drives the panes and buttons of the outlets; this widget is the tab strip.
    explicit SCNavigatorViewController(SCNavigatorContentOutlets outlets, QWidget* parent = nullptr);
    ~SCNavigatorViewController() override;

    // The content of a navigator window: its tab strip in the window's slot, the window's
    // panes, tool buttons, tab search field and zoom control driven by it (the maker
    // SCCustomNavWindow installs).
    static std::unique_ptr<SCNavigatorContent> MakeForWindow(SCNavigatorWindowController& window);

    // Makes this controller the navigator's delegate (the navigator shares it).
    void SetNavigator(sv::navigator::v2::SVNavigator* navigator);
    void SetNavigator(sv::navigator::v2::SVNavigator& navigator) override { SetNavigator(&navigator); }
    SVNavBottomPaneController* GetBottomPane() const override { return GetAuxiliaryView(); }
    void SetEditingFilter(bool editing) override { mIsEditingFilter = editing; }
    sv::navigator::v2::SVNavigator* GetNavigator() const { return mNavigator; }

    // ---- tabs ----
    // Rebuilds the tab strip from the navigator's panels and shows the panel at the index; an
    // index that names no panel selects and loads nothing.
    void InitializePanels(int index);
    void LoadPanel(const SVUUID& id);
    void SelectPanel(const SVUUID& id);
    void RemovePanel(const SVUUID& id);
    // Stores the script's table settings in the order of the tabs (settings of tabs not shown
    // are dropped) and marks the document modified.
    void UpdatePanelOrder();
    void EndTitleEdit();

    // ---- SCTabControlDelegate ----
    void DidSetTitle(SCTabControl& control, const std::string& title, const SVUUID& tab) override;
    void DidSelectTab(SCTabControl& control, const SVUUID& tab) override;
    void DidRemoveTab(SCTabControl& control, const SVUUID& tab, int selectIndex) override;
    // Menu items and buttons tagged 1 to 4 add a tab of that kind; other buttons open their menu.
    int AddTab(SCTabControl& control, QObject* sender) override;
    void DidMoveTabs(SCTabControl& control) override;

    // ---- filters ----
    void ApplyFilter(const std::string& text);
    void ApplyTabFilter(const std::string& text);
    // The tab filter is being edited (the window's tab search field opens).
    void ToggleTabFilter();
    bool IsEditingFilter() const { return mIsEditingFilter; }

    // ---- reports, export, view ----
    // The reports of a table kind, built once: "Sc" and "Tags" five, "Char" two, "SN" one.
    static const std::vector<ReportEntry>& ReportEntries(const std::string& kind);
    // Fills the menu with the current table's reports (empty without a table and delegate).
    void MenuNeedsUpdate(QMenu& menu);
    QMenu& GetReportsMenu() const { return *mReportsMenu; }
    // Exports the current table under the selected tab's title; a failure is shown as
    // "Error Exporting to CSV" with the export's reason.
    void ExportToCSV() override;
    void SetZoomLevel(int percent) override;
    void ToggleTextWrap(bool wrap);
    // Deletes the current table's selected row, unless the navigator's edits are vetoed.
    void HandleDelete(bool backwards);
    SVDynamicTable* DynamicTable() const;
    SCNavDynamicPanel* CurrentPanel() const;
    SCTabControl& GetTabControl() const { return *mTabControl; }
    QMenu& GetAddTabMenu() const { return *mAddMenu; }
    QToolButton* ToolButton(int tag) const;
    void NotificationReceived(const std::string& name);

    // ---- tab options ----
    void SetShouldShowTabOptions(bool show) override;
    bool ShouldShowTabOptions() const { return mShouldShowTabOptions; }
    void RefreshColumnMenu() override;
    // The table's columns after the check boxes changed; the sort stays on a column still shown,
    // else goes to the default sort column.
    void ApplyOptions();
    SCTabOptionsItem* RefreshItem(SCTabOptionsItem* item, bool makeEditable);
    void AddColumnOption(SCTabOptionsItem& group);
    void UpdateColumnOption(SCTabOptionsItem& item, const std::string& text);
    void RemoveColumnOption(SCTabOptionsItem& item);
    void EditColumnOptions(SCTabOptionsItem& group, bool edit);
    void SelectAllColumnOptions(SCTabOptionsItem& group, bool select);
    SCTabOptionsDataSource* GetOptionsDataSource() const { return mOptions.get(); }
    QTreeView& GetOptionsView() const { return *mOptionsView; }

    // ---- auxiliary pane and tool buttons ----
    bool HasAuxiliaryView() const;
    bool ClearAuxiliaryView();
    bool ToggleAuxiliaryView();
    // Opens the pane of the kind for the table of that kind code and panel type; on another tab,
    // switches to the first tab of the type and opens it there.
    void LoadAuxiliaryView(const std::string& tableId, const std::string& panelType, int kind);
    void LoadTagSettings();
    void LoadCastList();
    void LoadScriptNotePane();
    void LoadInclusivityChart() override;
    void ToggleInclusivityChart();
    void ToggleTagSettings() override;
    void ToggleCastList();
    void ToggleScriptNotePane();
    // 7 switches to the cast list, 2 to the tag settings; false when no pane was shown.
    bool SwitchAuxView(int type);
    void SetAuxViewController(const sv::navigator::v2::SVNavigatorPanel& panel);
    SVNavBottomPaneController* GetAuxiliaryView() const;
    SCNavPanelController* GetAuxViewController() const { return mAuxViewController.get(); }
    int GetAuxPaneKind() const { return mAuxPaneKind; }
    // The state of a tool button for a panel type and stored kind.
    static ButtonState AuxButtonState(int tag, const std::string& panelType, int kind);
    void UpdateAuxButtons(const sv::navigator::v2::SVNavigatorPanel& panel);
    void UpdateButtons();
    void InsertScriptNote();
    void DeleteScriptNote();

Q_SIGNALS:
    // The tab filter stopped being edited (the window collapses its tab search field).
    void TabFilterCollapsed();
    // The tab filter is to be edited.
    void TabFilterExpanded();
    // The current table's zoom, for the window's zoom control.
    void ZoomShown(int percent);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    void BuildTabStrip(QLayout& layout);
    void UseOutlets(SCNavigatorContentOutlets outlets);
    void ConnectToolButtons();
    // The delete keys over the key target: whether the key was taken.
    bool HandleDeleteKey(QKeyEvent& event);
    void ShowAuxView(QWidget* view);
    void SetSelectedAuxKind(int kind);
    void SetAuxKindOf(const SVUUID& id, int kind);
    const sv::navigator::v2::SVNavigatorPanel* SelectedPanel() const;
    // Runs the work; an error it throws is logged under the name.
    void Guarded(const char* what, const std::function<void()>& work);

    sv::navigator::v2::SVNavigator* mNavigator = nullptr;
    std::shared_ptr<SCNavigatorDelegate> mDelegate;
    std::unique_ptr<SCTabOptionsDataSource> mOptions;
    std::shared_ptr<SCNavPanelController> mAuxViewController;
    int mAuxPaneKind = 0;
    bool mShouldShowTabOptions = false;
    bool mIsEditingFilter = false;

    SCTabControl* mTabControl = nullptr;
    QToolButton* mAddButton = nullptr;
    QMenu* mAddMenu;
    QMenu* mReportsMenu;
    SCNavigatorContentOutlets mOutlets;
    std::map<int, QToolButton*>& mToolButtons = mOutlets.toolButtons;
    QTreeView* mOptionsView = nullptr;
    QPointer<QWidget> mAuxView;
    SCDynamicTableView* mTableView = nullptr;
};
