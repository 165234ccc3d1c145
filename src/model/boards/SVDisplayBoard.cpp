/*
 * Ties a board to its script's list, its views and the notification centre. Setting a script
 * creates or finds the list and then either builds the board at once or waits for the script's
 * loaded message. Later notifications come in through Notify, which sorts them by sender and name
 * and passes them on to the delegates by way of ForEachDelegate. Undo and tokens go through the
 * command delegate, which is the board's own until another is set.
 */
#include "model/boards/SVDisplayBoard.h"

#include "core/services/notify/SVNotification.h"
#include "core/services/notify/SVNotificationCenter.h"
#include "core/services/notify/SVNotificationScope.h"
#include "core/services/notify/messages/SVBoardMessages.h"
#include "core/services/tokens/SVBaseToken.h"
#include "core/services/undo/SVUndoRecordingScope.h"
#include "model/boards/SVBoardScript.h"
#include "model/boards/SVDisplayBoardCmdDelegate.h"
#include "model/boards/base/SVDisplayDataDelegate.h"
#include "model/boards/SVDisplayItemFactory.h"
#include "model/boards/SVItem.h"
#include "model/boards/SVSubscriberList.h"

#include <algorithm>
#include <iostream>
#include <unordered_set>
#include <utility>

namespace {

constexpr char kScriptDestroyed[] = "Script Destroyed";
constexpr char kScriptIsLoaded[] = "Script is loaded";
constexpr char kDidUpdateItem[] = "Did update ListItem";
constexpr char kThemeChanged[] = "Theme changed";
constexpr char kSelectionChanged[] = "Board Item Selection Changed";
// The undo step hears the board's id when the board opens a recording.
constexpr int kUndoBoardRecording = 1067;

// The ids of the first list that the second does not hold, in the first's order.
SVDisplayBoard::IDs Missing(const SVDisplayBoard::IDs& from, const SVDisplayBoard::IDs& in)
{
    // Missing({A, B, C}, {B}) gives {A, C}. The set serves only the lookup; the order comes from
    // walking the first list.
    const std::unordered_set<SVUUID, SVUUIDHash> present(in.begin(), in.end());
    SVDisplayBoard::IDs missing;
    for (const SVUUID& id : from) {
        if (!present.contains(id))
            missing.push_back(id);
    }
    return missing;
}

} // namespace

// ---- the item factory's defaults ----

void SVDisplayItemFactory::FinishItem(SVItem& item, SVDisplayBoard& board)
{
    // Without a command delegate the item keeps the delegate it has.
    if (const SVDisplayBoardCmdDelegate* delegate = board.GetCommandDelegate())
        item.SetDelegate(delegate->GetItemStatusSource());
}

SVItemType SVDisplayItemFactory::GetItemType(SVListItemType) const
{
    return SVItemType::Item;
}

// ---- construction ----

SVDisplayBoard::SVDisplayBoard(const SVItemTypeRanks& ranks)
    : mRanks(ranks), mItems(SVItemTypeRanks::Less(ranks)),
      mOwnCommandDelegate(std::make_unique<SVDisplayBoardCmdDelegate>()), mCommandDelegate(mOwnCommandDelegate.get())
{
    SVNotificationCenter& centre = SVNotificationCenter::GetInstance();
    // The loaded message is not among these: AttachList asks for it from one script only, and only
    // while that script is still loading.
    for (const char* name : {kScriptDestroyed, kDidUpdateItem, kThemeChanged, kSelectionChanged})
        centre.AddObserver(this, name, nullptr);
}

SVDisplayBoard::~SVDisplayBoard()
{
    SVNotificationCenter::GetInstance().RemoveObserver(this, "");
    if (mCommandDelegate) {
        // An exception that left a destructor would end the program, so a failing detach is only
        // reported.
        try {
            mCommandDelegate->DetachBoard(*this);
        } catch (const std::exception& error) {
            std::cerr << "Detaching a board: " << error.what() << '\n';
        }
    }
    // Cleared before the recording closes, so that a request for the undo owner during the closing
    // goes to the script and not to a delegate that has already let the board go.
    mCommandDelegate = nullptr;
    mUndoRecording.reset();
}

// ---- the script ----

void SVDisplayBoard::SetScript(SVBoardScript* script)
{
    // Null is ignored and does not detach the board; the script is let go in ForgetScript.
    if (!script)
        return;
    // Set before the list is made, because the base GetListType asks mScript for the kind.
    mScript = script;
    // A board that already has an id keeps it and looks for its list under that id; only a nil id
    // makes a new list.
    if (mID.is_nil())
        mID = script->CreateList(GetListType());
    AttachList(script);
}

