/*
 * Connects the grid of a scene pane with the scene pane and its script: it is the grid's data
 * source, delegate and next responder. Menu actions and keys become pane commands, except panel
 * commands, which go to the split view around the grid when there is one. Drags leave as scene
 * data, and drops are read into a scrap that the pane inserts. Cells report the start and end of
 * field edits through the notification centre, and the edited field's kind is kept in the platform
 * pane. Most grid access tests mGrid first, because the grid can go before the controller.
 */
#include "ui/panes/SCScenePaneViewController.h"

#include "core/kernel/SVFourCharCode.h"
#include "core/services/commands/SVCommand.h"
#include "core/services/notify/SVNotification.h"
#include "core/services/notify/SVNotificationCenter.h"
#include "core/streams/SVIStream.h"
#include "core/streams/objects/SVMemObject.h"
#include "model/panes/SVSceneFieldKind.h"
#include "model/panes/SVScenePane.h"
#include "model/scrap/SVSceneCopyScrap.h"
#include "model/script/SVScript.h"
#include "platform/display/SCClipboard.h"
#include "ui/panes/KWDropGeometry.h"
#include "ui/panes/SCCollectionView.h"
#include "ui/panes/SCPaneEventGuard.h"
#include "ui/panes/SCSceneCellView.h"
#include "ui/panes/SCSceneDragData.h"
#include "ui/panes/SCScenePane.h"
#include "ui/windows/split/SCSPSplitView.h"

#include <QApplication>
#include <QScrollBar>

#include <algorithm>
#include <array>
#include <cstdio>
#include <utility>

namespace {

// The command ids a scene pane leaves disabled, as ranges (first, last).
constexpr std::array<std::pair<int, int>, 26> kDisabledRanges{{
    {1005, 1005}, {1103, 1103}, {1201, 1201}, {1203, 1206}, {1301, 1302}, {1304, 1304}, {1306, 1306},
    {1308, 1308}, {1313, 1313}, {1410, 1410}, {1412, 1412}, {1414, 1415}, {1421, 1421}, {1423, 1423},
    {1800, 1800}, {2200, 2204}, {2207, 2208}, {2301, 2301}, {2400, 2400}, {2402, 2402}, {2500, 2507},
    {2600, 2605}, {2607, 2609}, {2700, 2701}, {7500, 7502}, {0, -1},
}};

// The menu actions that stop at a scene pane and do nothing there.
constexpr std::array kInertActions{
    "printPreviewDialogue", "replaceCharacter",      "toggleScriptNotes",    "elementsDialogue",
    "addNewScriptnote",     "label",                 "pageLayout",           "headerAndFooter",
    "editWatermark",        "openTitlePage",         "editCuewise",          "editMacros",
    "editBookmarks",        "spellcheckDialog",      "speechControl",        "sceneReport",
    "locationReport",       "characterReport",       "castReport",           "scriptReport",
    "scriptnoteReport",     "statisticsReport",      "tagsReport",           "editActors",
    "reformatDlg",          "formatAssistant",       "scriptCompare",        "hostCollaboration",
    "openCollaboration",    "joinCollaboration",     "paragraphNumberDialogue", "editSceneNumber",
    "omitScene",            "revisionsDialogue",     "revisionMode",         "markRevised",
    "clearRevision",        "lockPages",             "unlockAPages",         "unlockAllPages",
    "relockPages",          "adjustCurrentLockedPage", "editLockedPageNumber", "addLockedPage",
    "unlockPage",           "toggleTagMode",         "tagAllCharacters",
};

// The commands that show another panel type or view mode in the pane's place: the split view runs
// them.
constexpr std::array kPanelCommands{7101, 7102, 7103, 1703, 1705, 50308, 50309};

bool IsPanelCommand(int commandID)
{
    return std::find(kPanelCommands.begin(), kPanelCommands.end(), commandID) != kPanelCommands.end();
}

constexpr int kClearCommand = 15;
constexpr int kNewSceneCommand = 1701;

} // namespace

