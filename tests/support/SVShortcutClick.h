#pragma once

#include <QTest>
#include <QWidget>

// A key clicked with modifiers, as a writer presses a shortcut, after which the application holds
// no modifier any more. Qt Test releases the modifier keys with the click's modifiers still set,
// which leaves them in the application's keyboard state for every later test of the process.
inline void ClickShortcut(QWidget* widget, Qt::Key key, Qt::KeyboardModifiers modifiers)
{
    QTest::keyClick(widget, key, modifiers);
    QTest::keyRelease(widget, Qt::Key_Shift, Qt::NoModifier);
}
