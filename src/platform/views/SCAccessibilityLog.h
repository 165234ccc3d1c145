#pragma once

#include <QList>
#include <QString>
#include <QWidget>

#include <string>
#include <vector>

// Accessibility diagnostics of widget trees, for debug builds only: in other builds every
// operation answers nothing and writes nothing. Lines go to the debug output and are answered.
// A button's line carries its title; a text field's line carries the length of its text, never
// the text, and nothing at all for a field in password mode.
namespace sv::platform::accessibility {

#ifdef NDEBUG
inline constexpr bool kLogBuilt = false;
#else
inline constexpr bool kLogBuilt = true;
#endif

// One line per widget: "View Type: <class>, Accessibility ID: <objectName>, Accessibility Role:
// <role>, Accessibility Help: <description>, Accessibility Label: <name>", then for a button
// ", Title: <text>", for a text field ", Contents length: <n>". A null list logs "Nil array!!".
std::vector<std::string> LogAccessibilityInformation(const QList<QWidget*>* widgets);
// The same over the widget's direct child widgets, in the object tree's order.
std::vector<std::string> LogAccessibilityPropertiesForSubviews(const QWidget& widget);
// The same over its direct child widgets in focus order.
std::vector<std::string> LogAccessibilityChildrenInNavigationOrder(const QWidget& widget);
// One line per direct child widget: "View: <class>, Next Key View: <class of the next widget in
// the focus chain, or None>", then ", Title: …" for a button, ", Contents length: …" for a field.
std::vector<std::string> LogNextKeyViewForSubviews(const QWidget& widget);

} // namespace sv::platform::accessibility

namespace sv::platform {
// The first direct child widget of the type whose object name (its accessibility id) is the id;
// children of children are not searched. Null when none matches.
template <class T>
T* ViewWithAccessibilityID(const QWidget& parent, const QString& id) {
    const QList<T*> found = parent.findChildren<T*>(id, Qt::FindDirectChildrenOnly);
    return found.isEmpty() ? nullptr : found.front();
}
} // namespace sv::platform