void SVDisplayBoard::SetScriptAndID(SVBoardScript* script, const SVUUID* id)
{
    if (!script)
        return;
    mScript = script;
    // A null pointer gets a fresh id here, and a nil id gets one from the script. The id is
    // therefore taken from the answer, not from the argument.
    mID = script->CreateListWithID(GetListType(), id ? *id : SVUUID::Generate());
    AttachList(script);
}

// Needs mScript and mID set, as the list is looked up by the id and InitFromScript may run before
// this returns.
void SVDisplayBoard::AttachList(SVBoardScript* script)
{
    mList = script->GetList(mID);
    NoteSelectionChange();
    if (script->IsScriptLoaded())
        InitFromScript();
    else
        SVNotificationCenter::GetInstance().AddObserver(this, kScriptIsLoaded, script->GetScriptSubject());
}

void SVDisplayBoard::InitFromScript() {}

SVListKind SVDisplayBoard::GetListType() const
{
    return mScript ? mScript->GetListKind(mID) : SVListKind::Unknown;
}

// Needs a script: mScript is used without a test, and Notify calls this only when the sender is
// the board's own script. The id is kept, so a later SetScript would look for a list under the
// same id.
void SVDisplayBoard::ForgetScript()
{
    mSpellCheckerProvider.reset();
    // Cleared first, so whatever reaches the board while the script drops its registrations
    // already finds it without a script.
    SVBoardScript* script = std::exchange(mScript, nullptr);
    script->ForgetBoard(mID);
    SVNotificationCenter::GetInstance().RemoveObserver(this, kScriptIsLoaded);
    mList.reset();
    NoteSelectionChange();
}

// ---- notifications ----

void SVDisplayBoard::Notify(const SVNotification& notification)
{
    const std::string name = notification.GetName();
    SVSubject* sender = notification.GetSender();
    SVSubject* ownScript = mScript ? mScript->GetScriptSubject() : nullptr;
    // Messages from the board's own script end here, whatever their name. The end of another
    // script fails this test and matches none of the names below, so it has no effect on this
    // board.
    if (ownScript && sender == ownScript) {
        if (name == kScriptDestroyed)
            ForgetScript();
        else if (name == kScriptIsLoaded) {
            // Removed before the build, so a repeated loaded message does not build the board a
            // second time.
            SVNotificationCenter::GetInstance().RemoveObserver(this, kScriptIsLoaded);
            InitFromScript();
        }
        return;
    }
    if (name == kSelectionChanged) {
        FollowSelection(notification);
    } else if (name == kDidUpdateItem) {
        const auto* message = dynamic_cast<const SVDidUpdateItem*>(notification.GetMessage());
        // The second id names the list, so updates in other lists are passed over. During a drag
        // the editors are not synchronised at all.
        if (mDragMode != kDragNone || !message || message->GetSecondID() != mID)
            return;
        const SVUUID id = message->GetFirstID();
        ForEachDelegate([this, &id](SVDisplayBoardDelegate& delegate) { delegate.SyncItemEditor(*this, id, false); });
    } else if (name == kThemeChanged) {
        ForEachDelegate([this](SVDisplayBoardDelegate& delegate) { delegate.DidChangeTheme(*this); });
    }
}

void SVDisplayBoard::FollowSelection(const SVNotification& notification)
{
    const auto* message = dynamic_cast<const SVBeatSelectionChangedMessage*>(notification.GetMessage());
    if (!message)
        return;
    SVSubject* sender = notification.GetSender();
    const bool fromDelegate = sender && sender == static_cast<SVSubject*>(mCommandDelegate);
    const auto* board = dynamic_cast<const SVDisplayBoard*>(sender);
    // A sibling is another board on the same script. The board's own posts fail the test against
    // this, which keeps it from answering itself.
    const bool fromSibling = board && board != this && mScript && board->GetScript() == mScript;
    if (!fromDelegate && !fromSibling)
        return;
    const IDs& before = message->GetPreviousSelection();
    const IDs& after = message->GetCurrentSelection();
    // With {A, B} before and {B, C} after, A is deselected and C selected, while B is in neither
    // list and its views hear nothing. The deselected ones are reported first.
    const IDs deselected = Missing(before, after);
    const IDs selected = Missing(after, before);
    // What this board posts while it follows reaches nobody.
    const SVNotificationScope quiet;
    for (const SVUUID& id : deselected)
        ForEachDelegate([this, &id](SVDisplayBoardDelegate& delegate) { delegate.DidUnselectItem(*this, id); });
    // A change sent by the command delegate leaves this board's focused item alone. After a
    // sibling's change, a single selected item is taken over only if this board holds it;
    // otherwise nothing is cleared either. None or several selected items clear the focus.
    if (!fromDelegate && (!deselected.empty() || !selected.empty())) {
        if (after.size() == 1) {
            if (FindItem(after.front()))
                if (const std::shared_ptr<SVListItem> item = FindListItem(after.front()))
                    SelectSingleItem(item);
        } else {
            ClearFocusedItem();
        }
    }
    for (const SVUUID& id : selected)
        ForEachDelegate([this, &id](SVDisplayBoardDelegate& delegate) { delegate.DidSelectItem(*this, id); });
}

