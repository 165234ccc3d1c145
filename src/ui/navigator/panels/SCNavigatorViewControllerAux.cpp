/*
 * Opens, closes and swaps the pane under the current tab's table, and connects and refreshes the
 * window's tool buttons. A click runs through Guarded into a toggle, which closes the pane or, if
 * none was open, loads one and then refreshes the buttons from the selected panel. The controller
 * and kind in mAuxViewController and mAuxPaneKind say which view comes up next, while each tab's
 * own kind is kept in its table settings through UpdatePanels. A load shows whatever controller is
 * already in place and does nothing while a pane is up, so the controller has to be made and the
 * old pane cleared first.
 */
#include "ui/navigator/panels/SCNavigatorViewController.h"

#include "core/services/display/SVScriptPaneInterface.h"
#include "model/navigator/SVNavBottomPaneController.h"
#include "model/navigator/SVNavigatorFront.h"
#include "model/navigator/SVNavigatorPanel.h"
#include "model/navigator/SVNavigatorV2.h"
#include "model/notes/SVScriptNoteMgr.h"
#include "model/script/SVScript.h"
#include "model/script/SVTableSettings.h"
#include "model/tables/SVDynamic.h"
#include "model/tables/SVDynamicTable.h"
#include "model/tables/SVDynamicTableDelegate.h"
#include "ui/navigator/panels/SCNavAuxPaneRegistry.h"
#include "ui/navigator/SCNavPanelController.h"

#include <QApplication>
#include <QToolButton>

using sv::navigator::v2::SVNavigator;
using sv::navigator::v2::SVNavigatorPanel;

namespace {

using Registry = SCNavAuxPaneRegistry;

// Both tabs can carry the tag settings and the cast list, so the two buttons appear together on
// either.
bool IsSceneTab(const std::string& type)
{
    return type == SVNavigator::kScenesType || type == SVNavigator::kTagsType;
}

} // namespace

void SCNavigatorViewController::ConnectToolButtons()
{
    // The name is captured as a bare pointer, so it must be a string literal or otherwise outlive
    // the connection. Tags without a button are skipped.
    const auto connectClick = [this](int tag, const char* what, void (SCNavigatorViewController::*action)()) {
        if (QToolButton* button = ToolButton(tag))
            connect(button, &QToolButton::clicked, this, [this, what, action] { Guarded(what, [&] { (this->*action)(); }); });
    };
    connectClick(kInclusivityChartTag, "chart", &SCNavigatorViewController::ToggleInclusivityChart);
    connectClick(kTagSettingsTag, "tags", &SCNavigatorViewController::ToggleTagSettings);
    connectClick(kCastListTag, "cast", &SCNavigatorViewController::ToggleCastList);
    connectClick(kScriptNotePaneTag, "note pane", &SCNavigatorViewController::ToggleScriptNotePane);
    connectClick(kInsertScriptNoteTag, "insert note", &SCNavigatorViewController::InsertScriptNote);
    connectClick(kDeleteScriptNoteTag, "delete note", &SCNavigatorViewController::DeleteScriptNote);
    connectClick(kTabFilterTag, "tab filter", &SCNavigatorViewController::ToggleTabFilter);
    if (QToolButton* reports = ToolButton(kReportsTag)) {
        reports->setMenu(mReportsMenu);
        reports->setPopupMode(QToolButton::InstantPopup);
        reports->setToolTip(QStringLiteral("Reports"));
    }
    if (QToolButton* options = ToolButton(kTabOptionsTag)) {
        options->setCheckable(true);
        options->setToolTip(QStringLiteral("Tab Options"));
        connect(options, &QToolButton::clicked, this, [this](bool on) {
            Guarded("options", [&] {
                // The focus is looked for in the whole window, since the panes lie outside this
                // widget. A focused editor gets its focus-out event before the options are shown
                // or hidden.
                if (QWidget* focused = QApplication::focusWidget(); focused && window()->isAncestorOf(focused))
                    focused->clearFocus();
                SetShouldShowTabOptions(on);
            });
        });
    }
    if (QToolButton* wrap = ToolButton(kTextWrapTag)) {
        wrap->setCheckable(true);
        wrap->setToolTip(QStringLiteral("Wrap Text"));
        connect(wrap, &QToolButton::clicked, this, [this](bool on) { Guarded("wrap", [&] { ToggleTextWrap(on); }); });
    }
}

