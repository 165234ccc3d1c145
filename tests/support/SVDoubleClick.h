#pragma once

#include <QPoint>
#include <QTest>
#include <QWidget>

// The second press of a double click and its release, as the window system gives them, after
// which the application holds no button. Qt Test's double click on a widget sends the
// double-click event alone and leaves its button held in the application's state for every later
// test of the process. The first click of the pair is the caller's (QTest::mouseClick).
inline void DoubleClick(QWidget* widget, QPoint at, Qt::KeyboardModifiers modifiers = Qt::NoModifier,
                        Qt::MouseButton button = Qt::LeftButton)
{
    QTest::mouseDClick(widget, button, modifiers, at);
    QTest::mouseRelease(widget, button, modifiers, at);
}
