#pragma once

#include "core/services/events/SVEvent.h"

#include <Qt>

#include <string>

class QKeyEvent;
class QMouseEvent;
class QString;

// Turns Qt's keyboard and mouse events into the core's events, stamped with the monotonic
// clock (constructing them records the last input). One modifier mapping holds for the whole
// program: command is Qt's Control modifier, option is Alt and control is Meta. Named keys get
// the characters and platform key codes of the core's key table; keypad digits and the keypad's
// Enter are told apart by Qt's keypad modifier.
class SCEventConverter {
public:
    static SVModifierFlags ToModifierFlags(Qt::KeyboardModifiers modifiers);

    // The key of a Qt key with its modifiers and text. A key that only changes modifiers
    // (Shift, Control, Alt, Meta and the like) gives an empty character key.
    static SVKey ToKey(int qtKey, Qt::KeyboardModifiers modifiers, const QString& text);
    // The key event, with the character of its key without Shift beside the key (Qt reports
    // Shift+1 as "!", and the shortcuts of text macros name the digit).
    static SVKeyEvent ToKeyEvent(const QKeyEvent& event);
    // The character of a character key without Shift: the digit of a key of the digit row (by
    // its hardware code, on the X11 and Wayland platforms), else with Shift held the letter in
    // lower case or the unshifted character of the US layout; empty when none is known.
    static std::string UnshiftedText(const SVKey& key, Qt::KeyboardModifiers modifiers, quint32 scanCode);

    // Buttons: left (also for none), right, middle, back and forward by the codes of
    // SVMouseEvent. The click count is the given one; by default 2 for a double click, 1 for a
    // press or release, 0 for a move.
    static std::int32_t ToButton(Qt::MouseButton button);
    static SVMouseEvent ToMouseEvent(const QMouseEvent& event, int clickCount = -1);

    // Whether a Qt key only changes modifiers.
    static bool IsModifierKey(int qtKey);
    // Keeps the typing state's key-released flag: cleared on a key press, set on its release.
    // Auto-repeated presses and releases and modifier keys change nothing.
    static void NoteKeyTransition(const QKeyEvent& event);
};

// The platform's current modifier keys, for the core's shortcut test. Without a
// QGuiApplication none is held.
class SCModifierKeys : public SVModifierKeys {
public:
    SVModifierFlags GetCurrentModifiers() const override;
    bool IsMouseButtonDown() const override;
};

namespace sv::platform {
// Installs SCModifierKeys in the modifier-keys singleton.
void InstallModifierKeys();
} // namespace sv::platform