void SVDisplayBoard::PostSelectionChanged(const IDs& before)
{
    // The caller must have taken the earlier selection before changing it, since the current one
    // is read here. The message lives on the stack, so the notification is good only until this
    // function returns.
    const SVBeatSelectionChangedMessage message(before, GetSelectedItemIDs(true));
    SVNotificationCenter::GetInstance().Dispatch(SVNotification(&message, this));
}

// ---- state ----

void SVDisplayBoard::SetEnabled(bool enabled)
{
    // Stored before the delegates are told, so one that asks the board back sees the new state.
    mEnabled = enabled;
    ForEachDelegate([this, enabled](SVDisplayBoardDelegate& delegate) { delegate.DidSetEnabled(*this, enabled); });
}

void SVDisplayBoard::SetSpellCheckerProvider(std::shared_ptr<SVAutoSpellCheckerProvider> provider)
{
    mSpellCheckerProvider = std::move(provider);
}

void SVDisplayBoard::SaveScrollPosition()
{
    const SVGenericPoint<int> position = GetActiveScrollPosition();
    // A board with no visible area keeps the last stored origin, so a hidden view does not
    // overwrite it.
    if (HasActiveVisibleArea())
        mScrollOrigin = position;
}

void SVDisplayBoard::SetFocused(bool focused)
{
    // Saved on gaining and on losing focus alike, but not before the board is initialised. Only
    // gaining focus is reported to the command delegate.
    if (mInitialized)
        SaveScrollPosition();
    if (focused && mCommandDelegate)
        mCommandDelegate->DidFocusBoard(*this);
}

SVGenericRect<int> SVDisplayBoard::GetActiveVisibleArea()
{
    SVGenericRect<int> area;
    ForEachDelegate([this, &area](SVDisplayBoardDelegate& delegate) {
        const auto [present, visible] = delegate.GetActiveVisibleArea(*this);
        // The last delegate with an area wins. ForEachDelegate calls active delegates after the
        // others, so an active view's area takes precedence; with none present the default
        // rectangle is returned.
        if (present)
            area = visible;
    });
    return area;
}

bool SVDisplayBoard::HasActiveVisibleArea()
{
    const SVGenericRect<int> area = GetActiveVisibleArea();
    return area.width > 0 && area.height > 0;
}

// ---- delegates ----

void SVDisplayBoard::AddDelegate(const std::shared_ptr<SVDisplayBoardDelegate>& delegate)
{
    // Held weakly: the caller must keep the delegate alive, and its entry is dropped in the first
    // round after its end. Adding one twice makes it hear each call twice.
    mDelegates.push_back(delegate);
}

void SVDisplayBoard::ForEachDelegate(const DelegateCall& call)
{
    if (!call)
        throw std::bad_function_call();
    // Taken first: a delegate may add delegates while it is called.
    std::vector<std::shared_ptr<SVDisplayBoardDelegate>> live;
    live.reserve(mDelegates.size());
    // Collects and cleans up in one pass. The strong references in live keep each delegate alive
    // through the round even if a call releases its last other owner, and they keep the plain
    // pointers in active valid.
    std::erase_if(mDelegates, [&live](const std::weak_ptr<SVDisplayBoardDelegate>& entry) {
        std::shared_ptr<SVDisplayBoardDelegate> delegate = entry.lock();
        if (!delegate)
            return true;
        live.push_back(std::move(delegate));
        return false;
    });
    // Active delegates are put off to the end, each group in the order of adding: with A active
    // and B and C not, the calls go to B, C, A. Callers that keep the last answer rely on this. A
    // delegate added during the round is first called in the next one.
    std::vector<SVDisplayBoardDelegate*> active;
    for (const std::shared_ptr<SVDisplayBoardDelegate>& delegate : live) {
        if (delegate->IsActive())
            active.push_back(delegate.get());
        else
            call(*delegate);
    }
    for (SVDisplayBoardDelegate* delegate : active)
        call(*delegate);
}

