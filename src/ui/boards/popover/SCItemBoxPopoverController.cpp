/*
 * Shows the boxes of a stack of items in a popup, at once or after hovering. Both presentations
 * hand a data source to mStack; updateStack has it sorted and makes a box for each stacked id that
 * still has its list item, and placeBesideRect moves the popup next to the source rectangle. On
 * the hover path a single-shot tick of mTimer opens the popup, and repeating ticks then check that
 * the pointer is still there. Hiding a visible popup leads to hideEvent, which empties the stack,
 * stops the timer and removes the boxes.
 */
#include "ui/boards/popover/SCItemBoxPopoverController.h"

#include "core/services/logs/SVErrorHandler.h"
#include "core/services/logs/SVGuardedWork.h"
#include "model/boards/SVDisplayBoard.h"
#include "model/boards/SVItem.h"
#include "model/boards/SVListItem.h"
#include "model/boards/commands/SVBoardAttributeUndo.h"
#include "ui/boards/items/SCItemBox.h"
#include "ui/boards/items/SCItemBoxHost.h"

#include <QCursor>
#include <QGuiApplication>
#include <QHideEvent>
#include <QScreen>
#include <QShowEvent>
#include <QVBoxLayout>

#include <cmath>
#include <exception>

namespace {

// What a stacked box asks of the popover: it lies at its own origin at scale 1 (the layout places
// it), its mouse and keys stay with it, Escape closes the popover, and its edits are undone as
// the board's edits of the list item are.
class StackHost : public SCItemBoxHost {
public:
    explicit StackHost(SCItemBoxPopoverController& popover) : mPopover(popover) {}
    double itemBoxScale() const override { return 1.0; }
    // The item's position on the board is left out; only its size counts here.
    QRect itemBoxFrame(const SVGenericRect<int>& rect) const override { return QRect(0, 0, rect.width, rect.height); }
    bool isHoldingSnapshotOf(const SVItem&) const override { return false; }
    void itemBoxMouseEvent(SCItemBox&, QMouseEvent&) override {}
    Qt::CursorShape itemBoxHover(SCItemBox&, int) override { return Qt::ArrowCursor; }
    void itemBoxKeyPress(SCItemBox&, QKeyEvent&) override {}
    void itemBoxEscape(SCItemBox&) override { mPopover.closePopover(); }
    void makeBoardFirstResponder() override
    {
        if (QWidget* view = mPopover.positioningView())
            view->setFocus(Qt::OtherFocusReason);
    }
    // Describes the edit by panel, board, item and attribute. Without an SVBoardPanels instance
    // the panel keeps the descriptor's default.
    void prepareUndoForListItem(const SVUUID& id, const std::string& attribute, SVUndoable* undoable) override
    {
        SVListItemAttributeDesc desc;
        if (SVBoardPanels* panels = SVBoardPanels::Get())
            desc.activePanel = panels->GetActivePanelNumber();
        desc.board = mPopover.stack().Datasource().mBoard;
        desc.itemId = id;
        desc.attribute = attribute;
        sv::board::undo::prepareUndoForListItemAttribute(std::move(desc), undoable);
    }

private:
    SCItemBoxPopoverController& mPopover;
};

// Qt does not support exceptions that leave an event handler, so the work of the timer, show and
// hide handlers runs through here.
template <class Work>
void GuardedStack(const char* where, Work&& work)
{
    sv::GuardedWork(where, "An unknown error stopped the item stack.", std::forward<Work>(work));
}

} // namespace

SCItemBoxPopoverController::SCItemBoxPopoverController(QWidget* parent)
    : QFrame(parent, Qt::Popup), mHost(std::make_unique<StackHost>(*this))
{
    setFrameShape(QFrame::StyledPanel);
    mLayout = new QVBoxLayout(this);
    mLayout->setContentsMargins(4, 4, 4, 4);
    mLayout->setSpacing(4);
    // The stretch stays the first entry of the layout, since removeBoxes takes out boxes only;
    // boxes added later therefore land below it.
    mLayout->addStretch(1);
    // Gives the source callable functions from the start; calling an unset one would throw.
    mStack.ResetDataSource();
    mTimer.setSingleShot(true);
    connect(&mTimer, &QTimer::timeout, this, [this] {
        // Read before the step runs, because expireTimer turns the single-shot timer into a
        // repeating one.
        const bool repeating = !mTimer.isSingleShot();
        GuardedStack("Item stack", [this, repeating] { expireTimer(repeating); });
    });
}

// Members such as mHost are destroyed before the QFrame base deletes its children, so boxes left
// to the base would outlive their host.
SCItemBoxPopoverController::~SCItemBoxPopoverController()
{
    clearEditingMarks();
    // The boxes go while the host they call is still here (those taken out wait for deletion).
    qDeleteAll(findChildren<SCItemBox*>(Qt::FindDirectChildrenOnly));
}

