/*
 * Keeps a script window's one or two panels in two owning slots and mirrors them in the splitter
 * widget, which holds the orientation. Splitting and re-laying go through Split, a change of panel
 * type through SetPanelType, and both report to the panel listener through Tell. Pane
 * notifications arrive in Notify, which posts the split view's own in turn. Layout commands are
 * made by a factory for this split view, after a check that the panel type they show can be made.
 */
#include "ui/windows/split/SCSplitView.h"

#include "core/services/commands/SVCommand.h"
#include "core/services/display/SVDisplayPane.h"
#include "core/services/notify/SVNotification.h"
#include "core/services/notify/SVNotificationCenter.h"
#include "model/windows/SVSplitViewCommandFactory.h"
#include "model/windows/SVSplitViewState.h"
#include "ui/textview/SCView.h"
#include "ui/windows/split/SCSPSplitView.h"

#include <QApplication>

#include <algorithm>
#include <utility>

namespace {

// The panel type a panel command shows.
int PanelTypeOfCommand(int commandID)
{
    // 0 stands for a command that shows no particular panel type; ShowsUnmadePanel lets such a
    // command through.
    switch (commandID) {
    case 1705:
        return SVView::kOutlinePanel;
    case 7103:
    case 1703:
        return SVView::kCardsPanel;
    case 7101:
        return SVView::kPlotwallPanel;
    default:
        return 0;
    }
}

bool Holds(const SCView* view, const QWidget* widget)
{
    // isAncestorOf does not count the widget itself, so a view whose own widget has the focus
    // needs the separate comparison.
    const QWidget* own = view ? view->GetWidget() : nullptr;
    return own && widget && (own == widget || own->isAncestorOf(widget));
}

void Post(const char* name, SVSubject* sender = nullptr)
{
    SVNotificationCenter::GetInstance().PostNotification(name, sender);
}

} // namespace

SCSplitView::SCSplitView(SCSPSplitView& widget, SCPanelContext context)
    : mWidget(&widget), mContext(std::move(context))
{
    // Deleting a child takes it out of the splitter, so the next one moves up to index 0.
    for (int i = 0; i < 2 && mWidget->count() > 0; ++i)
        delete mWidget->widget(0);
    SVNotificationCenter& centre = SVNotificationCenter::GetInstance();
    centre.AddObserver(this, kPaneDeactivated);
    centre.AddObserver(this, SVView::kPaneActivated);
    mWidget->SetMacSplitView(this);
}

SCSplitView::~SCSplitView()
{
    SVNotificationCenter::GetInstance().RemoveObserver(this, std::string());
    // The widget may have been handed to another split view since; its pointer is cleared only
    // while it still names this one.
    if (mWidget->GetMacSplitView() == this)
        mWidget->SetMacSplitView(nullptr);
    // The panels go without a Tell, so the listener hears of no removal here.
    mSecond.reset();
    mFirst.reset();
}

SVView* SCSplitView::GetFirstPanel() const
{
    return mFirst.get();
}

SVView* SCSplitView::GetSecondPanel() const
{
    return mSecond.get();
}

// A panel that reports itself focused wins, the first before the second. Failing that, a lone
// panel counts as active wherever the focus is, while with two panels the window's focus widget
// decides. Null when split and the focus lies outside both.
SVView* SCSplitView::GetActivePanel() const
{
    if (mFirst && mFirst->IsFocused())
        return mFirst.get();
    if (mSecond && mSecond->IsFocused())
        return mSecond.get();
    if (!IsSplit())
        return mFirst.get();
    const QWidget* window = mWidget->window();
    const QWidget* responder = window ? window->focusWidget() : nullptr;
    if (Holds(mFirst.get(), responder))
        return mFirst.get();
    if (Holds(mSecond.get(), responder))
        return mSecond.get();
    return nullptr;
}

void SCSplitView::SetActivePanel(SVView* panel)
{
    if (!panel)
        return;
    panel->Focus();
    // Posted after the focus has moved, so that an observer asking for the active panel finds the
    // new one. This split view observes the name too.
    Post(SVView::kPaneActivated);
}

// Index 2 means the second panel, any other index the first. A panel that already has the type
// only changes its view mode. True is returned only when a new panel was put in place.
bool SCSplitView::SetPanelType(int index, short panelType, int displayMode)
{
    std::unique_ptr<SCView>& slot = index == 2 ? mSecond : mFirst;
    if (slot && slot->GetPanelType() == panelType) {
        slot->SetPaneViewMode(displayMode);
        return false;
    }
    if (slot)
        slot->ResignFocus();
    std::unique_ptr<SCView> made = SCPanelViews::Create(panelType, mContext, displayMode);
    // Until here the old panel is still in its slot and in the splitter, so a type that can't be
    // made leaves it there.
    if (!made)
        return false;
    made->SetPaneViewMode(displayMode);
    // The new pane shows the scenes the old one had selected.
    if (slot && slot->GetPane() && made->GetPane())
        SVDisplayPane::TakeSelectionFrom(*made->GetPane(), *slot->GetPane());
    QWidget* widget = made->GetWidget();
    if (slot && slot->GetWidget()) {
        widget->resize(slot->GetWidget()->size());
        mWidget->replaceWidget(mWidget->indexOf(slot->GetWidget()), widget);
    } else {
        mWidget->addWidget(widget);
    }
    // The old panel is told of while it still exists, as the assignment below destroys it; the new
    // one is told of once the slot owns it.
    Tell(slot.get(), false);
    slot = std::move(made);
    Tell(slot.get(), true);
    widget->show();
    slot->Focus();
    Post(kSwitchPanelType, slot->GetPane());
    return true;
}