SCScenePaneViewController::SCScenePaneViewController(SCCollectionView& grid, SVScript* script, SVScenePane& pane,
                                                     SCScenePane& fmPane)
    : mGrid(&grid), mScript(script), mPane(pane), mFmPane(fmPane)
{
    // The controller's own address as text, which differs between controllers alive at the same
    // time. Cell notifications carry such an identifier, and it is compared with this one to pick
    // out those of this pane's cells.
    char identifier[32];
    std::snprintf(identifier, sizeof identifier, "%p", static_cast<void*>(this));
    mCellIdentifier = identifier;
    grid.GetGrid().SetAllowsMultipleSelection(true);
    // The grid now refers back to this object in three roles, which the destructor has to undo.
    grid.SetNextResponder(this);
    grid.SetDelegate(this);
    grid.SetDataSource(this);
    AddActions();
    SVNotificationCenter& centre = SVNotificationCenter::GetInstance();
    // Registered by name alone, so notifications from the cells of other panes arrive too; Notify
    // sorts them out by cell identifier.
    for (const char* name : {SCSceneCellView::kHeadingEditBegan, SCSceneCellView::kHeadingEditEnded,
                             SCSceneCellView::kSummaryEditBegan, SCSceneCellView::kSummaryEditEnded,
                             SCSceneCellView::kTitleEditBegan, SCSceneCellView::kTitleEditEnded, SCSceneCellView::kTab,
                             SCSceneCellView::kBacktab})
        centre.AddObserver(this, name);
}

SCScenePaneViewController::~SCScenePaneViewController()
{
    SVNotificationCenter::GetInstance().RemoveObserver(this, std::string());
    // The grid may already be gone. If it is still there, its links back to this object are
    // cleared, as they would otherwise point to a destroyed controller.
    if (mGrid) {
        mGrid->SetDataSource(nullptr);
        mGrid->SetDelegate(nullptr);
        mGrid->SetNextResponder(nullptr);
        mGrid->SetScenePane(nullptr);
    }
}

QString SCScenePaneViewController::SceneDragMimeType()
{
    // Built once, at the first call. The same string offers the drag and recognises the drop, so
    // the two cannot differ.
    static const QString type = SCClipboard::ToMimeType(SVFourCharCode(kSceneDragType));
    return type;
}

void SCScenePaneViewController::AddActions()
{
    AddAction("performCommand", [this](SVCommandUIObject& sender) {
        PrepareMenuAction();
        const int id = sender.GetCommandID();
        // A panel command goes to the split view only when the grid sits inside one; otherwise it
        // falls through to the pane like other ids.
        if (SCSPSplitView* split = IsPanelCommand(id) ? SplitView() : nullptr)
            split->ProcessSplitViewCommand(id);
        else
            mPane.ExecuteCommand(id);
        return true;
    });
    AddAction("newScene", [this](SVCommandUIObject&) {
        PrepareMenuAction();
        mPane.ExecuteCommand(kNewSceneCommand);
        return true;
    });
    AddAction("printDocument", [this](SVCommandUIObject&) {
        PrepareMenuAction();
        mFmPane.Print();
        return true;
    });
    for (const char* action : kInertActions)
        AddAction(action, [](SVCommandUIObject&) { return true; });
}

// Runs before a menu action's work. Focus outside the grid is cleared by BringWindowToFront; a
// field inside the grid then loses it to the grid, which ends that field's edit, so the command
// does not run with a field still being edited.
void SCScenePaneViewController::PrepareMenuAction()
{
    mFmPane.BringWindowToFront();
    if (mGrid && !mGrid->hasFocus() && mGrid->isAncestorOf(QApplication::focusWidget()))
        mGrid->setFocus(Qt::OtherFocusReason);
}

// ---- grid and pane ----

KWCollectionView& SCScenePaneViewController::Grid() const
{
    // Has no null test, unlike the accessors below: call it only while the grid exists.
    return *mGrid;
}

SCCollectionView* SCScenePaneViewController::GetCollectionView() const
{
    return mGrid.data();
}

std::list<int> SCScenePaneViewController::SelectedSceneList() const
{
    // Keeps the order of the grid's selection list, which a drag passes on to its data.
    std::list<int> list;
    if (mGrid)
        for (std::int32_t index : mGrid->GetGrid().GetSelectionList())
            list.push_back(index);
    return list;
}

QSizeF SCScenePaneViewController::CellSize() const
{
    // Without a grid this is a default QSizeF, which is invalid and measures -1 by -1, not 0 by 0.
    return mGrid ? QSizeF(mGrid->GetGrid().GetCellWidth(), mGrid->GetGrid().GetCellHeight()) : QSizeF();
}

SCSceneCellView* SCScenePaneViewController::CellAtIndex(std::int64_t index) const
{
    // Null for a cell that is not on screen as well as for one of another class, so callers have
    // to test the result.
    return mGrid ? dynamic_cast<SCSceneCellView*>(mGrid->CellAtIndex(index)) : nullptr;
}