QToolButton* SCNavigatorViewController::ToolButton(int tag) const
{
    // Looked up with find, as operator[] would add a null entry for a missing tag, and
    // UpdateAuxButtons calls through every pointer in the map.
    const auto found = mToolButtons.find(tag);
    return found == mToolButtons.end() ? nullptr : found->second;
}

// ---- the pane under the table ----

bool SCNavigatorViewController::HasAuxiliaryView() const
{
    return mOutlets.hasAuxPane && mOutlets.hasAuxPane();
}

void SCNavigatorViewController::ShowAuxView(QWidget* view)
{
    if (!mOutlets.showAuxPane)
        return;
    mOutlets.showAuxPane(view);
    mAuxView = view;
}

bool SCNavigatorViewController::ClearAuxiliaryView()
{
    // The result tells whether a pane was up, which ToggleAuxiliaryView and SwitchAuxView rely on.
    // An unset outlet counts as no pane.
    const bool shown = mOutlets.clearAuxPane && mOutlets.clearAuxPane();
    mAuxView = nullptr;
    return shown;
}

void SCNavigatorViewController::SetSelectedAuxKind(int kind)
{
    if (!mNavigator)
        return;
    // Writes only to the record flagged as selected. The kind is narrowed to eight bits, so it
    // must lie in 0 to 255; 256 would be stored as 0.
    mNavigator->UpdatePanels(
        [kind](const SVUUID&, const SVTableSettings&, SVTableSettings& copy) {
            if (copy.mSelected)
                copy.mAuxView = static_cast<std::uint8_t>(kind);
            return true;
        },
        false);
}

// Picks the record by id, so a tab can be given its pane before it is selected. The navigator must
// be set; LoadAuxiliaryView has tested that.
void SCNavigatorViewController::SetAuxKindOf(const SVUUID& id, int kind)
{
    mNavigator->UpdatePanels(
        [&id, kind](const SVUUID& record, const SVTableSettings&, SVTableSettings& copy) {
            if (record == id)
                copy.mAuxView = static_cast<std::uint8_t>(kind);
            return true;
        },
        false);
}

// True means that no pane was up and the caller should now load one; false means that a pane was
// just closed, or that there is no navigator. The stored kind goes to 0 in both cases, and a load
// that follows writes the new one.
bool SCNavigatorViewController::ToggleAuxiliaryView()
{
    if (!mNavigator)
        return false;
    SetSelectedAuxKind(0);
    return !ClearAuxiliaryView();
}

void SCNavigatorViewController::LoadAuxiliaryView(const std::string& tableId, const std::string& panelType, int kind)
{
    SVDynamicTable* table = DynamicTable();
    if (HasAuxiliaryView() || !mNavigator || !table)
        return;
    if (table->GetKind() == tableId) {
        if (!table->GetDelegate())
            return;
        // The view comes from the controller already in place; the kind argument does not choose
        // it and is only stored. SwitchAuxView or SetAuxViewController must have made the matching
        // controller before.
        QWidget* view = mAuxViewController ? mAuxViewController->GetView() : nullptr;
        if (SVScript* script = SVNavigator::GetActiveScript())
            table->GetDelegate()->PrepareRows(*table, script);
        if (view)
            ShowAuxView(view);
        table->SetZoom(table->GetZoom());
        // Announces the row and column already selected once more, after the pane is up, so
        // listeners hear of the selection without the user changing it.
        table->NotifySelectionChanged(table->GetSelectedRow(), table->GetEditedColumn());
        SetSelectedAuxKind(kind);
        return;
    }
    const SVNavigator::PanelList& panels = mNavigator->GetPanels();
    for (size_t index = 0; index < panels.size(); ++index)
        if (panels[index].type == panelType) {
            // Copied because the callback in SetAuxKindOf holds the id by reference while the
            // navigator updates the records behind this list.
            const SVUUID id = panels[index].id;
            // Stored before the tab is shown, so its record already names the pane when
            // InitializePanels runs. With several tabs of the type, the first one is taken.
            SetAuxKindOf(id, kind);
            InitializePanels(static_cast<int>(index));
            return;
        }
}

void SCNavigatorViewController::LoadTagSettings()
{
    // With a table of kind "Sc" in front the pane opens on the current tab; the panel type matters
    // only when another kind of table is there.
    LoadAuxiliaryView("Sc", SVNavigator::kTagsType, Registry::kTagSettings);
}

