/*
 * Keeps a pop-up's button text and check marks in step with the element at the start of the front
 * script's selection. Notifications and validation lead either to a rebuild of the menu through
 * the toolbar delegate or to a refresh of what is shown, and the refresh can only show elements
 * the menu already holds. Both do nothing while the item is outside a visible window.
 */
#include "ui/toolbar/SCChangeElementToolbarItem.h"

#include "core/services/display/SVDisplayMgr.h"
#include "core/services/notify/SVNotification.h"
#include "core/services/notify/SVNotificationCenter.h"
#include "core/text/ranges/SVRangeSpec.h"
#include "model/elements/SVElement.h"
#include "model/script/SVScript.h"
#include "model/scripttext/SVSPText.h"
#include "platform/commands/SCMenuCommandUIObject.h"
#include "ui/menus/SCChangeElementMenuDelegate.h"

#include <QAction>
#include <QMenu>
#include <QToolButton>

#include <string>

SCChangeElementToolbarItem::SCChangeElementToolbarItem(SCCommandRoad& road, QObject* parent)
    : SCDropDownToolbarItem(road, QStringLiteral("Element"), parent),
      mToolbarDelegate(new SCChangeElementMenuDelegate(GetPopUpMenu(), &road)) {
    // The tool tip is set before SetUp, which copies it into the button's accessible name.
    // SetMenuForm later deletes the menu of copies SetUp makes, so the menu form ends up with a
    // delegate of its own.
    setToolTip(QStringLiteral("Element"));
    SetUp();
    auto* menuForm = new QMenu(text());
    mMenuFormDelegate = new SCChangeElementMenuDelegate(menuForm, &road);
    SetMenuForm(menuForm);
    SVNotificationCenter& centre = SVNotificationCenter::GetInstance();
    for (const char* name : {kSelectionChanged, kElementChanged, kElementsChanged})
        centre.AddObserver(this, name);
}

SCChangeElementToolbarItem::~SCChangeElementToolbarItem() {
    // An exception leaving a destructor would end the program, so a failing removal is swallowed.
    try {
        SVNotificationCenter::GetInstance().RemoveObserver(this, std::string());
    } catch (...) {
    }
}

void SCChangeElementToolbarItem::Notify(const SVNotification& notification) {
    if (notification.GetName() == kElementsChanged)
        BuildPopStatus();
    else
        UpdatePopStatus();
}

void SCChangeElementToolbarItem::Validate() {
    if (mBuildMenu)
        BuildPopStatus();
    UpdatePopStatus();
    mBuildMenu = false;
}

void SCChangeElementToolbarItem::BuildPopStatus() {
    if (IsInVisibleWindow())
        mToolbarDelegate->BuildElementsMenu(GetPopUpMenu());
}

void SCChangeElementToolbarItem::UpdatePopStatus() {
    if (!IsInVisibleWindow())
        return;
    const auto& displays = SVDisplayMgr::GetInstance();
    SVScript* script = displays ? displays->GetFrontScript() : nullptr;
    const SVSPText* text = script ? script->GetText() : nullptr;
    if (!text)
        return;
    const SVGenericRange<int> selection = text->GetRange(SVSelectionRangeSpec());
    // The empty range at the selection's start decides: a selection from 10 to 50 shows the
    // element at 10, whatever follows.
    const SVElement* element = script->GetElementAt(SVRangeSpec(selection.start, selection.start));
    if (!element)
        return;
    const QString title = QString::fromStdString(sv::platform::EscapeMenuTitle(element->GetName()));
    if (GetPopUpButton()->text() == title)
        return;
    // Without a matching item the button keeps its former text; on a match that item alone stays
    // checked.
    for (QAction* item : GetPopUpMenu()->actions()) {
        if (item->text() != title)
            continue;
        GetPopUpButton()->setText(title);
        for (QAction* other : GetPopUpMenu()->actions())
            other->setChecked(other == item);
        return;
    }
}

// The button starts out with the item's own label, which therefore counts as no element.
QString SCChangeElementToolbarItem::GetSelectedTitle() const {
    const QString shown = GetPopUpButton()->text();
    return shown == text() ? QString() : shown;
}