int SCScenePaneViewController::FirstVisibleSceneIndex() const
{
    return mGrid ? static_cast<int>(mGrid->GetGrid().VisibleRange().location) : 0;
}

void SCScenePaneViewController::RebuildCells()
{
    if (mGrid)
        mGrid->ReloadData();
}

void SCScenePaneViewController::RefreshCells()
{
    if (mGrid)
        mGrid->RefreshData();
}

double SCScenePaneViewController::ScrollValue() const
{
    if (!mGrid)
        return 0;
    const QScrollBar* bar = mGrid->verticalScrollBar();
    // The position as a fraction from 0 to 1: a bar at 50 with a maximum of 200 gives 0.25. A bar
    // that cannot move has a maximum of 0 and gives 0, which avoids dividing by zero.
    return bar->maximum() > 0 ? static_cast<double>(bar->value()) / bar->maximum() : 0;
}

void SCScenePaneViewController::SetScrollValue(double value)
{
    // The inverse of ScrollValue, against the bar's present maximum: 0.25 gives 50 when the
    // maximum is 200 and 100 when it is 400. Fractions are cut off.
    if (mGrid)
        mGrid->verticalScrollBar()->setValue(static_cast<int>(value * mGrid->verticalScrollBar()->maximum()));
}

void SCScenePaneViewController::AdjustCellsForView(KWCollectionView& grid)
{
    const KWCollectionGrid& cells = grid.GetGrid();
    const std::uint64_t columns = cells.GetDesiredNumberOfColumns();
    // With no fixed number of columns there is no width to work out, and the cells keep their
    // size.
    if (columns == 0 || columns == KWCollectionGrid::kAutomatic)
        return;
    // The columns share the viewport's width evenly: 900 pixels and 3 columns give cells 300 wide.
    // The size is set only when that width differs from the present one.
    const double width = grid.viewport()->width() / static_cast<double>(columns);
    if (width != cells.GetCellWidth())
        grid.SetCellSize(width, CellHeightForWidth(width));
}

double SCScenePaneViewController::CellHeightForWidth(double /*width*/) const
{
    // The height does not depend on the width here; the grid's present cell height is kept.
    return mGrid ? mGrid->GetGrid().GetCellHeight() : 0;
}

int SCScenePaneViewController::CardsAcross() const
{
    return mGrid ? static_cast<int>(mGrid->GetGrid().GetNumberOfColumns()) : 0;
}

void SCScenePaneViewController::SetCardsAcross(int columns)
{
    // Zero or less is ignored; the cast below would turn a negative count into a huge unsigned
    // one.
    if (!mGrid || columns <= 0)
        return;
    mGrid->SetDesiredNumberOfColumns(static_cast<std::uint64_t>(columns));
    mGrid->ReloadData();
    mGrid->viewport()->update();
}

int SCScenePaneViewController::RowCount() const
{
    return mGrid ? static_cast<int>(mGrid->GetGrid().GetNumberOfRows()) : 0;
}

// ---- selection ----

void SCScenePaneViewController::SelectScene(int index)
{
    // With true the cell replaces the selection; AddSceneToSelection passes false to keep what is
    // already selected.
    if (mGrid)
        mGrid->GetGrid().SelectCellAtIndex(index, true);
}

void SCScenePaneViewController::AddSceneToSelection(int index)
{
    if (mGrid)
        mGrid->GetGrid().SelectCellAtIndex(index, false);
}

void SCScenePaneViewController::RemoveSceneFromSelection(int index)
{
    if (mGrid)
        mGrid->GetGrid().DeselectCellAtIndex(index);
}

void SCScenePaneViewController::ExtendSelectionWithIndex(int index)
{
    if (mGrid)
        mGrid->GetGrid().ExtendSelectionWithCellAtIndex(index);
}

void SCScenePaneViewController::SelectSceneRange(int first, int last)
{
    // The ends may come in either order and both are included: 7 and 4 give a start of 4 and a
    // count of 4, so scenes 4 to 7. The range replaces the present selection.
    if (mGrid)
        mGrid->GetGrid().SelectCellsInRange({std::min(first, last), std::abs(last - first) + 1}, true);
}

void SCScenePaneViewController::UnselectAllScenes()
{
    if (mGrid)
        mGrid->GetGrid().DeselectAllCells();
}

