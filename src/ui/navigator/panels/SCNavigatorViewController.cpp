/*
 * Runs the tab strip and the content of the tabbed navigator window. Adding, renaming or removing
 * a tab changes the navigator's records, and InitializePanels and LoadPanel fill the strip and the
 * panes from them. Work on the table goes through DynamicTable, which asks the SCNavigatorDelegate
 * for the current panel. The panes of the surrounding window are reached through the outlets,
 * first set in the constructor, while SetNavigator must be called before tabs can show.
 */
#include "ui/navigator/panels/SCNavigatorViewController.h"

#include "core/kernel/SVUUID.h"
#include "core/services/app/SVApp.h"
#include "core/services/dialogs/SVDialogFactory.h"
#include "core/services/display/SVContextMenuItem.h"
#include "core/services/logs/SVErrorHandler.h"
#include "model/documents/SVReportKinds.h"
#include "model/navigator/SVNavBottomPaneController.h"
#include "model/navigator/SVNavigatorPalette.h"
#include "model/navigator/SVNavigatorPanel.h"
#include "model/navigator/SVNavigatorV2.h"
#include "model/navigator/SVNavigatorWindow.h"
#include "model/script/SVScript.h"
#include "model/script/SVTableSettings.h"
#include "model/tables/SVDynamic.h"
#include "model/tables/SVDynamicTable.h"
#include "model/tables/SVDynamicTableDelegate.h"
#include "model/tables/delegates/SVCharactersDynamicTableDelegate.h"
#include "model/tables/delegates/SVScriptNoteDynamicTableDelegate.h"
#include "model/tables/delegates/SVTagsDynamicTableDelegate.h"
#include "platform/views/SCTabControl.h"
#include "ui/navigator/panels/SCNavDynamicPanel.h"
#include "ui/navigator/SCNavPanelController.h"
#include "ui/navigator/SCNavigatorButtons.h"
#include "ui/navigator/panels/SCNavigatorDelegate.h"
#include "ui/navigator/panels/SCNavigatorIcons.h"
#include "ui/navigator/panels/SCTabOptionsDataSource.h"
#include "ui/tables/SCDynamicTableView.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QSplitter>
#include <QToolButton>
#include <QTreeView>
#include <QVBoxLayout>

#include <exception>
#include <map>

using sv::navigator::v2::SVNavigator;
using sv::navigator::v2::SVNavigatorPanel;

namespace {

// The dynamic property that SenderTag reads from a button. BuildTabStrip gives mAddButton none,
// which makes its tag 0 and leads AddTab to open the menu.
constexpr char kTagProperty[] = "navTag";

// The panel type of an add-tab tag (1 to 4); empty for any other tag.
std::string PanelTypeOfTag(int tag)
{
    switch (tag) {
    case 1:
        return SVNavigator::kScenesType;
    case 2:
        return SVNavigator::kScriptNotesType;
    case 3:
        return SVNavigator::kCharactersType;
    case 4:
        return SVNavigator::kTagsType;
    default:
        return {};
    }
}

// A fresh delegate of the tab kind, for the new tab's default columns.
std::unique_ptr<SVDynamicTableDelegate> MakeColumnDelegate(const std::string& type)
{
    // Scenes and tags both fall through to the tags delegate, matching the panel that
    // SCNavigatorDelegate::MakePanel builds for them.
    if (type == SVNavigator::kScriptNotesType)
        return std::make_unique<SVScriptNoteDynamicTableDelegate>();
    if (type == SVNavigator::kCharactersType)
        return std::make_unique<SVCharactersDynamicTableDelegate>();
    return std::make_unique<SVTagsDynamicTableDelegate>();
}

// The tag of a menu item or button; -1 for any other sender, 0 for one without a tag.
int SenderTag(QObject* sender)
{
    if (auto* action = qobject_cast<QAction*>(sender))
        return action->data().isValid() ? action->data().toInt() : 0;
    if (qobject_cast<QAbstractButton*>(sender))
        return sender->property(kTagProperty).isValid() ? sender->property(kTagProperty).toInt() : 0;
    return -1;
}

SCDynamicTableView* FindTableView(QWidget* view)
{
    return view ? view->findChild<SCDynamicTableView*>() : nullptr;
}

} // namespace

