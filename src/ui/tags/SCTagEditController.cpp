/*
 * Links the tag display to the popover of a script window. ShowForSelection measures the
 * selection's rectangle and passes it to the view controller, which holds the delay timer and
 * reads the delay and the extending query back from here. Scrolling out of reach closes the
 * popover.
 */
#include "ui/tags/SCTagEditController.h"

#include "core/text/ranges/SVRangeSpec.h"
#include "model/script/SVScript.h"
#include "model/scripttext/SVSPText.h"
#include "model/spelling/walk/SVSpellCheckDialog.h"
#include "model/spelling/walk/SVSpellCheckDialogHolder.h"
#include "ui/tags/SCTagDisplayMgr.h"
#include "ui/tags/SCTagEditViewController.h"

#include <QGuiApplication>

#include <algorithm>

SCTagEditController::SCTagEditController(SCTagDisplayMgr* manager)
    : SVTagEditController(manager), mViewController(std::make_unique<SCTagEditViewController>(*this)),
      mIsExtending([] {
          // The live state is asked, since the query runs from a timer and has no input event to
          // read.
          return (QGuiApplication::queryKeyboardModifiers() & Qt::ShiftModifier) != 0 ||
                 (QGuiApplication::mouseButtons() & Qt::LeftButton) != 0;
      })
{
}

SCTagEditController::~SCTagEditController() = default;

SCTagDisplayMgr* SCTagEditController::GetSCTagDisplayMgr() const
{
    return static_cast<SCTagDisplayMgr*>(GetTagDisplayMgr());
}

// A negative delay becomes 0. A timer already running keeps its old delay.
void SCTagEditController::SetShowDelay(int milliseconds) { mShowDelay = std::max(0, milliseconds); }

bool SCTagEditController::IsSpellingPanelShown() const
{
    const SVSpellCheckDialogHolder* holder = SVSpellCheckDialogHolder::GetExisting();
    const SVSpellCheckDialog* panel = holder ? holder->Get() : nullptr;
    return panel && panel->IsShown();
}

bool SCTagEditController::ShowForSelection(const SVGenericRange<int>& range)
{
    if (!CanShowPopover())
        return false;
    SVScript* script = GetTagDisplayMgr()->GetScript();
    SVSPText* text = script ? script->GetText() : nullptr;
    if (!text)
        return false;
    SetSavedScrollPosition(text->GetScrollPosition());
    const SVGenericRect<int> bounds = text->GetTextRect(SVRangeSpec(range), true, true);
    mViewController->Request(range, QRect(bounds.x, bounds.y, bounds.width + SCTagEditViewController::kAnchorExtraWidth,
                                          bounds.height));
    // True means the request was made; the popover may still not show, for instance when the pane
    // has lost the focus by the end of the delay.
    return true;
}

// Also cancels a request whose delay is still running.
void SCTagEditController::ClosePopover() { mViewController->ClosePopover(); }

bool SCTagEditController::IsPopoverShown() const { return mViewController->isVisible(); }

bool SCTagEditController::IsShowPending() const { return mViewController->IsPopupTimerActive(); }

void SCTagEditController::RefreshPopover()
{
    // A hidden popover can be left as it is, because its lists are filled again before it shows.
    if (!IsPopoverShown())
        return;
    mViewController->PopulateOverlappingDefs();
    mViewController->ExtendOrRetractPopoverSize();
}

void SCTagEditController::ScrollPositionChanged(int x, int y)
{
    if (!IsWithinScrollReach(x, y))
        ClosePopover();
}