int SCScenePaneViewController::CurrentSelectedScene() const
{
    if (!mGrid)
        return -1;
    const std::int64_t current = mGrid->GetGrid().CurrentIndex();
    // The grid's "not found" value becomes -1, which is also the answer without a grid.
    return current == kNotFound ? -1 : static_cast<int>(current);
}

bool SCScenePaneViewController::IsCellSelectedAtIndex(int index) const
{
    return mGrid && mGrid->GetGrid().IsCellSelectedAtIndex(index);
}

// ---- data source and delegate ----

std::int64_t SCScenePaneViewController::NumberOfCells()
{
    // The grid has one cell for each scene, so a cell index serves as a scene index throughout.
    // Without a script the grid is empty.
    return mScript ? mScript->GetSceneCount() : 0;
}

QStringList SCScenePaneViewController::PasteboardTypesInCollectionView(KWCollectionView& /*view*/)
{
    // A protected document gives no scenes away and takes none.
    if (mFmPane.IsPaneReadOnly() || mPane.IsReadOnly())
        return {};
    return {SceneDragMimeType(), QStringLiteral("text/plain")};
}

std::unique_ptr<QMimeData> SCScenePaneViewController::StartDragForCollectionView(KWCollectionView& view)
{
    // Ended before anything is collected, so that text still in a cell's field is written back
    // before the scenes are dragged.
    EndEditing();
    if (PasteboardTypesInCollectionView(view).isEmpty())
        return nullptr;
    std::vector<int> indexes;
    for (int index : SelectedSceneList())
        indexes.push_back(index);
    // An empty selection gives null, as a protected document does, so no drag data is made without
    // scenes.
    if (indexes.empty())
        return nullptr;
    // The data keeps the scene indexes and the script, not the scenes' contents, which are made
    // when a receiver asks for them.
    return std::make_unique<SCSceneDragData>(this, mScript, std::move(indexes));
}

void SCScenePaneViewController::ReceiveDragForCollectionView(KWCollectionView& /*view*/, const QMimeData& data,
                                                             const QString& type)
{
    // Plain text is offered by a drag but not accepted in a drop: data of another type leaves the
    // script and the drop state as they are.
    if (type != SceneDragMimeType())
        return;
    // The drop cell is still set while the bytes are handled, because the pane's DropIndex answers
    // from it. It is reset only after this call.
    sv::panes::Guarded("Scene drop", [this, &data, &type] { DropBytes(data.data(type)); });
    ClearDropCellIndicator();
    mDropCellIndex = kNotFound;
    mDropIndicatorCellIndex = kNotFound;
}

void SCScenePaneViewController::DropBytes(const QByteArray& bytes)
{
    // QMimeData answers with empty bytes for a type it does not hold, so such a drop ends here.
    if (bytes.isEmpty())
        return;
    // The bytes may come from any program: a scrap that does not read whole drops nothing.
    const std::unique_ptr<SVMemObject> block = SCClipboard::ToMemObject(bytes);
    SVSceneCopyScrap scrap;
    // The stream reads from the block, which is declared first so that it outlives the stream. The
    // scrap is filled before the pane is asked to insert it.
    SVIStream stream(*block);
    stream.ReadObject(scrap);
    mPane.DropScenes(scrap);
}

void SCScenePaneViewController::DesiredNumberOfColumnsChanged(KWCollectionView& view)
{
    AdjustCellsForView(view);
}

void SCScenePaneViewController::SelectionChanged(KWCollectionView& /*view*/)
{
    mFmPane.PostSelectedSceneChanged();
}

void SCScenePaneViewController::DidSelectCellAtIndex(KWCollectionView& /*view*/, std::int64_t /*index*/)
{
    mFmPane.PostSelectedSceneChanged();
}

void SCScenePaneViewController::DidDeselectCellAtIndex(KWCollectionView& /*view*/, std::int64_t /*index*/)
{
    mFmPane.PostSelectedSceneChanged();
}

void SCScenePaneViewController::DidDoubleClickCellAtIndex(KWCollectionView& /*view*/, std::int64_t /*index*/,
                                                          const KWKeyEvent& modifiers)
{
    // A double click with a modifier key held does not open the scene.
    if (modifiers.AnyModifier())
        return;
    mPane.OnSceneDoubleClick();
}

