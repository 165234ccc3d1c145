// The replay of undo, tracked-change and alternate commands.
#include "model/collab/scripttext/SVCollabReplayHandlers.h"

#include "model/alternates/SVSPParagraphRunAlts.h"
#include "model/collab/controller/SVCollabController.h"
#include "model/collab/scripttext/SVCollabCommandArgs.h"
#include "model/collab/scripttext/SVRemoteCommandNames.h"
#include "model/collab/scripttext/SVSPTextCollabCommandDelegate.h"
#include "model/documents/SVSPDocument.h"
#include "model/elements/SVElement.h"
#include "model/runs/SVSPParagraphDataMgr.h"
#include "model/runs/SVSPParagraphRun.h"
#include "model/scripttext/SVSPText.h"
#include "model/scripttext/tokens/SVSPTextTokens.h"

#include "core/services/documents/SVChangeTracker.h"
#include "core/services/undo/SVUndoMgr.h"
#include "core/services/undo/SVUndoRecordingScope.h"
#include "core/text/ranges/SVParagraphRangeSpec.h"
#include "core/text/ranges/SVRangeConstants.h"
#include "core/text/ranges/SVRangeSpec.h"

namespace {

using Range = SVGenericRange<int>;

SVSPParagraphRun* RunAtSelection(SVSPText& text)
{
    SVSPParagraphDataMgr* runs = text.GetScriptParagraphDataMgr();
    const Range selection = text.GetRange(sv::textinterface::range::SELECTION);
    return runs ? runs->FindRun(SVPositionSpec(selection.start)) : nullptr;
}

} // namespace

void SVCollabReplayHandlers::InstallUndoAndTracking(SVSPTextCollabCommandDelegate& d)
{
    SVSPText& text = d.mText;

    // These commands change nothing through a token of their own: each runs inside its own
    // token, through which the sequencer relays it.
    // A step still recording is ended first: undoing while it records would record the undo's
    // own changes into the step being undone.
    d.Register(kRemoteCommandUndo, [&d, &text] {
        sv::sptext::PlainToken token(&text, kRemoteCommandUndo, true);
        if (!token.TryAcquire())
            return;
        d.mRemoteUndoScopes.clear();
        if (SVUndoMgr* undo = text.GetUndoMgr())
            undo->Undo();
    });
    d.Register(kRemoteCommandRedo, [&d, &text] {
        sv::sptext::PlainToken token(&text, kRemoteCommandRedo, true);
        if (!token.TryAcquire())
            return;
        d.mRemoteUndoScopes.clear();
        if (SVUndoMgr* undo = text.GetUndoMgr())
            undo->Redo();
    });

    // One open step per writer: brackets of two writers never merge, and a writer's next Start
    // closes a step its lost Stop left open.
    d.Register(kRemoteCommandStartUndoRecording, [&d, &text] {
        const std::uint64_t originator = d.mRemoteState->originatorId;
        SVCollabCommandArgs args = Args(d);
        const int action = args.Int();
        const bool merge = args.OptionalBool(false);
        sv::sptext::StartUndoToken token(&text, kRemoteCommandStartUndoRecording, true, action, merge);
        if (!token.TryAcquire())
            return;
        d.mRemoteUndoScopes.erase(originator);
        d.mRemoteUndoScopes[originator] = std::make_unique<SVUndoRecordingScope>(&text, action, merge);
    });
    d.Register(kRemoteCommandStopUndoRecording, [&d, &text] {
        sv::sptext::PlainToken token(&text, kRemoteCommandStopUndoRecording, true);
        if (token.TryAcquire())
            d.CloseUndoScope(d.mRemoteState->originatorId);
    });

    d.Register(kRemoteCommandTrackChangesStateChanged, [&d, &text] {
        SVCollabCommandArgs args = Args(d);
        unsigned char state = 0;
        if (args.HasMore())
            state = args.Byte();
        const bool flag = args.OptionalBool(false);
        if (state > SVChangeTracker::kTrackingSuspended)
            throw SVCollabCommandRejected("a track-changes state the text does not know");
        const std::shared_ptr<SVCollabController> controller = d.GetController();
        if (!controller || !controller->IsInSession())
            return;
        auto* document = dynamic_cast<SVSPDocument*>(controller->GetLockedObject(0));
        if (document && document->GetScriptText().get() == &text)
            document->SetTrackChangesState(state, flag);
    });

    const auto all = [&d, &text](bool accept) {
        SVCollabCommandArgs args = Args(d);
        const Range sent = args.OptionalRange();
        const Range range = sv::collab::IsUnresolved(sent) ? Range{0, text.GetTextSize(), false} : Mapped(d, sent);
        if (accept)
            text.AcceptTrackedChanges(SVRangeSpec(range.start, range.end));
        else
            text.RejectTrackedChanges(SVRangeSpec(range.start, range.end));
    };
    d.Register(kRemoteCommandAcceptTrackedChanges, [all] { all(true); });
    d.Register(kRemoteCommandRejectTrackedChanges, [all] { all(false); });

    // The column range addresses a part inside a dual dialogue's columns, not the script text:
    // it travels as it was sent.
    const auto one = [&d, &text](bool accept) {
        SVCollabCommandArgs args = Args(d);
        const Range range = Mapped(d, args.Range());
        const Range column = args.OptionalRange();
        if (accept) {
            if (column.start == 0x7fffffff)
                text.AcceptTrackedChange(range);
            else
                text.AcceptTrackedChange(range, column);
        } else if (column.start == 0x7fffffff) {
            text.RejectTrackedChange(range);
        } else {
            text.RejectTrackedChange(range, column);
        }
    };
    d.Register(kRemoteCommandAcceptTrackedChange, [one] { one(true); });
    d.Register(kRemoteCommandRejectTrackedChange, [one] { one(false); });

    d.Register(kRemoteCommandChooseAlt, [&d, &text] {
        const int index = Args(d).Int();
        if (SVSPParagraphRun* run = RunAtSelection(text))
            SVSPParagraphRunAlts::ChooseAlt(text, *run, index);
    });
    d.Register(kRemoteCommandAddAlt, [&text] {
        SVSPParagraphRun* run = RunAtSelection(text);
        // A Dialogue paragraph gets its run when its first alternate is added, as the writer's
        // Add Alt made it at the sender: every copy makes it at the same command.
        SVSPParagraphDataMgr* runs = text.GetScriptParagraphDataMgr();
        const Range selection = text.GetRange(sv::textinterface::range::SELECTION);
        if (!run && runs && selection.start == selection.end &&
            text.GetElementTypeAt(SVRangeSpec(selection.start)) == SVElement::kDialogue) {
            const int start = text.GetRange(SVParagraphRangeSpec(SVRangeSpec(selection.start))).start;
            run = &runs->SetRunData(SVSPParagraphRun(), start);
        }
        if (run)
            SVSPParagraphRunAlts::AddAlt(text, *run, 1);
    });
    d.Register(kRemoteCommandRemoveAlt, [&text] {
        if (SVSPParagraphRun* run = RunAtSelection(text))
            SVSPParagraphRunAlts::DeleteCurrentAlt(text, *run, 1);
    });
    d.Register(kRemoteCommandNextAlt, [&text] {
        if (SVSPParagraphRun* run = RunAtSelection(text))
            SVSPParagraphRunAlts::ShowNextAlt(text, *run, 1);
    });
    d.Register(kRemoteCommandPrevAlt, [&text] {
        if (SVSPParagraphRun* run = RunAtSelection(text))
            SVSPParagraphRunAlts::ShowPreviousAlt(text, *run, 1);
    });
}
