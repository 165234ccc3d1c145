/*
 * Turns key events and mouse tracking into engine calls and carries the result over to linked
 * texts. CharTyped offers a key to the overridable HandleKeyDown first; if that declines, ActionOf
 * sorts the key into a kind with its characters, and the key then either moves the selection or
 * edits the text inside one undo step. Engine calls that change the text or selection are made
 * under the text's mutex, and the change notifications go out after that block has ended.
 * TrackClick follows the same pattern for the mouse.
 */
#include "model/galleytext/text/SVGalleyText.h"

#include "core/services/events/SVEvent.h"
#include "core/services/undo/SVUndoRecordingScope.h"
#include "model/galleytext/base/GalleyTextStrings.h"
#include "model/galleytext/text/SVGalleyUndoCodes.h"
#include "model/galleytext/text/SVGalleyTextNotifications.h"

#include <algorithm>
#include <utility>

namespace {

namespace notices = SVGalleyTextNotifications;
namespace codes = SVGalleyUndoCodes;

// What a key does to the text.
enum class KeyKind {
    kNone,          // not a key the text handles
    kMove,          // moves the caret or the selection only
    kType,          // inserts its characters
    kDelete,        // deletes backward
    kForwardDelete, // deletes forward
};

// For a move, an arrow of 0 or more is used and chars is ignored; at -1 the characters are sent
// instead.
struct KeyAction {
    KeyKind kind = KeyKind::kNone;
    std::u16string chars;   // what goes to the engine
    std::int64_t arrow = -1; // an engine arrow-key verb instead of characters
};

// Named keys take their characters from the engine's own control table, so the engine recognises
// what it is sent. A kind of kNone makes CharTyped refuse the key.
KeyAction ActionOf(const SVKeyEvent& event, const gal_control_chars& controls)
{
    const SVKey key = event.GetKey();
    KeyAction action;
    switch (key.GetCode()) {
    case SVKey::kLeftArrow:
        return {KeyKind::kMove, std::u16string(1, controls.left_arrow_char)};
    case SVKey::kRightArrow:
        return {KeyKind::kMove, std::u16string(1, controls.right_arrow_char)};
    case SVKey::kUpArrow:
        return {KeyKind::kMove, std::u16string(1, controls.up_arrow_char)};
    case SVKey::kDownArrow:
        return {KeyKind::kMove, std::u16string(1, controls.down_arrow_char)};
    case SVKey::kHome:
        // Home and End carry Shift inside the verb. The four arrow keys above do not: CharTyped
        // adds the extension for them when it sends the character.
        return {KeyKind::kMove, {}, gal_arrow_doc_start | (event.IsShiftDown() ? gal_arrow_extend : 0)};
    case SVKey::kEnd:
        return {KeyKind::kMove, {}, gal_arrow_doc_end | (event.IsShiftDown() ? gal_arrow_extend : 0)};
    case SVKey::kDelete:
        return {KeyKind::kDelete, std::u16string(1, controls.backspace_char)};
    case SVKey::kFwdDelete:
        return {KeyKind::kForwardDelete, std::u16string(1, controls.delete_char)};
    case SVKey::kEnter:
        // Shift+Enter breaks the line inside its paragraph.
        return {KeyKind::kType, std::u16string(1, event.IsShiftDown() ? controls.lf_char : controls.cr_char)};
    case SVKey::kTab:
        return {KeyKind::kType, std::u16string(1, controls.tab_char)};
    default:
        break;
    }
    // Digit keys are accepted by their code range, so they count as text even where IsCharacter
    // answers false.
    const bool digit = key.GetCode() >= SVKey::kNum0 && key.GetCode() <= SVKey::kNum0 + 9;
    if (!key.IsCharacter() && !digit)
        return action;
    // Characters typed with Command or Control are shortcuts, not text.
    if (event.IsCommandDown() || event.IsControlDown())
        return action;
    // The event's own characters win; the key's text only stands in when the event has none.
    const std::string& typed = event.GetCharacters().empty() ? key.GetText() : event.GetCharacters();
    std::u16string chars = StringToGalleyText(typed);
    // Control characters other than the ones the named keys stand for are never typed in.
    std::erase_if(chars, [](char16_t unit) { return unit < 0x20 || unit == 0x7F; });
    // Nothing printable was left, for instance from a lone 0x01, so the key is not handled.
    if (chars.empty())
        return action;
    return {KeyKind::kType, std::move(chars)};
}

int UndoActionOf(KeyKind kind)
{
    switch (kind) {
    case KeyKind::kDelete:
        return codes::kActionDelete;
    case KeyKind::kForwardDelete:
        return codes::kActionForwardDelete;
    default:
        return codes::kActionTyping;
    }
}

} // namespace

bool SVGalleyText::HandleKeyEvent(const SVKeyEvent& event)
{
    return CharTyped(event);
}

void SVGalleyText::HandleKey(const SVKeyEvent&) {}