// ---- command delegate and tokens ----

void SVDisplayBoard::SetCommandDelegate(SVDisplayBoardCmdDelegate* delegate)
{
    // Null goes back to the board's own delegate instead of leaving none. A delegate passed in is
    // not owned, so it must outlive its use here or be replaced first.
    mCommandDelegate = delegate ? delegate : mOwnCommandDelegate.get();
}

bool SVDisplayBoard::GrantToken(SVBaseToken& token)
{
    // Without a command delegate the token is refused.
    return mCommandDelegate && mCommandDelegate->RequestToken(this, &token);
}

void SVDisplayBoard::ReleaseToken(SVBaseToken& token)
{
    if (mCommandDelegate)
        mCommandDelegate->ReleaseToken(this, &token);
}

void SVDisplayBoard::SetPendingDragToken(std::unique_ptr<SVBaseToken> token)
{
    mPendingDragToken = std::move(token);
}

void SVDisplayBoard::DropPendingDragToken()
{
    mPendingDragToken.reset();
}

// ---- undo ----

SVUndoable* SVDisplayBoard::GetUndoOwner() const
{
    // The delegate's answer is final, even when it is null; the script's owner is asked only when
    // there is no delegate. The cast is needed because the delegate takes a board it may change.
    if (mCommandDelegate)
        return mCommandDelegate->GetUndoOwner(const_cast<SVDisplayBoard&>(*this));
    return mScript ? &mScript->GetBoardUndoOwner() : nullptr;
}

SVUndoMgr* SVDisplayBoard::GetUndoMgr() const
{
    const SVUndoable* owner = GetUndoOwner();
    return owner ? owner->GetUndoMgr() : nullptr;
}

std::unique_ptr<SVUndoObject> SVDisplayBoard::CreateUndoObject(int actionID)
{
    // Goes straight to the script's owner and passes over the command delegate, unlike
    // GetUndoOwner.
    return mScript ? mScript->GetBoardUndoOwner().CreateUndoObject(actionID) : nullptr;
}

void SVDisplayBoard::StartUndoRecording(SVUndoable* target, int action)
{
    // The open recording has to close first. The assignment alone would construct the new scope
    // before destroying the old one, and the two would overlap.
    mUndoRecording.reset();
    mUndoRecording = std::make_unique<SVUndoRecordingScope>(target, action);
    // Sent after the scope is open, so that the board's id reaches the new step and not the one
    // before.
    NotifyUndoStep(kUndoBoardRecording, &mID);
}

void SVDisplayBoard::StopUndoRecording()
{
    mUndoRecording.reset();
}

void SVDisplayBoard::WillUndoItemAttribute(const SVUUID& id, const std::string& attribute)
{
    ForEachDelegate([&](SVDisplayBoardDelegate& delegate) { delegate.WillUndoItemAttribute(*this, id, attribute); });
}

void SVDisplayBoard::DidUndoItemAttribute(const SVUUID& id, const std::string& attribute)
{
    ForEachDelegate([&](SVDisplayBoardDelegate& delegate) { delegate.DidUndoItemAttribute(*this, id, attribute); });
}

SVDisplayBoardDelegate::UndoPreparer SVDisplayBoard::PrepareUndo()
{
    SVDisplayBoardDelegate::UndoPreparer preparer;
    ForEachDelegate([this, &preparer](SVDisplayBoardDelegate& delegate) {
        // Only a non-empty preparer replaces the earlier one, so the last delegate that offers one
        // wins, an active delegate before the others. Empty when none does.
        if (SVDisplayBoardDelegate::UndoPreparer own = delegate.PrepareUndo(*this))
            preparer = std::move(own);
    });
    return preparer;
}

// ---- the item factory ----

void SVDisplayBoard::SetItemFactory(std::unique_ptr<SVDisplayItemFactory> factory)
{
    mItemFactory = std::move(factory);
}

SVItemType SVDisplayBoard::GetItemTypeOf(SVListItemType type) const
{
    // A board without a factory answers the same plain item type as the factory's default.
    return mItemFactory ? mItemFactory->GetItemType(type) : SVItemType::Item;
}