int SCScenePaneViewController::KeyEventForCellAtIndex(KWCollectionView& /*view*/, const KWKeyEvent& key,
                                                      std::int64_t /*index*/)
{
    // Both delete keys run the clear command, but only without a modifier. The answer is 1 for a
    // key used here and 2 for other keys, including a delete key with a modifier.
    const bool deleteKey = key.keyCode == KWKeyEvent::kDeleteKeyCode || key.keyCode == KWKeyEvent::kForwardDeleteKeyCode;
    if (deleteKey && !key.AnyModifier()) {
        mPane.ExecuteCommand(kClearCommand);
        return 1;
    }
    return 2;
}

// ---- dropping ----

std::int64_t SCScenePaneViewController::DropCellIndexAtPoint(const QPointF& point) const
{
    return mGrid ? sv::panes::DropCellIndexAtPoint(mGrid->GetGrid(), point.x(), point.y()) : kNotFound;
}

void SCScenePaneViewController::UpdateDropCellForDragAt(const QPointF& point)
{
    if (!mGrid)
        return;
    const KWCollectionGrid& grid = mGrid->GetGrid();
    // Two indexes are needed: the cell under the pointer and the index a drop there would take.
    // Together they decide which cell shows the mark and on which side.
    const std::int64_t under = grid.IndexOfCellAtPoint(point.x(), point.y());
    const std::int64_t drop = DropCellIndexAtPoint(point);
    // Moves that leave the drop index unchanged stop here, so the mark is not cleared and drawn
    // again at each mouse move.
    if (drop == mDropCellIndex)
        return;
    mDropCellIndex = drop;
    // The old mark goes before the new one is set, while mDropIndicatorCellIndex still names the
    // cell that shows it.
    ClearDropCellIndicator();
    const sv::panes::DropMark mark = sv::panes::DropMarkFor(grid.GetNumberOfColumns(), grid.GetNumberOfCells(), under, drop);
    if (mark.side == sv::panes::kNoDropSide)
        return;
    // A marked cell that is not on screen is skipped, but its index is still remembered below;
    // clearing it later tests for the cell again.
    if (SCSceneCellView* cell = CellAtIndex(mark.cell))
        cell->SetDrawDropIndicatorOnSide(mark.side);
    mDropIndicatorCellIndex = mark.cell;
}

void SCScenePaneViewController::ClearDropCellIndicator()
{
    if (SCSceneCellView* cell = CellAtIndex(mDropIndicatorCellIndex))
        cell->SetDrawDropIndicatorOnSide(sv::panes::kNoDropSide);
    // Reset even when the cell was not found, so that no later call tries to clear the same mark.
    mDropIndicatorCellIndex = kNotFound;
}

void SCScenePaneViewController::DraggingUpdatedAt(KWCollectionView& /*view*/, const QPointF& point)
{
    UpdateDropCellForDragAt(point);
}

void SCScenePaneViewController::DraggingEndedAt(KWCollectionView& /*view*/, const QPointF& /*point*/)
{
    ClearDropCellIndicator();
    mDropCellIndex = kNotFound;
}

void SCScenePaneViewController::DraggingExitedAt(KWCollectionView& view, const QPointF& point)
{
    const KWCollectionGrid& grid = view.GetGrid();
    // The right and bottom edges count as outside: in a frame of 600 by 400, the point (600, 10)
    // is outside and (599, 10) is inside. An exit reported with the point still inside keeps the
    // drop cell and its mark.
    const bool inside = point.x() >= 0 && point.y() >= 0 && point.x() < grid.GetFrameWidth() && point.y() < grid.GetFrameHeight();
    if (!inside)
        DraggingEndedAt(view, point);
}

// ---- editing ----

bool SCScenePaneViewController::ShouldRespondToSceneViewNotification(const SVNotification& notification) const
{
    // Other notifications pass this test. A cell's notification passes only when its info can be
    // read and carries this controller's identifier, which keeps an edit in one pane from changing
    // the state of another.
    if (!SCSceneCellView::IsCardNotification(notification.GetName()))
        return true;
    const std::optional<SCSceneCellView::CardInfo> info = SCSceneCellView::ParseCardInfo(notification.GetInfo());
    return info && info->cellIdentifier == mCellIdentifier;
}