void SCNavigatorViewController::LoadCastList()
{
    LoadAuxiliaryView("Sc", SVNavigator::kScenesType, Registry::kCastList);
}

void SCNavigatorViewController::LoadInclusivityChart()
{
    LoadAuxiliaryView("Char", SVNavigator::kCharactersType, Registry::kInclusivityChart);
}

void SCNavigatorViewController::LoadScriptNotePane()
{
    LoadAuxiliaryView("SN", SVNavigator::kScriptNotesType, Registry::kScriptNotes);
}

void SCNavigatorViewController::ToggleScriptNotePane()
{
    if (ToggleAuxiliaryView())
        LoadScriptNotePane();
    if (const SVNavigatorPanel* panel = SelectedPanel())
        UpdateAuxButtons(*panel);
}

void SCNavigatorViewController::ToggleInclusivityChart()
{
    if (ToggleAuxiliaryView())
        LoadInclusivityChart();
    if (const SVNavigatorPanel* panel = SelectedPanel())
        UpdateAuxButtons(*panel);
}

void SCNavigatorViewController::ToggleTagSettings()
{
    // When the controller is already the tag settings, this is a plain open or close. Otherwise
    // SwitchAuxView swaps a pane that is up; if none is, it returns false but leaves the new
    // controller in place, ToggleAuxiliaryView then returns true, and LoadTagSettings shows it.
    if (mAuxPaneKind == Registry::kTagSettings || !SwitchAuxView(kTagSettingsTag)) {
        if (ToggleAuxiliaryView())
            LoadTagSettings();
    }
    // Looked up only now, since the load may have moved to another tab.
    if (const SVNavigatorPanel* panel = SelectedPanel())
        UpdateAuxButtons(*panel);
}

void SCNavigatorViewController::ToggleCastList()
{
    if (mAuxPaneKind == Registry::kCastList || !SwitchAuxView(kCastListTag)) {
        if (ToggleAuxiliaryView())
            LoadCastList();
    }
    if (const SVNavigatorPanel* panel = SelectedPanel())
        UpdateAuxButtons(*panel);
}

// Example: with the cast list up, type 2 makes the tag settings controller, clears the pane,
// unchecks button 7, loads the new view and stores its kind.
bool SCNavigatorViewController::SwitchAuxView(int type)
{
    int switchOff = 0;
    if (type == kTagSettingsTag) {
        mAuxViewController = Registry::Get().Make(Registry::kTagSettings);
        mAuxPaneKind = Registry::kTagSettings;
        switchOff = kCastListTag;
    } else if (type == kCastListTag) {
        mAuxViewController = Registry::Get().Make(Registry::kCastList);
        mAuxPaneKind = Registry::kCastList;
        switchOff = kTagSettingsTag;
    }
    if (type == kTagSettingsTag || type == kCastListTag)
        if (SVNavBottomPaneController* pane = GetAuxiliaryView())
            pane->StartObserving();
    // The pane has to go before the load, because LoadAuxiliaryView returns at once while one is
    // shown.
    if (!ClearAuxiliaryView())
        return false;
    if (QToolButton* button = ToolButton(switchOff))
        button->setChecked(false);
    if (type == kCastListTag)
        LoadCastList();
    else
        LoadTagSettings();
    // LoadAuxiliaryView can return before it stores the kind, for instance without a table, so the
    // kind is written here as well.
    SetSelectedAuxKind(type == kCastListTag ? Registry::kCastList : Registry::kTagSettings);
    return true;
}

// Prepares the controller for a panel from its type and stored kind, but shows nothing; the view
// comes up with a later load.
void SCNavigatorViewController::SetAuxViewController(const SVNavigatorPanel& panel)
{
    ClearAuxiliaryView();
    mAuxPaneKind = Registry::PaneForPanel(panel.type, panel.auxView);
    mAuxViewController = Registry::Get().Make(mAuxPaneKind);
    if (SVNavBottomPaneController* pane = GetAuxiliaryView())
        pane->StartObserving();
}

SVNavBottomPaneController* SCNavigatorViewController::GetAuxiliaryView() const
{
    // Null without a controller, and also for a controller that is no bottom pane, so callers test
    // the result.
    return dynamic_cast<SVNavBottomPaneController*>(mAuxViewController.get());
}

// ---- tool buttons ----