SCNavigatorViewController::SCNavigatorViewController(SCNavigatorContentOutlets outlets, QWidget* parent)
    : QWidget(parent), mOptions(std::make_unique<SCTabOptionsDataSource>()), mAddMenu(new QMenu(this)),
      mReportsMenu(new QMenu(this))
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    BuildTabStrip(*layout);
    UseOutlets(std::move(outlets));
}

void SCNavigatorViewController::BuildTabStrip(QLayout& layout)
{
    auto* strip = new QHBoxLayout;
    strip->setContentsMargins(0, 0, 0, 0);
    mTabControl = new SCTabControl;
    strip->addWidget(mTabControl, 1);
    mAddButton = new QToolButton;
    mAddButton->setText(QStringLiteral("+"));
    mAddButton->setToolTip(QStringLiteral("Add Tab"));
    mAddButton->setAutoRaise(true);
    strip->addWidget(mAddButton);
    static_cast<QBoxLayout&>(layout).addLayout(strip);
    mTabControl->SetTabDelegate(this);
    // Each menu action carries its item's command ID as data, which AddTab later reads back
    // through SenderTag to pick the panel type.
    SVNavigator::BuildAddPanelMenu([this](const std::shared_ptr<SVContextMenuItem>& item) {
        QAction* action = mAddMenu->addAction(QString::fromStdString(item->GetTitle().GetText()));
        action->setData(item->GetCommandID());
        connect(action, &QAction::triggered, this,
                [this, action] { Guarded("addTab", [&] { mTabControl->AddTabFromSender(action); }); });
    });
    connect(mAddButton, &QToolButton::clicked, this,
            [this] { Guarded("addTab", [&] { mTabControl->AddTabFromSender(mAddButton); }); });
    // The entries depend on the current table's kind, so the menu is refilled each time it opens.
    connect(mReportsMenu, &QMenu::aboutToShow, this, [this] { Guarded("reports", [&] { MenuNeedsUpdate(*mReportsMenu); }); });
}

void SCNavigatorViewController::UseOutlets(SCNavigatorContentOutlets outlets)
{
    mOutlets = std::move(outlets);
    mOptionsView = mOutlets.optionsView;
    if (mOptionsView) {
        mOptionsView->setHeaderHidden(true);
        mOptionsView->setModel(mOptions.get());
    }
    // This widget sees its own keys in keyPressEvent; filtering itself as well would offer an
    // unhandled key to HandleDeleteKey twice.
    if (mOutlets.keyTarget && mOutlets.keyTarget != this)
        mOutlets.keyTarget->installEventFilter(this);
    ConnectToolButtons();
    SetShouldShowTabOptions(false);
    ClearAuxiliaryView();
    UpdateButtons();
}

// The order matters: both panes give up their views before the objects behind those views are let
// go, and the delegate is cut off before this widget's members go.
SCNavigatorViewController::~SCNavigatorViewController()
{
    EndTitleEdit();
    if (mOutlets.keyTarget && mOutlets.keyTarget != this)
        mOutlets.keyTarget->removeEventFilter(this);
    if (mOutlets.clearAuxPane)
        mOutlets.clearAuxPane();
    mAuxViewController.reset();
    if (mOutlets.setTablePane)
        mOutlets.setTablePane(nullptr);
    if (mDelegate) {
        // The current panel's table draws in views that go with this controller.
        mDelegate->Detach();
        // A delegate that someone else has set since then is left alone.
        if (mNavigator && mNavigator->GetDelegate() == mDelegate)
            mNavigator->SetDelegate(nullptr);
    }
    // mOptions is the model and dies with this controller, so the view must let go of it first.
    if (mOptionsView)
        mOptionsView->setModel(nullptr);
}

// Runs a slot's work so that no exception escapes into Qt's event loop, which does not support
// that. The failure is logged under the given name and the work stops where it threw; steps
// already done are not undone.
void SCNavigatorViewController::Guarded(const char* what, const std::function<void()>& work)
{
    try {
        work();
    } catch (const std::exception& error) {
        SVErrorHandler().LogError("Navigator", std::string(what) + ": " + error.what());
    } catch (...) {
        SVErrorHandler().LogError("Navigator", std::string(what) + ": an unknown error");
    }
}

