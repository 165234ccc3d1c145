/*
 * Ties a tool button, a menu entry and one command together through a single QAction. Validation
 * writes the road's answer to that action, and triggering it from either place leads to Perform.
 */
#include "ui/toolbar/SCToolbarButtonItem.h"

#include "core/services/commands/SVCommand.h"
#include "platform/commands/SCCommandRegistry.h"
#include "platform/commands/SCCommandRoad.h"
#include "platform/commands/SCToolbarCommandUIObject.h"

#include <QAction>
#include <QToolButton>

#include <memory>
#include <utility>

SCToolbarButtonItem::SCToolbarButtonItem(SCCommandRoad& road, int tag, std::string action, const QString& label,
                                         QObject* parent)
    : SCToolbarItem(road, new QToolButton, parent), mTag(tag), mAction(std::move(action)),
      mButton(static_cast<QToolButton*>(GetControl())), mMenuForm(new QAction(label, this)) {
    setText(label);
    setData(tag);
    mMenuForm->setData(tag);
    mMenuForm->setProperty(SCCommandRegistry::kActionProperty, QString::fromStdString(mAction));
    // The button takes its text and enabled state from its default action and triggers it when
    // clicked, so the one connection below serves both button and menu entry.
    mButton->setDefaultAction(mMenuForm);
    mButton->setToolButtonStyle(Qt::ToolButtonTextOnly);
    connect(mMenuForm, &QAction::triggered, this, [this] {
        SVCommandUIObject item(std::make_shared<SCToolbarCommandUIObject>(mMenuForm));
        Perform(item, mAction);
    });
}

SCToolbarButtonItem::~SCToolbarButtonItem() = default;

void SCToolbarButtonItem::Validate() {
    SVCommandUIObject item(std::make_shared<SCToolbarCommandUIObject>(mMenuForm));
    const bool enabled = GetRoad().Validate(item, mAction);
    mMenuForm->setEnabled(enabled);
    // The toolbar item is a QAction separate from the menu form, so it needs the result as well.
    setEnabled(enabled);
    mButton->update();
}
