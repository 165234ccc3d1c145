/*
 * Builds text lines about widgets, writes them to the debug output and returns the same lines. The
 * two listings of accessibility properties differ only in how they order the direct children, and
 * both end in LogAccessibilityInformation. The next-key-view listing builds its own lines but
 * shares Tail and Written with the others.
 */
#include "platform/views/SCAccessibilityLog.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QDebug>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>

namespace sv::platform::accessibility {
namespace {

std::string ClassName(const QObject* object) { return object ? object->metaObject()->className() : "None"; }

// The role is given as the number of its QAccessible::Role value, and is left empty when the
// widget has no accessibility interface.
std::string RoleName(QWidget* widget) {
    QAccessibleInterface* interface = QAccessible::queryAccessibleInterface(widget);
    return interface ? std::to_string(static_cast<int>(interface->role())) : std::string();
}

// The tail of a line: a button's title, a text field's length (none for a password field).
std::string Tail(const QWidget* widget, const char* titleFormat) {
    if (const auto* button = qobject_cast<const QAbstractButton*>(widget))
        return std::string(titleFormat) + button->text().toStdString();
    if (const auto* line = qobject_cast<const QLineEdit*>(widget)) {
        // Every echo mode but Normal counts as secret, so not even the length of such a text is
        // logged.
        if (line->echoMode() != QLineEdit::Normal)
            return std::string();
        return ", Contents length: " + std::to_string(line->text().size());
    }
    // QTextEdit and QPlainTextEdit do not derive from one another, so each needs a cast of its
    // own.
    if (const auto* text = qobject_cast<const QTextEdit*>(widget))
        return ", Contents length: " + std::to_string(text->toPlainText().size());
    if (const auto* plain = qobject_cast<const QPlainTextEdit*>(widget))
        return ", Contents length: " + std::to_string(plain->toPlainText().size());
    return std::string();
}

std::string Line(QWidget* widget) {
    return "View Type: " + ClassName(widget) + ", Accessibility ID: " + widget->objectName().toStdString() +
           ", Accessibility Role: " + RoleName(widget) +
           ", Accessibility Help: " + widget->accessibleDescription().toStdString() +
           ", Accessibility Label: " + widget->accessibleName().toStdString() + Tail(widget, ", Title: ");
}

std::vector<std::string> Written(std::vector<std::string> lines) {
    for (const std::string& line : lines)
        qDebug().noquote() << QString::fromStdString(line);
    return lines;
}

QList<QWidget*> DirectChildren(const QWidget& widget) {
    return widget.findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly);
}

} // namespace

std::vector<std::string> LogAccessibilityInformation(const QList<QWidget*>* widgets) {
    // Returns before the list is looked at, so in a build without the log even a null list gives
    // an empty answer.
    if constexpr (!kLogBuilt)
        return {};
    // Only a null list gets this line; an empty list gives no lines.
    if (!widgets)
        return Written({"Nil array!!"});
    std::vector<std::string> lines;
    for (QWidget* widget : *widgets) {
        // Null entries are skipped, so there may be fewer lines than entries.
        if (widget)
            lines.push_back(Line(widget));
    }
    return Written(std::move(lines));
}

std::vector<std::string> LogAccessibilityPropertiesForSubviews(const QWidget& widget) {
    const QList<QWidget*> children = DirectChildren(widget);
    return LogAccessibilityInformation(&children);
}

std::vector<std::string> LogAccessibilityChildrenInNavigationOrder(const QWidget& widget) {
    const QList<QWidget*> children = DirectChildren(widget);
    QList<QWidget*> ordered;
    // Walk the focus chain from the first child; the children it does not reach follow in order.
    if (!children.isEmpty()) {
        QWidget* start = children.front();
        QWidget* current = start;
        // The focus chain is a ring that also runs through widgets which are not direct children;
        // those are passed over. With children A, B, C and a chain A, C, x, B the result is A, C,
        // B. The walk ends when all children are found or the ring is back at its start.
        do {
            if (children.contains(current) && !ordered.contains(current))
                ordered.append(current);
            current = current->nextInFocusChain();
        } while (current && current != start && ordered.size() < children.size());
    }
    // Keeps the log complete: a child that the walk missed is added at the end in object tree
    // order.
    for (QWidget* child : children) {
        if (!ordered.contains(child))
            ordered.append(child);
    }
    return LogAccessibilityInformation(&ordered);
}

std::vector<std::string> LogNextKeyViewForSubviews(const QWidget& widget) {
    if constexpr (!kLogBuilt)
        return {};
    std::vector<std::string> lines;
    for (QWidget* child : DirectChildren(widget)) {
        // The next widget may lie outside this parent, as the chain is not limited to siblings. A
        // widget alone in its ring is its own successor, which is logged as None.
        QWidget* next = child->nextInFocusChain();
        lines.push_back("View: " + ClassName(child) + ", Next Key View: " + (next && next != child ? ClassName(next) : "None") +
                        Tail(child, ", Title: "));
    }
    return Written(std::move(lines));
}

} // namespace sv::platform::accessibility