std::vector<SCItemBox*> SCItemBoxPopoverController::boxes() const
{
    std::vector<SCItemBox*> shown;
    for (const QPointer<SCItemBox>& box : mBoxes)
        if (box)
            shown.push_back(box.data());
    return shown;
}

void SCItemBoxPopoverController::clearEditingMarks()
{
    for (const auto& [id, item] : mStack.GetCachedItems())
        if (item)
            item->SetEditing(false);
}

void SCItemBoxPopoverController::removeBoxes()
{
    for (const QPointer<SCItemBox>& box : mBoxes)
        if (box) {
            mLayout->removeWidget(box.data());
            box->hide();
            box->deleteLater();
        }
    mBoxes.clear();
}

void SCItemBoxPopoverController::clear()
{
    // The marks are reached through the cached items, so this must come before the cache is
    // emptied; the other way round the items would stay marked.
    clearEditingMarks();
    mStack.Clear();
}

void SCItemBoxPopoverController::closePopover()
{
    clear();
    mTimer.stop();
    // hide leads to hideEvent, which clears and stops again without effect. A popup that is not
    // visible gets no such event, hence the two calls above.
    if (isVisible())
        hide();
}

void SCItemBoxPopoverController::runUpdateCursor() const
{
    if (mStack.Datasource().mUpdateCursor)
        mStack.Datasource().mUpdateCursor();
}

SCItemBox* SCItemBoxPopoverController::makeBox(const std::shared_ptr<SVItem>& item,
                                             const std::shared_ptr<SVListItem>& listItem, SVDisplayBoard& board)
{
    auto* box = new SCItemBox(item, listItem, mHost.get(), this);
    box->initializeWithSpellingProvider(board.GetSpellCheckerProvider().get());
    box->synchToData(true);
    // The stack's layout places the box and shows it, whatever the board shows of the item.
    const SVGenericRect<int>& rect = item->GetRect();
    // A box is at least 1 by 1, even for an item with an empty rectangle.
    box->setFixedSize(std::max(1, rect.width), std::max(1, rect.height));
    return box;
}

bool SCItemBoxPopoverController::updateStack()
{
    const std::shared_ptr<SVDisplayBoard> board = mStack.Datasource().mBoard.lock();
    if (!board)
        return false;
    double width = 0.0;
    // False here also stands for an unchanged stack, in which case the boxes on show stay as they
    // are.
    if (!mStack.SortStack(width))
        return false;
    std::vector<SCItemBox*> made;
    for (const auto& [key, id] : mStack.GetOrder()) {
        const auto cached = mStack.GetCachedItems().find(id);
        const std::shared_ptr<SVItem> item = id.is_nil() || cached == mStack.GetCachedItems().end() ? nullptr
                                                                                                    : cached->second;
        const std::shared_ptr<SVListItem> listItem = item ? board->FindListItem(id) : nullptr;
        // The list item may have left the board since the stack was sorted; its entry then gets no
        // box.
        if (!listItem)
            continue;
        made.push_back(makeBox(item, listItem, *board));
        item->SetEditing(true);
    }
    if (made.empty())
        return false;
    // The old boxes go only once there are new ones, so the early returns above leave the layout
    // untouched.
    removeBoxes();
    // The boxes sit at the bottom of the stack (its trailing end), in key order.
    for (SCItemBox* box : made) {
        mLayout->addWidget(box);
        box->show();
        mBoxes.emplace_back(box);
    }
    const QMargins margins = mLayout->contentsMargins();
    // The fixed width covers the layout's margins too: a widest item of 200 with margins of 4 on
    // both sides gives 208.
    setFixedWidth(static_cast<int>(std::ceil(width)) + margins.left() + margins.right());
    adjustSize();
    return true;
}

void SCItemBoxPopoverController::placeBesideRect()
{
    QWidget* view = mPositioningView.data();
    if (!view)
        return;
    const SVGenericRect<double> rect = mStack.GetPositioningRect();
    const QRect anchor(view->mapToGlobal(QPoint(static_cast<int>(rect.x), static_cast<int>(rect.y))),
                       QSize(static_cast<int>(rect.width), static_cast<int>(rect.height)));
    // setFixedWidth has set the minimum width, so the size is right even before the popup is first
    // shown.
    const QSize size = sizeHint().expandedTo(minimumSize());
    QPoint at;
    // The popup touches the anchor without covering it. QRect::right() is the last column inside:
    // an anchor at x 100, 50 wide, has right() 149, so edge 2 puts the popup at 150. On edge 0 a
    // popup 208 wide beside an anchor at 300 starts at 92 and ends at 299.
    switch (mPreferredEdge) {
    case 0: at = QPoint(anchor.left() - size.width(), anchor.top()); break;
    case 1: at = QPoint(anchor.left(), anchor.top() - size.height()); break;
    case 2: at = QPoint(anchor.right() + 1, anchor.top()); break;
    default: at = QPoint(anchor.left(), anchor.bottom() + 1); break;
    }
    move(at);
}

