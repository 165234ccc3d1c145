// The replay of dual-dialogue commands.
#include "model/collab/scripttext/SVCollabReplayHandlers.h"

#include "model/collab/controller/SVCollabController.h"
#include "model/collab/scripttext/SVCollabCommandArgs.h"
#include "model/collab/scripttext/SVRemoteCommandNames.h"
#include "model/collab/scripttext/SVSPTextCollabCommandDelegate.h"
#include "model/commands/SVElementCommands.h"
#include "model/scripttext/SVSPText.h"

#include "core/text/ranges/SVRangeConstants.h"
#include "core/text/ranges/SVRangeSpec.h"

#include <limits>

namespace {

using Range = SVGenericRange<int>;

// True only when a controller exists and says that this copy owns the lock named by the command's
// state. A command without a lock id is tested against lock 0.
bool OwnsCommandLock(SVSPTextCollabCommandDelegate& d, const SVRemoteCommandState& state)
{
    const std::shared_ptr<SVCollabController> controller = d.GetController();
    return controller && controller->IsLockOwner(state.lockId ? *state.lockId : 0);
}

} // namespace

// The handlers keep references to the delegate and its text, so both must outlive the
// registrations. Nothing is replayed here: the arguments and the remote state are read when a
// command runs.
void SVCollabReplayHandlers::InstallDualDialogues(SVSPTextCollabCommandDelegate& d)
{
    SVSPText& text = d.mText;

    d.Register(kRemoteCommandInsertDualDialogue, [&d, &text] {
        SVCollabCommandArgs args = Args(d);
        const int sent = args.Int();
        // A single offset travels as an empty range, since Mapped works on ranges; with nothing
        // selected, its start is the whole answer.
        const Range at = Mapped(d, {sent, sent, false});
        text.InsertDualDialogue(SVPositionSpec(at.start), true, 0, true);
    });

    d.Register(kRemoteCommandExpandDualDialogue, [&d, &text] {
        SVCollabCommandArgs args = Args(d);
        const int sent = args.Int();
        // Not const, because IsDualDialogueInEdit gets its address and may change it; the
        // expansion further down uses whatever value it then holds.
        int offset = Mapped(d, {sent, sent, false}).start;
        // An object already in edit is closed rather than expanded. The lock's owner runs the full
        // toggle command, while any other copy just resets the in-edit range to the unresolved
        // value (start 0x7fffffff, end 0).
        if (text.IsDualDialogueInEdit(&offset)) {
            if (OwnsCommandLock(d, *d.mRemoteState))
                SVToggleDualDialogueCommand(&text, 0).Execute();
            else
                text.SetDualDialogueInEdit({0x7fffffff, 0, false});
            return;
        }
        text.ExpandDualDialogueAt(SVPositionSpec(offset), true, false);
    });

    d.Register(kRemoteCommandBeginEditDualDialogue, [&d, &text] {
        SVCollabCommandArgs args = Args(d);
        const int sent = args.Int();
        // Left unmapped, because it counts from the start of the dual dialogue and not from the
        // start of the text.
        const Range inner = args.OptionalRange();
        int position = Mapped(d, {sent, sent, false}).start;
        const SVRemoteCommandState& state = *d.mRemoteState;
        const std::uint32_t lockId = state.lockId ? *state.lockId : 0;
        const std::shared_ptr<SVCollabController> controller = d.GetController();
        if (controller && controller->IsLockOwner(lockId)) {
            // Must be taken before SetSelection overwrites it: it is handed back to the lock's
            // owner as that user's selection, while the originator gets the new caret.
            const Range kept = text.GetRange(sv::textinterface::range::SELECTION);
            text.SetSelection(SVRangeSpec(position, position), false);
            if (const SVCollabLock* lock = controller->FindLock(static_cast<int>(lockId)))
                controller->SetUserSelection(lockId, lock->owner, {kept.start, kept.end, kept.flag});
            controller->SetUserSelection(lockId, state.originatorId, {position, position, false});
            // Closing other objects can change offsets. The selection was put at the position
            // beforehand, so the place to open is read back from it afterwards.
            text.CloseDDsInEditWithMode(2);
            position = text.GetRange(sv::textinterface::range::SELECTION).start;
        }
        const int opened = text.BeginEditDualDialogue(SVPositionSpec(position), 0, inner);
        if (sv::collab::IsUnresolved(inner) || opened < 0)
            return;
        // The inner selection, relative to where the object opened, in 64 bits.
        const std::int64_t start = static_cast<std::int64_t>(inner.start) + opened;
        const std::int64_t end = static_cast<std::int64_t>(inner.end) + opened;
        // With the object opened at 120, an inner selection of 3 to 8 becomes 123 to 128 and is
        // dropped if the text is shorter than 128. Passing this test also means that the casts to
        // int lose nothing.
        if (start < 0 || end < start || end > text.GetTextSize())
            return;
        const Range selection{static_cast<int>(start), static_cast<int>(end), false};
        // The sender's own copy moves its real selection; elsewhere the controller merely records
        // where the originator now is, and the local selection stays.
        if (d.IsOwnCommand()) {
            text.SetSelection(SVRangeSpec(selection.start, selection.end), false);
            d.SetDirectSelectionRange(selection);
        } else if (controller) {
            controller->SetUserSelection(lockId, state.originatorId, {selection.start, selection.end, false});
        }
    });

    // Takes no arguments, so nothing is mapped: whatever is open for editing is closed.
    d.Register(kRemoteCommandEndEditDualDialogue, [&text] { text.CloseDDsInEdit(true, false); });
}