void SCScenePaneViewController::Notify(const SVNotification& notification)
{
    if (!ShouldRespondToSceneViewNotification(notification))
        return;
    const std::string name = notification.GetName();
    const std::optional<SCSceneCellView::CardInfo> info = SCSceneCellView::ParseCardInfo(notification.GetInfo());
    // Notifications that passed the test without readable cell info end here, since the steps
    // below need the scene index.
    if (!info)
        return;
    if (name == SCSceneCellView::kHeadingEditBegan || name == SCSceneCellView::kSummaryEditBegan ||
        name == SCSceneCellView::kTitleEditBegan)
        SceneViewEditBegan(name, info->sceneIndex);
    else if (name == SCSceneCellView::kHeadingEditEnded || name == SCSceneCellView::kSummaryEditEnded ||
             name == SCSceneCellView::kTitleEditEnded)
        SceneViewEditEnded(name);
    else if (name == SCSceneCellView::kTab)
        SceneViewEditNextField(info->sceneIndex);
    else if (name == SCSceneCellView::kBacktab)
        SceneViewEditPreviousField(info->sceneIndex);
}

void SCScenePaneViewController::SceneViewEditBegan(const std::string& name, int sceneIndex)
{
    // The kind is set before the scene is selected, so the pane already answers for the edited
    // field when the grid reports the selection change.
    if (name == SCSceneCellView::kHeadingEditBegan)
        mFmPane.SetEditingField(sv::scenefield::kHeading);
    else if (name == SCSceneCellView::kSummaryEditBegan)
        mFmPane.SetEditingField(sv::scenefield::kSummary);
    else if (name == SCSceneCellView::kTitleEditBegan)
        mFmPane.SetEditingField(sv::scenefield::kTitle);
    if (!mGrid)
        return;
    mGrid->GetGrid().SelectCellAtIndex(sceneIndex, true);
    mGrid->GetGrid().ScrollToCellAtIndex(sceneIndex);
}

void SCScenePaneViewController::SceneViewEditEnded(const std::string& name)
{
    const int field = mFmPane.GetEditingFieldKind();
    // An end counts only for the field that is still the edited one. If the focus goes from
    // heading to summary and the summary's start is reported first, the kind is already summary,
    // and the late end of the heading must not reset it to none.
    const bool agree = (name == SCSceneCellView::kHeadingEditEnded && field == sv::scenefield::kHeading) ||
                       (name == SCSceneCellView::kSummaryEditEnded && field == sv::scenefield::kSummary) ||
                       (name == SCSceneCellView::kTitleEditEnded && field == sv::scenefield::kTitle);
    if (agree)
        mFmPane.SetEditingField(sv::scenefield::kNone);
}

void SCScenePaneViewController::EndEditing()
{
    // Without an edit the grid must not take the focus, since this is also called at the start of
    // each drag.
    if (mFmPane.GetEditingFieldKind() == sv::scenefield::kNone)
        return;
    if (mGrid)
        mGrid->setFocus(Qt::OtherFocusReason);
    // Moving the focus may already have led to this through the field's own end notification.
    // Setting it again covers the case where none came or there is no grid.
    mFmPane.SetEditingField(sv::scenefield::kNone);
}

// ---- menus ----

bool SCScenePaneViewController::IsDisabledInScenePanes(int commandID)
{
    // Both ends of a range are included: 1203 to 1206 disables 1204, while 1207 is in no range and
    // stays enabled. The last range, 0 to -1, matches no number.
    return std::any_of(kDisabledRanges.begin(), kDisabledRanges.end(),
                       [commandID](const auto& range) { return commandID >= range.first && commandID <= range.second; });
}

SCSPSplitView* SCScenePaneViewController::SplitView() const
{
    // Goes up from the grid's parent and takes the nearest split view, so with nested ones the
    // innermost answers. A grid outside a split view gives null, and callers then treat panel
    // commands like others.
    for (QWidget* widget = mGrid ? mGrid->parentWidget() : nullptr; widget; widget = widget->parentWidget())
        if (auto* split = dynamic_cast<SCSPSplitView*>(widget))
            return split;
    return nullptr;
}

void SCScenePaneViewController::UpdateCommand(SVCommandUIObject& item)
{
    // The same choice as in performCommand, so the split view that would run a panel command also
    // sets the state of its menu item.
    if (SCSPSplitView* split = IsPanelCommand(item.GetCommandID()) ? SplitView() : nullptr) {
        split->UpdateCommand(item);
        return;
    }
    // The scene pane comes before the table of disabled ranges: an item it has dealt with is not
    // touched again, even if its id lies in one of them.
    if (mPane.UpdateCommand(item))
        return;
    item.SetEnabled(!IsDisabledInScenePanes(item.GetCommandID()));
}