void SCItemBoxPopoverController::showNow()
{
    const bool built = updateStack();
    // With boxes already there, false can just mean that nothing changed, so it closes the popup
    // only when there is nothing to show.
    if (!built && mBoxes.empty()) {
        closePopover();
        return;
    }
    placeBesideRect();
    show();
}

void SCItemBoxPopoverController::showPopoverInView(QWidget* view, int preferredEdge, SVItemBoxPopoverDatasource datasource)
{
    mPreferredEdge = preferredEdge;
    // The old rectangle must be read before the source is replaced, and visibility before
    // closePopover hides the popup; otherwise a repeated click could not be told from a new one.
    const SVGenericRect<int> before = mStack.Datasource().mGetRect ? mStack.Datasource().mGetRect() : SVGenericRect<int>();
    const bool sameSpot = datasource.mGetRect && datasource.mGetRect() == before && isVisible();
    // Set before closing, so the cursor update that hideEvent runs is the new source's.
    mStack.SetDatasource(std::move(datasource));
    // The click presentation always starts from a closed popover.
    closePopover();
    mPositioningView = view;
    if (mStack.Datasource().mGetListItemIDs && mStack.Datasource().mGetListItemIDs().empty())
        return;
    if (sameSpot) {
        // A second click on the stack that shows leaves it closed.
        mStack.ResetDataSource();
        return;
    }
    showNow();
}

bool SCItemBoxPopoverController::resetInView(QWidget* view, int preferredEdge, SVItemBoxPopoverDatasource datasource)
{
    mPreferredEdge = preferredEdge;
    mStack.SetDatasource(std::move(datasource));
    // A new view stops the timer through closePopover, so the countdown below starts afresh for
    // it.
    if (view != mPositioningView.data()) {
        mPositioningView = view;
        closePopover();
    }
    // For the same view a pending or repeating timer runs on undisturbed, yet the new source is
    // already in place: the next tick works with it.
    if (mTimer.isActive())
        return false;
    // An earlier hover may have left the timer repeating.
    mTimer.setSingleShot(true);
    mTimer.start(kHoverMilliseconds);
    return true;
}

void SCItemBoxPopoverController::expireTimer(bool repeating)
{
    QWidget* view = mPositioningView.data();
    if (!view)
        return;
    const SVGenericRect<double> spot = mStack.GetPositioningRect();
    bool hovered = false;
    if (view->window()->isVisible()) {
        // The rectangle is in the view's coordinates, so the pointer is mapped into the view; for
        // the popup it is mapped into the popup.
        const QRectF anchor(spot.x, spot.y, spot.width, spot.height);
        const QPointF inView = view->mapFromGlobal(QCursor::pos());
        hovered = (!anchor.isEmpty() && anchor.contains(inView)) ||
                  (isVisible() && rect().contains(mapFromGlobal(QCursor::pos())));
    }
    if (hovered) {
        const bool changed = updateStack();
        // An unchanged stack gives false from updateStack, so a popup that already shows boxes
        // must be let through separately or it would close on its second tick.
        if (changed || (isVisible() && !mBoxes.empty())) {
            if (!isVisible()) {
                placeBesideRect();
                show();
            }
            // The first tick starts the repeating check, once per 500 ms; later ticks leave it
            // running.
            if (!repeating) {
                mTimer.setSingleShot(false);
                mTimer.start(kHoverMilliseconds);
            }
            return;
        }
    }
    // Read before closePopover hides the popup, so that the view gets its enter event only if
    // something was really closed.
    const bool shown = isVisible();
    closePopover();
    if (shown && view->window()->isVisible()) {
        // The view looks again at what lies under the pointer.
        QEvent entered(QEvent::Enter);
        QCoreApplication::sendEvent(view, &entered);
    }
}

void SCItemBoxPopoverController::showEvent(QShowEvent* event)
{
    QFrame::showEvent(event);
    GuardedStack("Item stack", [this] { runUpdateCursor(); });
}

void SCItemBoxPopoverController::hideEvent(QHideEvent* event)
{
    QFrame::hideEvent(event);
    GuardedStack("Item stack", [this] {
        // However the popup closed (a click elsewhere, Escape), no stacked item stays marked.
        clear();
        mTimer.stop();
        removeBoxes();
        runUpdateCursor();
    });
}
