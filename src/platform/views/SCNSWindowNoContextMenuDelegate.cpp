#include "platform/views/SCNSWindowNoContextMenuDelegate.h"

#include "core/services/notify/SVNotificationCenter.h"
#include "platform/views/SCNSTextView.h"

#include <QChildEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QWidget>

namespace {

// The text field an event for the object is meant for: the object itself, or the field whose
// viewport it is (multi-line fields take mouse and menu events through their viewports). The
// program's own field editor is left out: it keeps these manners itself. Judged when an event
// arrives, once the object is fully made (a child announced on being added is not yet of its
// final class).
bool IsTextField(const QObject& object) {
    return (qobject_cast<const QLineEdit*>(&object) || qobject_cast<const QTextEdit*>(&object) ||
            qobject_cast<const QPlainTextEdit*>(&object)) &&
           !qobject_cast<const SCNSTextView*>(&object);
}

QWidget* TextFieldFor(QObject& object) {
    if (IsTextField(object))
        return static_cast<QWidget*>(&object);
    auto* area = qobject_cast<QAbstractScrollArea*>(object.parent());
    return area && area->viewport() == &object && IsTextField(*area) ? area : nullptr;
}

} // namespace

SCNSWindowNoContextMenuDelegate::SCNSWindowNoContextMenuDelegate(QObject* parent)
    : QObject(parent), mFieldEditor(std::make_unique<SCNSTextView>()) {}

SCNSWindowNoContextMenuDelegate::~SCNSWindowNoContextMenuDelegate() = default;

void SCNSWindowNoContextMenuDelegate::Attach(QWidget& window) {
    Watch(window);
}

SCNSTextView* SCNSWindowNoContextMenuDelegate::WindowWillReturnFieldEditor(QWidget*, QObject*) const {
    return mFieldEditor.get();
}

void SCNSWindowNoContextMenuDelegate::Watch(QObject& object) {
    object.removeEventFilter(this); // never twice
    object.installEventFilter(this);
    for (QObject* child : object.children())
        Watch(*child);
}

bool SCNSWindowNoContextMenuDelegate::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::ChildAdded) {
        if (QObject* child = static_cast<QChildEvent*>(event)->child())
            Watch(*child);
        return false;
    }
    QWidget* field = TextFieldFor(*watched);
    if (!field)
        return false;
    // A field refuses menus itself, since a multi-line field hands its viewport's menu events
    // straight to itself, past this filter; right clicks then stay with the field.
    if (field->contextMenuPolicy() != Qt::PreventContextMenu)
        field->setContextMenuPolicy(Qt::PreventContextMenu);
    switch (event->type()) {
    case QEvent::ContextMenu:
        return true;
    case QEvent::FocusIn:
        if (watched == field)
            SVNotificationCenter::GetInstance().PostNotification(sv::platform::kTextBeginEditing);
        break;
    case QEvent::FocusOut:
        if (watched == field)
            SVNotificationCenter::GetInstance().PostNotification(sv::platform::kTextFinishedEditing);
        break;
    default:
        break;
    }
    return false;
}