short SCSplitView::GetSplitMode() const
{
    // The mode is worked out from what is in place and not stored: a second panel whose widget is
    // not in the splitter does not count as split.
    if (mWidget->count() <= 1 || !mSecond)
        return kNotSplit;
    return mWidget->IsSideBySide() ? kSideBySide : kStacked;
}

// Going back to one panel drops the inactive one, changing the direction keeps both panels, and
// splitting a single panel adds a second of the same type and view mode.
void SCSplitView::SetSplitMode(short mode)
{
    if (GetSplitMode() == mode)
        return;
    if (mode == kNotSplit) {
        if (!mSecond)
            return;
        // With the focus in the second panel, the first is destroyed by the assignment and the
        // second takes its slot. mSecond is then null, so the Tell and reset below have no effect.
        if (GetInactivePanel() == mFirst.get()) {
            Tell(mFirst.get(), false);
            mFirst = std::move(mSecond);
        }
        Tell(mSecond.get(), false);
        mSecond.reset(); // its widget leaves the splitter
        if (mFirst)
            mFirst->Refresh();
        return;
    }
    if (IsSplit()) {
        // Position 0 puts the divider halfway again, as the old position was measured along the
        // other direction.
        Split(mode, std::move(mFirst), std::move(mSecond), 0, kSplitFlags);
        return;
    }
    if (!mFirst)
        return;
    std::unique_ptr<SCView> second =
        SCPanelViews::Create(mFirst->GetPanelType(), mContext, mFirst->GetPaneViewMode());
    // Checked before mFirst is moved away, so a failure leaves the single panel as it was.
    if (!second)
        return;
    Split(mode, std::move(mFirst), std::move(second), 0, kSplitFlags);
    // Split has put the panel back into mFirst by now, so the pointer is valid again.
    SetActivePanel(mFirst.get());
}

void SCSplitView::SplitSideBySide(std::unique_ptr<SCView> first, std::unique_ptr<SCView> second,
                                  short requestedPosition, std::uint32_t flags)
{
    Split(kSideBySide, std::move(first), std::move(second), requestedPosition, flags);
}

void SCSplitView::SplitStacked(std::unique_ptr<SCView> first, std::unique_ptr<SCView> second,
                               short requestedPosition, std::uint32_t flags)
{
    Split(kStacked, std::move(first), std::move(second), requestedPosition, flags);
}

// Takes ownership of both panels. When a caller moves mFirst and mSecond in, the slots are already
// empty on entry, so the loop finds nothing to remove and the later Tell calls find the panels
// already listed: re-laying the same pair sends the listener nothing.
void SCSplitView::Split(short mode, std::unique_ptr<SCView> first, std::unique_ptr<SCView> second,
                        short requestedPosition, std::uint32_t flags)
{
    // Panels in place that the new pair does not hold go.
    for (SCView* old : {mFirst.get(), mSecond.get()})
        if (old && old != first.get() && old != second.get())
            Tell(old, false);
    mFirst = std::move(first);
    mSecond = std::move(second);
    Tell(mFirst.get(), true);
    Tell(mSecond.get(), true);
    mWidget->SetSideBySide(mode == kSideBySide);
    // insertWidget moves a widget that is already in the splitter, so this also puts right a wrong
    // order.
    if (mFirst && mWidget->indexOf(mFirst->GetWidget()) != 0)
        mWidget->insertWidget(0, mFirst->GetWidget());
    if (mSecond) {
        mWidget->insertWidget(1, mSecond->GetWidget());
        mSecond->GetWidget()->show();
        mSecond->Focus();
    }
    // Focused after the second panel, so that the first one ends up with the focus.
    if (mFirst)
        mFirst->Focus();
    mFollowsSplitFlag = (flags & 0x40) != 0;
    mFlags |= flags;
    mRequestedPosition = requestedPosition;
    // Read after SetSideBySide, since the extent is the width or the height depending on the
    // orientation. With an extent of 800, a request of 300 stays 300, -200 becomes 600 and 0
    // becomes 400.
    const int extent = mWidget->GetExtent();
    int position = requestedPosition;
    if (requestedPosition < 0)
        position = extent + requestedPosition;
    else if (requestedPosition == 0)
        position = extent / 2;
    SetDividerPosition(static_cast<short>(position));
}