void SCNavigatorViewController::SetNavigator(SVNavigator* navigator)
{
    // The pointer is not owned, and the destructor still asks it for its delegate, so the
    // navigator must outlive this controller or be replaced by null first.
    mNavigator = navigator;
    if (!navigator)
        return;
    mDelegate = std::make_shared<SCNavigatorDelegate>(*this);
    navigator->SetDelegate(mDelegate);
}

const SVNavigatorPanel* SCNavigatorViewController::SelectedPanel() const
{
    if (!mNavigator || mNavigator->GetPanels().empty())
        return nullptr;
    // A negative index turns into a very large size_t and fails the range check, so -1 gives null.
    // The result points into the navigator's list and holds only until that list changes.
    const auto index = static_cast<size_t>(mNavigator->GetSelectedPanelIndex());
    return index < mNavigator->GetPanels().size() ? &mNavigator->GetPanels()[index] : nullptr;
}

// ---- tabs ----

void SCNavigatorViewController::InitializePanels(int index)
{
    mTabControl->ClearTabs();
    if (!mNavigator || mNavigator->GetPanels().empty()) {
        UpdateButtons();
        return;
    }
    // A copy, because SelectPanel goes on to update the navigator's records while the ids are
    // still needed.
    const SVNavigator::PanelList panels = mNavigator->GetPanels();
    for (const SVNavigatorPanel& panel : panels)
        mTabControl->AddTabWithIdentifier(panel.id.ToString(), panel.title, sv::navigator::TabIcon(panel.type));
    // An index that names no panel (a tab added while no script is in front) shows nothing.
    if (index < 0 || index >= static_cast<int>(panels.size()))
        return;
    mTabControl->setCurrentIndex(index);
    const SVUUID id = panels[static_cast<size_t>(index)].id;
    SelectPanel(id);
    LoadPanel(id);
}

// Swaps the window over to the given tab's panel: the old views leave, ChangePanel builds the new
// table, then the bottom pane, filters and controls follow. It does not store the selection, so
// InitializePanels and DidSelectTab run SelectPanel first.
void SCNavigatorViewController::LoadPanel(const SVUUID& id)
{
    // Clearing the focus lets an editor inside this widget handle its focus loss while the old
    // panel still stands.
    if (QWidget* focused = QApplication::focusWidget(); focused && isAncestorOf(focused))
        focused->clearFocus();
    mIsEditingFilter = false;
    ClearAuxiliaryView();
    if (!mNavigator || !mDelegate)
        return;
    const SVNavigatorPanel* found = mNavigator->FindPanel(id);
    if (!found)
        return;
    // Copied, as found points into the navigator's list and the calls below may change it.
    const SVNavigatorPanel panel = *found;
    // The window's open tab names the tab shown, whichever road chose it: the panes ask it (the
    // notes pane follows the script's note only while the notes tab is open).
    if (auto* window = dynamic_cast<SVNavigatorWindow*>(SVNavigatorPalette::GetExisting()); window && window->HasNavigator())
        window->SetOpenTab(sv::navigator::PanelNameForType(panel.type));
    // The old panel's view leaves the window before the old panel goes.
    if (mOutlets.setTablePane)
        mOutlets.setTablePane(nullptr);
    // ChangePanel lets go of the old panel and its views, so the pointer is cleared before it can
    // dangle.
    mTableView = nullptr;
    mDelegate->ChangePanel(panel);
    if (SCNavDynamicPanel* current = mDelegate->GetCurrentPanel(); current && current->GetView()) {
        if (mOutlets.setTablePane)
            mOutlets.setTablePane(current->GetView());
        mTableView = FindTableView(current->GetView());
        // The delete keys typed in the table go through the navigator (and its veto) too.
        if (mTableView)
            mTableView->installEventFilter(this);
    }
    SVDynamic* dynamic = mDelegate->GetCurrentDynamic();
    const std::shared_ptr<SVDynamicTable> table = dynamic ? dynamic->GetTable() : nullptr;
    if (!table || !table->GetDelegate())
        return;
    RefreshColumnMenu();
    SetAuxViewController(panel);
    // The numbers are the kinds of SCNavAuxPaneRegistry; a tab with 0 loads no pane.
    switch (panel.auxView) {
    case 1:
        LoadTagSettings();
        break;
    case 2:
        LoadCastList();
        break;
    case 3:
        LoadInclusivityChart();
        break;
    case 4:
        LoadScriptNotePane();
        break;
    default:
        break;
    }
    dynamic->Reselect();
    UpdateAuxButtons(panel);
    if (mShouldShowTabOptions)
        SetShouldShowTabOptions(true);
    // One filter is enough: a tab without its own still has to obey the navigator-wide text.
    if (!panel.filter.empty() || !mNavigator->GetFilter().empty())
        mNavigator->ApplyFilters();
    Q_EMIT TabFilterCollapsed();
    Q_EMIT ZoomShown(table->GetZoom());
    if (table->IsTextWrap())
        ToolButton(kTextWrapTag)->setChecked(true);
}

