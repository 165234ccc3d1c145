/*
 * Maps a Qt key and its modifiers to the action the text view runs, keeping no state between
 * calls. Find works out the pane flags and three modifier tests first, then a switch on the key
 * picks the action. Only the arrows, Home and End pass on the flags as they were held; the other
 * keys carry fixed flags that suit the chosen action, so further modifiers are dropped.
 */
#include "ui/textview/SCLinuxKeyTable.h"

#include "model/textpanes/SCGalleyTextPP.h"

// The names cross over: Qt's Control sets the command flag and Qt's Meta the control flag.
// Ctrl+Shift gives kCommandFlag | kShiftFlag; other modifiers, such as the keypad's, set no bit.
unsigned long SCLinuxKeyTable::ToPaneFlags(Qt::KeyboardModifiers modifiers)
{
    unsigned long flags = 0;
    if (modifiers & Qt::ControlModifier)
        flags |= SCGalleyTextPP::kCommandFlag;
    if (modifiers & Qt::AltModifier)
        flags |= SCGalleyTextPP::kOptionFlag;
    if (modifiers & Qt::ShiftModifier)
        flags |= SCGalleyTextPP::kShiftFlag;
    if (modifiers & Qt::MetaModifier)
        flags |= SCGalleyTextPP::kControlFlag;
    return flags;
}

std::optional<SCKeyAction> SCLinuxKeyTable::Find(int qtKey, Qt::KeyboardModifiers modifiers)
{
    const unsigned long flags = ToPaneFlags(modifiers);
    const bool shift = (modifiers & Qt::ShiftModifier) != 0;
    const bool command = (modifiers & Qt::ControlModifier) != 0;
    const bool option = (modifiers & Qt::AltModifier) != 0;
    switch (qtKey) {
    case Qt::Key_Tab:
        return shift ? SCKeyAction{SCTextAction::kInsertBacktab, SVKey(SVKey::kTab), SCGalleyTextPP::kShiftFlag}
                     : SCKeyAction{SCTextAction::kInsertTab, SVKey(SVKey::kTab), 0};
    // Qt normally reports Shift+Tab as this key of its own, so Shift is not tested again.
    case Qt::Key_Backtab:
        return SCKeyAction{SCTextAction::kInsertBacktab, SVKey(SVKey::kTab), SCGalleyTextPP::kShiftFlag};
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Shift alone breaks the line; Shift with Alt or Ctrl is a plain new paragraph.
        if (shift && !option && !command)
            return SCKeyAction{SCTextAction::kInsertLineBreak, SVKey(SVKey::kEnter), SCGalleyTextPP::kShiftFlag};
        return SCKeyAction{SCTextAction::kInsertNewline, SVKey(SVKey::kEnter), 0};
    case Qt::Key_Backspace:
        // Ctrl alone decides between word and character: Shift+Backspace deletes one character and
        // passes no flag.
        return command ? SCKeyAction{SCTextAction::kDeleteWordBackward, SVKey(SVKey::kDelete), SCGalleyTextPP::kCommandFlag}
                       : SCKeyAction{SCTextAction::kDeleteBackward, SVKey(SVKey::kDelete), 0};
    case Qt::Key_Delete:
        return command ? SCKeyAction{SCTextAction::kDeleteWordForward, SVKey(SVKey::kFwdDelete), SCGalleyTextPP::kCommandFlag}
                       : SCKeyAction{SCTextAction::kDeleteForward, SVKey(SVKey::kFwdDelete), 0};
    case Qt::Key_Escape:
        return SCKeyAction{SCTextAction::kCancel, SVKey(SVKey::kEsc), 0};
    case Qt::Key_PageUp:
    case Qt::Key_PageDown: {
        const SVKey key(qtKey == Qt::Key_PageUp ? SVKey::kPageUp : SVKey::kPageDown);
        return shift ? SCKeyAction{SCTextAction::kScrollPageAndModify, key, SCGalleyTextPP::kShiftFlag}
                     : SCKeyAction{SCTextAction::kScrollPage, key, 0};
    }
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_Home:
    case Qt::Key_End: {
        // Left is the starting value, which is why Key_Left has no branch below.
        std::uint32_t code = SVKey::kLeftArrow;
        if (qtKey == Qt::Key_Right)
            code = SVKey::kRightArrow;
        else if (qtKey == Qt::Key_Up)
            code = SVKey::kUpArrow;
        else if (qtKey == Qt::Key_Down)
            code = SVKey::kDownArrow;
        else if (qtKey == Qt::Key_Home)
            code = SVKey::kHome;
        else if (qtKey == Qt::Key_End)
            code = SVKey::kEnd;
        // Ctrl+Shift+Right becomes kMoveAndModify with kRightArrow and both the command and shift
        // bits.
        return SCKeyAction{shift ? SCTextAction::kMoveAndModify : SCTextAction::kMove, SVKey(code), flags};
    }
    default:
        return std::nullopt;
    }
}
