#pragma once

#include "model/windows/SVStatusCaption.h"

#include <Qt>

// The modifiers held on the keyboard now, for the status line: the command modifier is Ctrl, the
// option modifier Alt and the control modifier Meta.
class SCKeyboardModifierSource : public SVModifierSource {
public:
    bool IsModifierKeyDown(int keyCode) const override;
    // Whether the held modifiers include the one of the key code; false for any other code.
    static bool IsDown(Qt::KeyboardModifiers held, int keyCode);
};