void SCSplitView::Tell(SCView* panel, bool added)
{
    if (!panel)
        return;
    const auto placed = std::find(mPlaced.begin(), mPlaced.end(), panel);
    // An addition of a listed panel or a removal of an unlisted one ends here, which is what keeps
    // the calls to one each.
    if (added == (placed != mPlaced.end()))
        return;
    // The list is kept up even without a listener, and is changed before the listener runs.
    if (added)
        mPlaced.push_back(panel);
    else
        mPlaced.erase(placed);
    if (mPanelListener)
        mPanelListener(*panel, added);
}

bool SCSplitView::IsPastDivider(int coordinate) const
{
    // With the divider at 300, 299 is before it and 300 is past it. A position of 0 means there is
    // no divider to be past.
    return mSecond && GetDividerPosition() != 0 && coordinate >= GetDividerPosition();
}

short SCSplitView::GetDividerPosition() const
{
    if (!IsSplit())
        return 0;
    if (mWidget->IsSideBySide())
        return static_cast<short>(mWidget->GetFirstLength());
    return mDividerPosition;
}

void SCSplitView::SetDividerPosition(short position)
{
    // 0 is no position but "leave it": after ApplyState has split the view, a stored 0 keeps the
    // halfway place that Split chose.
    if (position == 0 || !IsSplit())
        return;
    mWidget->MoveDivider(position);
    mDividerPosition = position;
}

void SCSplitView::SwapPanels()
{
    if (!mFirst || !mSecond)
        return;
    // Taken before the widgets move, because moving them can disturb the focus. The pointer names
    // the panel and not its place, so the same panel is active after the swap.
    SVView* active = GetActivePanel();
    std::swap(mFirst, mSecond);
    // Putting the new first widget at index 0 pushes the other one to index 1, so one move is
    // enough.
    mWidget->insertWidget(0, mFirst->GetWidget());
    if (active)
        active->Focus();
    Post(SVView::kPaneActivated);
}

void SCSplitView::Notify(const SVNotification& notification)
{
    const std::string& name = notification.GetName();
    if (name == kPaneDeactivated) {
        // Either panel may be null here, for instance while just one is shown; ViewOf then gives
        // null and it is skipped.
        for (const SVView* panel : {GetActivePanel(), GetInactivePanel()})
            if (const SCView* view = ViewOf(panel); view && view->GetWidget())
                view->GetWidget()->repaint();
        Post(kSplitViewPanelDeactivated);
    } else if (name == SVView::kPaneActivated) {
        Post(kSplitViewPanelActivated);
    }
}

int SCSplitView::GetActivePanelType() const
{
    const SVView* active = GetActivePanel();
    return active ? active->GetPanelType() : 0;
}

SVView* SCSplitView::FindPanelOfType(int panelType) const
{
    if (mFirst && mFirst->GetPanelType() == panelType)
        return mFirst.get();
    if (IsSplit() && mSecond && mSecond->GetPanelType() == panelType)
        return mSecond.get();
    return nullptr;
}

// The split comes first because SetDividerPosition does nothing while there is one panel. The
// active panel is set after both types, since SetPanelType gives the focus to each panel it makes.
void SCSplitView::ApplyState(const SVSplitViewState& state)
{
    SetSplitMode(state.GetSplitMode());
    SetDividerPosition(state.GetDividerPosition());
    SetPanelType(1, state.GetFirstType(), state.GetFirstMode());
    if (state.GetSplitMode() != kNotSplit)
        SetPanelType(2, state.GetSecondType(), state.GetSecondMode());
    if (state.GetActivePanel() == 1)
        SetActivePanel(mFirst.get());
    else if (state.GetActivePanel() == 2)
        SetActivePanel(mSecond.get());
    SetCommandsLocked(state.GetCommandsLocked());
}

void SCSplitView::PerformCommand(int commandID)
{
    if (ShowsUnmadePanel(commandID))
        return;
    const SVCommand command = GetCommandFactory().CreateCommand(commandID, *this);
    if (!command.IsEmpty())
        command.Execute();
}

// Uses the same two tests as PerformCommand, so that an item whose command would do nothing is
// shown disabled.
void SCSplitView::UpdateCommand(SVCommandUIObject& uiObject)
{
    const int id = uiObject.GetCommandID();
    const SVCommand command = GetCommandFactory().CreateCommand(id, *this);
    if (command.IsEmpty() || ShowsUnmadePanel(id)) {
        uiObject.SetEnabled(false);
        return;
    }
    command.Update(uiObject);
}

bool SCSplitView::ShowsUnmadePanel(int commandID) const
{
    const int type = PanelTypeOfCommand(commandID);
    return type != 0 && !SCPanelViews::CanMakeType(type);
}

SCView* SCSplitView::ViewOf(const SVView* panel) const
{
    // A null argument can only match an empty slot, so it gives null as well.
    if (panel == mFirst.get())
        return mFirst.get();
    if (panel == mSecond.get())
        return mSecond.get();
    return nullptr;
}