SCNavigatorViewController::ButtonState SCNavigatorViewController::AuxButtonState(int tag, const std::string& type,
                                                                                 int kind)
{
    ButtonState state;
    // A hidden button is never on and has no tip. Example: on a scenes panel that stores the cast
    // list kind, button 7 is shown and on, button 2 is shown and off, and button 1 is hidden.
    const auto row = [&](bool shown, const char* tip, int onKind) {
        state.shown = shown;
        state.toolTip = shown ? tip : "";
        state.on = shown && kind == onKind;
    };
    switch (tag) {
    case kInclusivityChartTag:
        row(type == SVNavigator::kCharactersType, "Inclusivity Panel", Registry::kInclusivityChart);
        break;
    case kTagSettingsTag:
        row(IsSceneTab(type), "Tags Panel", Registry::kTagSettings);
        break;
    case kCastListTag:
        row(IsSceneTab(type), "Cast List Panel", Registry::kCastList);
        break;
    case kScriptNotePaneTag:
        row(type == SVNavigator::kScriptNotesType, "Script Note Panel", Registry::kScriptNotes);
        break;
    case kInsertScriptNoteTag:
        // Kinds are stored as unsigned bytes, so -1 matches none of them and the two note buttons
        // are never on.
        row(type == SVNavigator::kScriptNotesType, "Insert ScriptNote", -1);
        break;
    case kDeleteScriptNoteTag:
        row(type == SVNavigator::kScriptNotesType, "Delete ScriptNote", -1);
        break;
    default:
        break;
    }
    return state;
}

void SCNavigatorViewController::UpdateAuxButtons(const SVNavigatorPanel& panel)
{
    SVScript* script = SVNavigator::GetActiveScript();
    for (const auto& [tag, button] : mToolButtons) {
        const ButtonState state = AuxButtonState(tag, panel.type, panel.auxView);
        button->setVisible(state.shown);
        button->setToolTip(QString::fromStdString(state.toolTip));
        // Only the pane buttons take their check mark from the panel; the text wrap and tab
        // options buttons would otherwise be unchecked at each refresh. Setting it does not emit
        // clicked, so no pane is toggled.
        if (tag == kInclusivityChartTag || tag == kTagSettingsTag || tag == kCastListTag || tag == kScriptNotePaneTag)
            button->setChecked(state.on);
        if (tag == kInsertScriptNoteTag && state.shown) {
            // A note goes in where the script text has the caret.
            auto* active = sv::navigator::ActivePaneAs<SVScriptPaneInterface>();
            // Needs the active pane to be a script pane showing the front script; a caret in
            // another script's pane does not count.
            button->setEnabled(active && script && active->GetScript() == static_cast<SVScriptInterface*>(script));
        } else if (tag == kDeleteScriptNoteTag && state.shown) {
            SVDynamicTable* table = DynamicTable();
            const std::shared_ptr<SVScriptNoteMgr> notes = script ? script->GetScriptNoteMgr() : nullptr;
            button->setEnabled(table && table->GetSelectedRow() >= 0 && notes && notes->GetNoteCount() > 0);
        } else if (tag == kTabFilterTag) {
            const std::string filter = mNavigator ? mNavigator->GetTabFilter() : std::string();
            button->setText(QString::fromStdString(filter));
            button->setToolTip(filter.empty() ? QStringLiteral("Filter") : QString::fromStdString(filter));
        }
    }
}

// Tests only for a front script. The checks on the active pane, the selected row and the note
// count are made in UpdateAuxButtons, so the later of the two calls decides.
void SCNavigatorViewController::UpdateButtons()
{
    const bool script = SVNavigator::GetActiveScript() != nullptr;
    for (int tag : {kInsertScriptNoteTag, kDeleteScriptNoteTag})
        if (QToolButton* button = ToolButton(tag))
            button->setEnabled(script);
}

void SCNavigatorViewController::InsertScriptNote()
{
    if (QWidget* focused = QApplication::focusWidget(); focused && isAncestorOf(focused))
        focused->clearFocus();
    // Nothing is inserted while a pane is shown under the table.
    SVDynamicTable* table = DynamicTable();
    if (!HasAuxiliaryView() && mNavigator && table)
        table->InsertNewRow(-1);
}

void SCNavigatorViewController::DeleteScriptNote()
{
    if (QWidget* focused = QApplication::focusWidget(); focused && isAncestorOf(focused))
        focused->clearFocus();
    if (!HasAuxiliaryView() && mNavigator)
        HandleDelete(false);
}
