/*
 * Opens a dual dialogue in place, after checking that no other writer of the session holds the one
 * already open. The check and the opening are separate steps: Run chains them, while the embed
 * server's two callbacks each build a temporary action and look the session up anew. Both steps
 * cast the stored text to a script text and give up when it is none. After a successful opening
 * the new selection is announced to the session first and then set locally.
 */
#include "model/collab/document/SVExpandDualDialogueAction.h"

#include "model/collab/controller/SVCollabController.h"
#include "model/collab/scripttext/SVRemoteCommandNames.h"
#include "model/scripttext/SVSPText.h"
#include "model/scripttext/dualdialogue/SVDualDialogueEmbedServer.h"
#include "model/scripttext/tokens/SVSPTextTokens.h"

#include "core/services/app/SVApp.h"
#include "core/services/app/SVCollabFactory.h"
#include "core/services/app/SVUsageEvents.h"
#include "core/services/dialogs/SVDialogFactory.h"
#include "core/services/dialogs/SVDialogTypeImp.h"
#include "core/text/ranges/SVRangeSpec.h"

SVExpandDualDialogueAction::SVExpandDualDialogueAction(SVGalleyText* text, int position, SVGenericRange<int> selection)
    : mText(text), mPosition(position), mSelection(selection)
{
}

// mSessionGiven separates a null session passed on purpose from one not passed at all; only in the
// second case does MayOpen call FindSession.
SVExpandDualDialogueAction::SVExpandDualDialogueAction(SVGalleyText* text, int position,
                                                       SVGenericRange<int> selection,
                                                       const SVCollabController* session)
    : mText(text), mPosition(position), mSelection(selection), mSessionGiven(true), mSession(session)
{
}

const SVCollabController* SVExpandDualDialogueAction::FindSession()
{
    const auto& factory = SVCollabFactory::GetInstance();
    const auto& app = SVApp::GetInstance();
    if (!factory || !app || !factory->IsSessionDocument(app->GetActiveDocument()))
        return nullptr;
    return dynamic_cast<const SVCollabController*>(factory->GetController());
}

bool SVExpandDualDialogueAction::IsHeldByCollaborator(const SVCollabController& session) const
{
    auto* script = dynamic_cast<SVSPText*>(mText);
    // The cast is used untested: callers must first make sure, as MayOpen does, that the text is a
    // script text and that a dual dialogue is open.
    const SVGenericRange<int> open = script->GetDualDialogueInEdit().range;
    const auto inside = [&open](const SVCollabSelection& selection) {
        // A selection that never arrived counts as inside: that writer may be editing there.
        if (selection.start == 0x7fffffff && selection.end == 0)
            return true;
        // Both ends count as inside: with 100 to 140 open, a caret at 140 is inside, while a
        // selection from 90 to 120 is not.
        return open.start <= selection.start && selection.end <= open.end;
    };
    constexpr std::uint32_t lock = SVCollabController::kDocumentControlLock;
    const std::uint64_t me = session.GetMyUserId();
    // This writer's selection is the text's own; the others' are the ones the session recorded.
    const SVGenericRange<int> own = script->GetSelectionRange();
    const bool mine = inside(SVCollabSelection{own.start, own.end, false});
    bool other = false;
    // This writer's own record may still stand under id 0 (before it had a session id).
    for (const auto& [id, user] : session.GetUsers())
        if (user && id != me && id != 0)
            other = other || inside(session.GetUserSelection(lock, id));
    // With this writer inside and nobody else, the answer is false and another dual dialogue may
    // open. With this writer outside it is true, even if no other writer is inside.
    return !mine || other;
}

void SVExpandDualDialogueAction::Run(const SVMouseEvent&)
{
    if (MayOpen())
        Open();
}

bool SVExpandDualDialogueAction::MayOpen() const
{
    auto* script = dynamic_cast<SVSPText*>(mText);
    if (!script)
        return false;
    const SVCollabController* session = mSessionGiven ? mSession : FindSession();
    if (session && script->IsDualDialogueInEdit() && IsHeldByCollaborator(*session)) {
        ShowAlert(kInUseMessage, std::string(), kAlertOK, kInformationalDialogType);
        return false;
    }
    return true;
}

void SVExpandDualDialogueAction::Open()
{
    auto* script = dynamic_cast<SVSPText*>(mText);
    if (!script)
        return;
    TrackUsageEvent("DDOpen");
    // The selection goes inside the dual dialogue that opened, where it starts; when none opened
    // (none there any more, or the edit refused) it stays where it is.
    const int opened = script->BeginEditDualDialogue(SVPositionSpec(mPosition), 0, mSelection);
    if (opened < 0)
        return;
    // The stored selection counts from the start of the opened dual dialogue: opened at 50, a
    // selection of 2 to 5 becomes 52 to 55.
    const SVGenericRange<int> range(opened + mSelection.start, opened + mSelection.end, false);
    {
        // The other writers learn where this writer's selection went.
        sv::sptext::SelectionToken token(script, kRemoteCommandDirectSelectionChanged, true, range);
        token.TryAcquire();
    }
    // Runs after the token's scope has closed, and whether or not the token was acquired.
    script->SetSelection(SVRangeSpec(range.start, range.end), false);
}

void SVExpandDualDialogueAction::InstallInPlaceOpening(std::function<const SVCollabController*()> session)
{
    SVDualDialogueEmbedServer::InPlaceOpening opening;
    opening.mayOpen = [session](SVSPText& text) {
        // Offset 0 and the empty range are fillers, as MayOpen reads neither. An empty session
        // function gives a null session, which counts as given, so FindSession is not called.
        return SVExpandDualDialogueAction(&text, 0, SVGenericRange<int>(0, 0, false), session ? session() : nullptr).MayOpen();
    };
    opening.open = [session](SVSPText& text, int offset, const SVGenericRange<int>& selection) {
        SVExpandDualDialogueAction(&text, offset, selection, session ? session() : nullptr).Open();
    };
    SVDualDialogueEmbedServer::SetInPlaceOpening(std::move(opening));
}
