#pragma once

#include "core/services/events/SVKey.h"

#include <Qt>

#include <optional>

// The editing and caret keys of this platform, as the actions the text view runs for them. Each
// action passes on its named key and the modifiers as the text pane's flags (command = Ctrl,
// option = Alt, control = Meta, shift), so that the navigation key table decides what a movement
// does (Ctrl+Left moves by word, Home goes to the line's start, Ctrl+Home to the text's).
enum class SCTextAction {
    kInsertTab,
    kInsertBacktab,
    kInsertNewline,
    kInsertLineBreak,
    kDeleteBackward,
    kDeleteForward,
    kDeleteWordBackward,
    kDeleteWordForward,
    kMove,             // an arrow, Home or End, without Shift
    kMoveAndModify,    // the same with Shift: the selection grows
    kScrollPage,       // Page Up or Page Down
    kScrollPageAndModify,
    kCancel,
};

struct SCKeyAction {
    SCTextAction action;
    SVKey key;
    unsigned long flags = 0; // SCGalleyTextPP's modifier bits
};

class SCLinuxKeyTable {
public:
    // The pane's flags of Qt's modifiers.
    static unsigned long ToPaneFlags(Qt::KeyboardModifiers modifiers);
    // The action of the key; none for keys that are text (or that the view handles elsewhere).
    static std::optional<SCKeyAction> Find(int qtKey, Qt::KeyboardModifiers modifiers);
};