void SCNavigatorViewController::SelectPanel(const SVUUID& id)
{
    if (!mNavigator)
        return;
    mNavigator->UpdatePanels(
        [&id](const SVUUID& record, const SVTableSettings&, SVTableSettings& copy) {
            // The mark is written on each record and not just on the new one, so the previous
            // selection is cleared in the same pass.
            copy.mSelected = record == id;
            return true;
        },
        false);
}

void SCNavigatorViewController::RemovePanel(const SVUUID& id)
{
    if (!mNavigator)
        return;
    SetShouldShowTabOptions(false);
    // Returning false drops the record; for the others the callback returns true and leaves the
    // copy untouched.
    mNavigator->UpdatePanels([&id](const SVUUID& record, const SVTableSettings&, SVTableSettings&) { return record != id; },
                             true);
}

// Rebuilds the script's record list in the order of the strip. With records A, B, C and the last
// tab dragged to the front, the loop collects C, A, B and swaps that list in.
void SCNavigatorViewController::UpdatePanelOrder()
{
    SVScript* script = mNavigator ? SVNavigator::GetActiveScript() : nullptr;
    if (!script)
        return;
    std::vector<SVTableSettings> ordered;
    for (int index = 0; index < mTabControl->count(); ++index) {
        // A tab whose identifier does not parse matches no record.
        const SVUUID tab = mTabControl->TabUUID(index);
        if (tab == SVUUID::Nil())
            continue;
        // A tab without a record is passed over; found records are copied whole, so their settings
        // move with them.
        if (const SVTableSettings* record = script->FindTableSettings(tab))
            ordered.push_back(*record);
    }
    script->SwapTableSettings(ordered);
    script->PostDocModified();
}

void SCNavigatorViewController::EndTitleEdit()
{
    mTabControl->EndTitleEdit();
}

void SCNavigatorViewController::DidSetTitle(SCTabControl&, const std::string& title, const SVUUID& tab)
{
    if (!mNavigator)
        return;
    Guarded("rename", [&] {
        mNavigator->UpdatePanels(
            [&](const SVUUID& record, const SVTableSettings&, SVTableSettings& copy) {
                copy.mSelected = record == tab;
                if (record == tab)
                    copy.mLabel = title;
                return true;
            },
            true);
    });
}

void SCNavigatorViewController::DidSelectTab(SCTabControl&, const SVUUID& tab)
{
    if (!mNavigator || !mNavigator->FindPanel(tab))
        return;
    Guarded("select", [&] {
        SelectPanel(tab);
        LoadPanel(tab);
        // LoadPanel opens the options again if they were showing, so they are folded last.
        SetShouldShowTabOptions(false);
    });
}

void SCNavigatorViewController::DidRemoveTab(SCTabControl&, const SVUUID& tab, int selectIndex)
{
    Guarded("remove", [&] {
        // The panel must be gone before the rebuild, because selectIndex is looked up in the
        // remaining list; -1 asks for no rebuild.
        RemovePanel(tab);
        if (selectIndex != -1)
            InitializePanels(selectIndex);
    });
}

