/*
 * Gives toolbar controls their surroundings and their way to run a command. The window, focus
 * widget and split view are looked up from the control at each call, so the answers follow the
 * control if it moves to another window. The road is held by reference and must outlive the item.
 */
#include "ui/toolbar/SCToolbarItem.h"

#include "core/services/app/SVApp.h"
#include "core/services/commands/SVCommand.h"
#include "core/services/display/SVDisplayMgr.h"
#include "model/windows/SVSplitView.h"
#include "platform/commands/SCCommandRoad.h"
#include "platform/commands/SCResponder.h"
#include "ui/windows/split/SCSPSplitView.h"
#include "ui/windows/split/SCSplitView.h"

#include <QWidget>

SCToolbarItem::SCToolbarItem(SCCommandRoad& road, QWidget* control, QObject* parent)
    : QWidgetAction(parent), mRoad(road) {
    setDefaultWidget(control);
}

SCToolbarItem::~SCToolbarItem() = default;

bool SCToolbarItem::IsInVisibleWindow() const {
    const QWidget* control = GetControl();
    const QWidget* window = control ? control->window() : nullptr;
    // QWidget::window() returns the widget itself when it has no parent, so a control not yet
    // placed in a toolbar counts as having no window.
    return window && window != control && window->isVisible();
}

QWidget* SCToolbarItem::GetFirstResponder() const {
    const QWidget* control = GetControl();
    return control ? control->window()->focusWidget() : nullptr;
}

SVSplitView* SCToolbarItem::GetSplitView() const {
    if (const QWidget* control = GetControl()) {
        // A split widget that has no split view yet does not count, and the search goes on to the
        // display manager.
        if (const auto* widget = control->window()->findChild<SCSPSplitView*>(); widget && widget->GetMacSplitView())
            return widget->GetMacSplitView();
    }
    const auto& displays = SVDisplayMgr::GetInstance();
    return displays ? displays->GetFrontSplitView() : nullptr;
}

bool SCToolbarItem::IsVetoed(int commandID) {
    SVApp* app = SVApp::GetInstance();
    return !app || app->IsCommandBlocked(commandID);
}

bool SCToolbarItem::Perform(SVCommandUIObject& item, std::string_view action) const {
    // The target is looked up only after validation passes, so a refused command never reaches a
    // responder's PerformAction from here.
    if (!mRoad.Validate(item, action))
        return false;
    SCResponder* target = mRoad.GetTarget(action);
    return target && target->PerformAction(action, item);
}