bool SVGalleyText::CharTyped(const SVKeyEvent& event)
{
    // An event already marked as handled is treated like one the override took: DidHandleKey still
    // runs and the text stays as it is.
    if (HandleKeyDown(event) || event.IsHandled()) {
        DidHandleKey(event);
        return true;
    }
    const memory_ref doc = GetGalleyRef();
    const KeyAction action = ActionOf(event, gal_get_globals(doc)->controls);
    if (action.kind == KeyKind::kNone)
        return false;
    const bool edits = action.kind != KeyKind::kMove;
    // A read-only text still lets the caret move; edits are refused before an undo step opens or a
    // linked text is touched.
    if (edits && IsReadOnly())
        return false;

    bool changed = false;
    {
        std::scoped_lock lock(GetMutex());
        // Taken before anything changes: linked texts are given this selection, and it decides
        // later whether the key only inserts.
        const SVGenericRange<int> selection = GetSelectionRange();
        const int16_t drawMode = EngineDrawMode(true);
        if (!edits) {
            if (action.arrow >= 0)
                gal_do_arrow_key(doc, action.arrow, drawMode);
            else
                InsertTyped(action.chars, event.IsShiftDown() ? gal_key_extend : 0, drawMode, 0);
            const SVGenericRange<int> after = GetSelectionRange();
            // Linked texts take the resulting selection instead of repeating the key, so an up or
            // down move ends at the same offsets even where their lines break differently.
            RepeatOnLinkedText([&](SVGalleyText& linked) { linked.DoSetSelection(after, false); });
            changed = after != selection;
        } else {
            SVUndoRecordingScope undoStep(this, UndoActionOf(action.kind));
            if (action.kind == KeyKind::kType && !selection.IsEmpty())
                WillTypeOverSelection(event);
            // Linked texts repeat the edit on the same selection, without drawing, before this
            // text changes. SetLinkedText gives them this text's lock, so locking again relies on
            // the mutex being recursive.
            RepeatOnLinkedText([&](SVGalleyText& linked) {
                std::scoped_lock linkedLock(linked.GetMutex());
                linked.DoSetSelection(selection, false);
                linked.InsertTyped(action.chars, 0, gal_draw_none, 0);
            });
            // While changes are tracked the tracked-changes code reports what it marks deleted;
            // only a key that just inserts is reported here then.
            const bool justInserts = action.kind == KeyKind::kType && selection.IsEmpty();
            // Reported before InsertTyped, while the old text is still there. With tracking on, a
            // letter typed at a caret is reported, but one typed over three selected units is not.
            if (!IsTrackingNow() || justInserts)
                NoteEditForUndo(codes::kKeyEvent, &event);
            const int sizeBefore = SVGalleyWrapper::GetTextSize();
            const int result = InsertTyped(action.chars, 0, drawMode, 0);
            // The size alone would miss one selected unit replaced by one typed unit, as 10 units
            // stay 10.
            changed = result != 0 || SVGalleyWrapper::GetTextSize() != sizeBefore;
            if (changed)
                ChangeNotice(65, false);
            // What the text does after the key belongs to the key's step: one key, one step.
            AfterCharTyped(event);
        }
    }
    // A key that changed nothing, such as a backspace with nothing to delete, posts no notice but
    // still counts as handled.
    if (changed)
        PostNotification(edits ? notices::kTextChanged : notices::kSelectionChanged);
    DidHandleKey(event);
    return true;
}

void SVGalleyText::SetMouseListener(std::shared_ptr<SVMouseListener> listener)
{
    mMouseListener = std::move(listener);
}

void SVGalleyText::TrackClick(const SVGenericPoint<int>& point, int verb, int modifiers)
{
    bool moved = false;
    {
        std::scoped_lock lock(GetMutex());
        const SVGenericRange<int> before = GetSelectionRange();
        // The engine's point takes the vertical coordinate first.
        const co_ordinate at{point.y, point.x};
        gal_mouse_select(GetGalleyRef(), &at, verb, static_cast<int16_t>(modifiers), nullptr, verb == gal_mouse_drag);
        const SVGenericRange<int> after = GetSelectionRange();
        RepeatOnLinkedText([&](SVGalleyText& linked) { linked.DoSetSelection(after, false); });
        moved = after != before;
    }
    if (moved)
        PostNotification(SVGalleyTextNotifications::kSelectionChanged);
    // Runs on every mouse-up, also when the selection did not move, and after the lock is
    // released.
    if (verb == gal_mouse_up)
        RunMouseUpAction();
}

void SVGalleyText::RunMouseUpAction()
{
    // The member is emptied before the call, so an action runs once, and one that it sets itself
    // is kept for the next mouse-up.
    if (MouseUpAction action = std::exchange(mMouseUpAction, nullptr))
        action();
}

// An override that returns true keeps the key from the text entirely; false lets CharTyped go on.
bool SVGalleyText::HandleKeyDown(const SVKeyEvent&)
{
    return false;
}

// Called with the lock held and the undo step open, before linked texts or this text lose the
// selection.
void SVGalleyText::WillTypeOverSelection(const SVKeyEvent&) {}

// Called for every edit key that reaches the engine, even when it changed nothing.
void SVGalleyText::AfterCharTyped(const SVKeyEvent&) {}

// Called last and outside CharTyped's lock, on both paths that answer true; refused keys do not
// reach it.
void SVGalleyText::DidHandleKey(const SVKeyEvent&) {}