// Makes a new panel from the tag of the sender. A tag of 3 adds a characters tab; the add button
// has tag 0, which names no type, so its menu opens and -1 is returned. A sender that is neither
// action nor button gives tag -1 and adds nothing.
int SCNavigatorViewController::AddTab(SCTabControl& control, QObject* sender)
{
    EndTitleEdit();
    const int tag = SenderTag(sender);
    if (tag < 0)
        return -1;
    const std::string type = PanelTypeOfTag(tag);
    if (type.empty()) {
        // The add button itself: its menu opens under it.
        if (auto* button = qobject_cast<QWidget*>(sender))
            mAddMenu->popup(button->mapToGlobal(QPoint(0, button->height())));
        return -1;
    }
    if (!mNavigator)
        return -1;
    SVNavigatorPanel panel;
    // The new id is also the table id handed to the panel when LoadPanel builds it.
    panel.id = SVUUID::Generate();
    panel.type = type;
    panel.title = SVNavigator::TitleForPanelType(type);
    panel.selected = true;
    const std::unique_ptr<SVDynamicTableDelegate> columns = MakeColumnDelegate(type);
    // InsertColumnAt gets the first try at placing each default column; one it refuses is appended
    // with its own name and width.
    for (const SVTableTypes::Column& column : columns->GetDefaultColumns(SVNavigator::GetActiveScript()))
        if (!columns->InsertColumnAt(panel.columns, column))
            panel.columns.emplace_back(column.mName, column.mWidth, std::string());
    mNavigator->AddPanel(std::move(panel));
    // The new tab is expected after the ones now in the strip. With three tabs the index is 3: if
    // the rebuild yields a fourth, 3 is returned, and if the count stays at three the result is
    // -1.
    const int index = control.count();
    InitializePanels(index);
    SetShouldShowTabOptions(true);
    return index < control.count() ? index : -1;
}

void SCNavigatorViewController::DidMoveTabs(SCTabControl&)
{
    Guarded("reorder", [&] { UpdatePanelOrder(); });
}

// ---- filters ----

void SCNavigatorViewController::ApplyFilter(const std::string& text)
{
    if (mNavigator)
        Guarded("filter", [&] { mNavigator->SetFilter(text); });
}

void SCNavigatorViewController::ApplyTabFilter(const std::string& text)
{
    if (mNavigator)
        Guarded("tab filter", [&] { mNavigator->SetTabFilter(text); });
}

void SCNavigatorViewController::ToggleTabFilter()
{
    mIsEditingFilter = true;
    Q_EMIT TabFilterExpanded();
}

// ---- reports, export, view ----

const std::vector<SCNavigatorViewController::ReportEntry>& SCNavigatorViewController::ReportEntries(const std::string& kind)
{
    namespace reports = sv::reports;
    static const std::vector<ReportEntry> scenes = {
        {"Scene Report…", reports::kSceneReport},     {"Location Report…", reports::kLocationReport},
        {"Script Report…", reports::kScriptReport},   {"Statistics Report…", reports::kStatisticsReport},
        {"Tags Report…", reports::kTagsReport},
    };
    static const std::vector<ReportEntry> characters = {{"Character Report…", reports::kCharacterReport},
                                                        {"Cast Report…", reports::kCastReport}};
    static const std::vector<ReportEntry> notes = {{"ScriptNote Report…", reports::kScriptNoteReport}};
    static const std::vector<ReportEntry> none;
    // The scenes and tags tabs both run on kind "Sc", so both offer the same reports. An unknown
    // kind gives an empty list and thus an empty menu.
    if (kind == "Tags" || kind == "Sc")
        return scenes;
    if (kind == "Char")
        return characters;
    if (kind == "SN")
        return notes;
    return none;
}

void SCNavigatorViewController::MenuNeedsUpdate(QMenu& menu)
{
    // Cleared before the table check, so entries from an earlier table do not stay when there is
    // none now.
    menu.clear();
    SVDynamicTable* table = DynamicTable();
    if (!table || !table->GetDelegate())
        return;
    for (const ReportEntry& entry : ReportEntries(table->GetKind())) {
        QAction* action = menu.addAction(QString::fromUtf8(entry.title));
        const int command = entry.command;
        connect(action, &QAction::triggered, this,
                [this, command] { Guarded("report", [&] { SVNavigator::RunDocumentCommand(command); }); });
    }
}

