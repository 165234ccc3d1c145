/*
 * Decides what happens when the navigator window is asked to close, loses activation or receives a
 * colour. Closing depends on whether a table cell is in edit, which is found from the window's
 * focus widget; with no edit open, the rule given at construction decides. Construction also
 * registers the object with the window, which calls back into it.
 */
#include "ui/navigator/SCNSNavigatorDelegate.h"

#include "core/text/colors/SVColor.h"
#include "model/navigator/SVColorMessage.h"
#include "platform/convert/SCColorConversion.h"
#include "platform/views/SCNSWindowNoContextMenuDelegate.h"
#include "ui/navigator/SCNSNavigatorWindow.h"
#include "ui/tables/SCDynamicTableView.h"

#include <QAbstractItemDelegate>
#include <QAbstractItemModel>
#include <QColor>
#include <QWidget>

#include <utility>

// The window is the QObject parent and deletes this object, so the reference to it needs no null
// check; the context menu helper is in turn a child of this object.
SCNSNavigatorDelegate::SCNSNavigatorDelegate(SCNSNavigatorWindow& window, ShouldClose controllerRule)
    : QObject(&window), mWindow(window), mControllerRule(std::move(controllerRule)),
      mNoContextMenu(new SCNSWindowNoContextMenuDelegate(this))
{
    window.setMinimumSize(kMinimumWidth, kMinimumHeight);
    mNoContextMenu->Attach(window);
    window.SetDelegate(this);
}

SCNSNavigatorDelegate::~SCNSNavigatorDelegate() = default;

SCDynamicTableView* SCNSNavigatorDelegate::EditingTable() const
{
    // The focus usually sits in the cell editor, below the table, so the search climbs the parents
    // until it meets a table with an open editor or the window itself.
    for (QWidget* widget = mWindow.focusWidget(); widget; widget = widget->parentWidget()) {
        auto* table = qobject_cast<SCDynamicTableView*>(widget);
        if (table && table->GetEditor())
            return table;
        if (widget == &mWindow)
            break;
    }
    return nullptr;
}

bool SCNSNavigatorDelegate::WindowShouldClose()
{
    if (SCDynamicTableView* table = EditingTable()) {
        QWidget* editor = table->GetEditor();
        const QModelIndex index = table->model()->index(table->GetEditedRow(), table->GetEditedColumn());
        // Emitting the delegate's own signal lets the view close the editor in its usual way;
        // nothing is committed to the model, because commitData is not emitted.
        if (QAbstractItemDelegate* cells = table->itemDelegateForIndex(index))
            Q_EMIT cells->closeEditor(editor, QAbstractItemDelegate::RevertModelCache);
        table->setFocus(Qt::OtherFocusReason);
        return false;
    }
    // An empty rule allows the close.
    return !mControllerRule || mControllerRule();
}

void SCNSNavigatorDelegate::WindowDidResignKey()
{
    // The window remembers its focus widget even when inactive, so it can still be found after
    // activation has gone.
    if (QWidget* focused = mWindow.focusWidget())
        focused->clearFocus();
}

void SCNSNavigatorDelegate::ChangeColor(const QColor& colour)
{
    // A colour without components gives all components 0.
    SVColorMessage::SendToNavigator(colour.isValid() ? sv::platform::ToSVColor(colour) : SVColor(0, 0, 0));
}

SCNSTextView* SCNSNavigatorDelegate::WindowWillReturnFieldEditor(QObject* object) const
{
    return mNoContextMenu->WindowWillReturnFieldEditor(&mWindow, object);
}
