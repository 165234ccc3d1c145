/*
 * Tells whether a modifier key is down by asking Qt for the keyboard's state at the moment of the
 * call, not the state as of the last handled event, and testing the key code's flag.
 */
#include "ui/windows/support/SCKeyboardModifierSource.h"

#include <QGuiApplication>

bool SCKeyboardModifierSource::IsModifierKeyDown(int keyCode) const {
    return IsDown(QGuiApplication::queryKeyboardModifiers(), keyCode);
}

bool SCKeyboardModifierSource::IsDown(Qt::KeyboardModifiers held, int keyCode) {
    switch (keyCode) {
    case kCommandKey:
        return held.testFlag(Qt::ControlModifier);
    case kShiftKey:
        return held.testFlag(Qt::ShiftModifier);
    case kOptionKey:
        return held.testFlag(Qt::AltModifier);
    case kControlKey:
        return held.testFlag(Qt::MetaModifier);
    default:
        return false;
    }
}