void SCNavigatorViewController::ExportToCSV()
{
    SVDynamicTable* table = DynamicTable();
    if (!table)
        return;
    std::string title;
    if (mNavigator) {
        const auto index = static_cast<size_t>(mNavigator->GetSelectedPanelIndex());
        if (index < mNavigator->GetPanels().size())
            title = mNavigator->GetPanels()[index].title;
    }
    const SVDynamicTableExportResult result = table->Export(title);
    if (!result.ok)
        ShowAlert(SVNavBottomPaneController::kExportErrorMessage, result.message, kAlertOK);
}

void SCNavigatorViewController::SetZoomLevel(int percent)
{
    // The zoom control answers the zoom a tab load showed it: nothing changes then.
    if (SVDynamicTable* table = DynamicTable(); table && table->GetZoom() != percent)
        table->SetZoom(percent);
}

void SCNavigatorViewController::ToggleTextWrap(bool wrap)
{
    if (SVDynamicTable* table = DynamicTable())
        table->SetTextWrap(wrap);
}

void SCNavigatorViewController::HandleDelete(bool backwards)
{
    SVDynamicTable* table = DynamicTable();
    if (!table)
        return;
    // A collaboration session may veto the navigator's edits.
    SVApp* app = SVApp::GetInstance();
    // Without an application object there is no veto and the delete goes on.
    if (app && app->IsCommandBlocked(SVNavBottomPaneController::kNavigatorEditCommand))
        return;
    const int row = table->GetSelectedRow();
    table->DeleteRows(row, backwards ? 1 : 0);
}

SVDynamicTable* SCNavigatorViewController::DynamicTable() const
{
    SVDynamic* dynamic = mDelegate ? mDelegate->GetCurrentDynamic() : nullptr;
    // The panel's SVDynamic keeps the table alive, so the raw pointer should not be kept past the
    // next ChangePanel or Detach.
    return dynamic ? dynamic->GetTable().get() : nullptr;
}

SCNavDynamicPanel* SCNavigatorViewController::CurrentPanel() const
{
    return mDelegate ? mDelegate->GetCurrentPanel() : nullptr;
}

void SCNavigatorViewController::NotificationReceived(const std::string& name)
{
    // These three matter to the script-notes tab alone; with another tab selected they are
    // ignored.
    if (name == "Select ScriptNote" || name == "Clear Selection" || name == "Split View Changed") {
        if (const SVNavigatorPanel* panel = SelectedPanel(); panel && panel->type == SVNavigator::kScriptNotesType)
            UpdateAuxButtons(*panel);
    } else if (name == "document opened") {
        if (window()->isVisible())
            window()->raise();
    }
}

// Reports whether the key was used up. Without a table or a selected row it returns false, so the
// key keeps its normal meaning. With a row it is accepted even when HandleDelete is vetoed or
// throws, so the key does not travel on.
bool SCNavigatorViewController::HandleDeleteKey(QKeyEvent& event)
{
    SVDynamicTable* table = DynamicTable();
    const bool forward = event.key() == Qt::Key_Delete;
    const bool backward = event.key() == Qt::Key_Backspace;
    if (!table || table->GetSelectedRow() == -1 || !(forward || backward))
        return false;
    Guarded("delete", [&] { HandleDelete(backward); });
    event.accept();
    return true;
}

void SCNavigatorViewController::keyPressEvent(QKeyEvent* event)
{
    if (!HandleDeleteKey(*event))
        QWidget::keyPressEvent(event);
}

bool SCNavigatorViewController::eventFilter(QObject* watched, QEvent* event)
{
    // Returning true keeps the key from the watched widget. Key presses reach the filter before
    // the widget's own handler, so HandleDelete runs before the table view can act on Delete or
    // Backspace.
    if ((watched == mOutlets.keyTarget || watched == mTableView) && event->type() == QEvent::KeyPress &&
        HandleDeleteKey(*static_cast<QKeyEvent*>(event)))
        return true;
    return QWidget::eventFilter(watched, event);
}

// A press that reaches this widget closes what is being edited: the tab title first, then the
// options, then the focus of a child editor.
void SCNavigatorViewController::mousePressEvent(QMouseEvent* event)
{
    EndTitleEdit();
    if (mShouldShowTabOptions)
        SetShouldShowTabOptions(false);
    if (QWidget* focused = QApplication::focusWidget(); focused && isAncestorOf(focused))
        focused->clearFocus();
    QWidget::mousePressEvent(event);
}
