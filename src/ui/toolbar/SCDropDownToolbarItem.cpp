/*
 * Wraps a tool button with a menu in a toolbar item and mirrors that menu in a second one for the
 * overflow. Once the pop-up is filled, SetUp takes a snapshot of its items; choices from either
 * menu go to the road if they name a handler. MenuFormWillOpen and MenuFormItemChosen let a
 * subclass change how the second menu behaves.
 */
#include "ui/toolbar/SCDropDownToolbarItem.h"

#include "platform/commands/SCCommandRegistry.h"
#include "platform/commands/SCCommandRoad.h"

#include <QAction>
#include <QMenu>
#include <QToolButton>

#include <memory>

namespace {

QToolButton* MakeButton(const QString& label) {
    auto* button = new QToolButton;
    button->setObjectName(label);
    button->setText(label);
    button->setPopupMode(QToolButton::InstantPopup);
    button->setToolButtonStyle(Qt::ToolButtonTextOnly);
    button->setFocusPolicy(Qt::NoFocus);
    return button;
}

} // namespace

SCDropDownToolbarItem::SCDropDownToolbarItem(SCCommandRoad& road, const QString& label, QObject* parent)
    : SCToolbarItem(road, MakeButton(label), parent), mButton(static_cast<QToolButton*>(GetControl())),
      mPopUp(new QMenu(mButton)) {
    setObjectName(label);
    setText(label);
    mButton->setMenu(mPopUp);
    // A QMenu also emits triggered for actions of its submenus, so contains() limits this to the
    // pop-up's direct items.
    connect(mPopUp, &QMenu::triggered, this, [this](QAction* chosen) {
        if (!SCCommandRegistry::ActionName(chosen).empty() && mPopUp->actions().contains(chosen))
            GetRoad().Trigger(chosen);
    });
}

SCDropDownToolbarItem::~SCDropDownToolbarItem() {
    // The menu form has no parent of its own.
    delete menu();
}

void SCDropDownToolbarItem::SetUp() {
    mButton->setAccessibleName(toolTip());
    auto* menuForm = new QMenu(text());
    const QString action = property(SCCommandRegistry::kActionProperty).toString();
    for (QAction* item : mPopUp->actions()) {
        if (item->isSeparator()) {
            menuForm->addSeparator();
            continue;
        }
        // The copies belong to the menu form and die with it; later changes to the pop-up's items
        // do not reach them until SetUp runs again.
        auto* copy = new QAction(item->icon(), item->text(), menuForm);
        copy->setData(item->data());
        copy->setCheckable(item->isCheckable());
        copy->setChecked(item->isChecked());
        copy->setEnabled(item->isEnabled());
        copy->setProperty(SCCommandRegistry::kActionProperty,
                          action.isEmpty() ? item->property(SCCommandRegistry::kActionProperty) : action);
        menuForm->addAction(copy);
    }
    SetMenuForm(menuForm);
}

// Takes ownership of menuForm, which must not be the menu already installed, as that one is
// deleted. The new menu is set first so that the action does not point to a deleted one.
void SCDropDownToolbarItem::SetMenuForm(QMenu* menuForm) {
    QMenu* old = menu();
    setMenu(menuForm);
    delete old;
    connect(menuForm, &QMenu::aboutToShow, this, [this, menuForm] { MenuFormWillOpen(*menuForm); });
    connect(menuForm, &QMenu::triggered, this, [this, menuForm](QAction* chosen) {
        if (menuForm->actions().contains(chosen))
            MenuFormItemChosen(*chosen);
    });
}

void SCDropDownToolbarItem::MenuFormWillOpen(QMenu& menuForm) { GetRoad().ValidateMenu(&menuForm); }

void SCDropDownToolbarItem::MenuFormItemChosen(QAction& copy) {
    if (!SCCommandRegistry::ActionName(&copy).empty())
        GetRoad().Trigger(&copy);
}

QMenu* SCDropDownToolbarItem::GetMenuForm() const { return menu(); }
