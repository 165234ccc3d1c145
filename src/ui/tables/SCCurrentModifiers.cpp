/*
 * Polls the window system, so the answer can differ from the modifiers of the event being handled.
 */
#include "ui/tables/SCCurrentModifiers.h"

#include <QGuiApplication>

Qt::KeyboardModifiers sv::ui::tables::GetCurrentModifierFlags() { return QGuiApplication::queryKeyboardModifiers(); }
