#include "model/script/SVScript.h"

#include "core/services/logs/SVErrorHandler.h"
#include "core/services/loop/SVPeriodicActionFactory.h"
#include "core/services/notify/SVNotification.h"
#include "core/services/notify/SVNotificationCenter.h"
#include "core/text/colors/SVColorMenuMgr.h"
#include "core/text/colors/SVNamedColor.h"
#include "core/text/ranges/SVRangeConstants.h"
#include "core/text/ranges/SVRangeSpec.h"
#include "model/alternates/AttachAlternates.h"
#include "model/scripttext/tracking/AttachTrackedChanges.h"
#include "model/scripttext/omitted/SVOmitSceneUndoObject.h"
#include "model/cast/SVCharacterTraits.h"
#include "model/elements/SVAutoContinuedsPasses.h"
#include "model/elements/SVTextProcessor.h"
#include "model/notes/AttachScriptNotes.h"
#include "model/notes/SVScriptNoteMgr.h"
#include "model/pagination/continueds/SVMoreContinued.h"
#include "model/boards/SVDisplayBoard.h"
#include "model/boards/SVListItem.h"
#include "model/revisions/SVDeletionMgr.h"
#include "model/script/filters/SVFilterSetManagerBase.h"
#include "model/script/SVScriptBoardKinds.h"
#include "model/scripttext/SVSPText.h"
#include "model/tags/SVTagManager.h"

#include <algorithm>
#include <charconv>
#include <exception>
#include <iostream>
#include <stdexcept>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

namespace {

constexpr char kTextChanged[] = "Text Changed";
constexpr char kSceneNumbersChanged[] = "Scene Numbers Changed";
constexpr char kBuildSceneListAtIdle[] = "build scene list at idle";
constexpr char kCastListSortOrderChanged[] = "castlist sort order changed";
constexpr char kRebuildSceneCastList[] = "Rebuild Scene Cast List in Const function";
constexpr char kDocumentOpening[] = "document is being opened";
constexpr char kDocumentOpened[] = "document has finished opening";
constexpr char kDocumentSaving[] = "document is being saved";
constexpr char kScriptIsLoaded[] = "Script is loaded";
constexpr char kDidRebuildSceneList[] = "did rebuild scene list";
constexpr char kTextUpdatedRange[] = "Text Updated Range";
constexpr char kGeneralRefreshNavigator[] = "General Refresh Navigator";
constexpr char kScriptDestroyed[] = "Script Destroyed";
constexpr char kDocModified[] = "Doc Modified";
constexpr char kTargetScriptLengthChanged[] = "Target Script Length Changed";
constexpr char kDocumentRefreshed[] = "document refreshed";

// A decimal offset of a notification's info, within the range of an int; none otherwise.
std::optional<int> ScriptParseOffset(const std::string& info)
{
    const char* first = info.data();
    const char* last = info.data() + info.size();
    while (first != last && (*first == ' ' || *first == '\t' || *first == '\n' || *first == '\r'))
        ++first;
    if (first != last && *first == '+')
        ++first;
    int value = 0;
    const auto [end, error] = std::from_chars(first, last, value);
    if (error != std::errc() || end == first)
        return std::nullopt;
    return value;
}

// The palette's colours under their names, made once: every script's text starts with them.
const std::vector<SVNamedColor>& PaletteNamedColors()
{
    static const std::vector<SVNamedColor> named = [] {
        std::vector<SVNamedColor> colors;
        colors.reserve(SVColorMenuMgr::GetPaletteColors().size());
        for (const SVColor& color : SVColorMenuMgr::GetPaletteColors())
            colors.emplace_back(color, color.GetName());
        return colors;
    }();
    return named;
}

// The undo makers every script text starts with, made once: they hold no state, so a text without
// makers of its own shares them instead of registering each one.
const std::shared_ptr<const SVSPTextUndoMakers>& ScriptTextUndoMakers()
{
    static const std::shared_ptr<const SVSPTextUndoMakers> makers = [] {
        auto table = std::make_shared<SVSPTextUndoMakers>();
        sv::alternates::AttachAlternates(*table);
        sv::tracking::AttachTrackedChanges(*table);
        SVOmitSceneUndoObject::Attach(*table);
        return table;
    }();
    return makers;
}

// Runs one queued action; a failure is logged and the caller goes on with the next one.
template <typename Action>
void ScriptRunLogged(const std::string& title, const Action& action)
{
    try {
        action();
    } catch (const std::exception& error) {
        SVErrorHandler().LogError(title, error.what());
    } catch (...) {
        SVErrorHandler().LogError(title, "unknown exception");
    }
}

} // namespace

SVScript::SVScript(SVUndoable* undoOwner) : SVScript(nullptr, undoOwner) {}

SVScript::SVScript(WithoutDocument)
    : mDeletionMgr(std::make_unique<SVDeletionMgr>()), mMoreContinued(std::make_unique<SVMoreContinued>()),
      mUndoOwner(nullptr), mWithoutDocument(true), mCharacterTraits(std::make_unique<SVCharacterTraits>())
{
    SetUpText();
}

SVScript::SVScript(std::shared_ptr<SVSPText> adopted, SVUndoable* undoOwner)
    : mText(std::move(adopted)), mDeletionMgr(std::make_unique<SVDeletionMgr>()),
      mMoreContinued(std::make_unique<SVMoreContinued>(undoOwner ? SVMoreContinued::DocumentDefaults()
                                                                 : SVMoreContinued())),
      mUndoOwner(undoOwner), mListMgr(std::make_unique<SVListMgr>()),
      mCharacterTraits(std::make_unique<SVCharacterTraits>())
{
    SetUpText();
    if (const ProcessorMaker& make = ProcessorMakerEntry(ProcessorKind::AutoContinueds))
        mAutoContinueds = make(*this);
    if (mAutoContinueds) {
        mAutoContinueds->SetEnabled(true);
        mContinuedsPasses = dynamic_cast<SVAutoContinuedsPasses*>(mAutoContinueds.get());
    }
    if (const ProcessorMaker& make = ProcessorMakerEntry(ProcessorKind::AutoCastList))
        mAutoCastList = make(*this);
    if (mAutoCastList)
        mAutoCastList->SetEnabled(true);
    SVNotificationCenter& centre = SVNotificationCenter::GetInstance();
    SVSubject* text = mText.get();
    centre.AddObserver(this, kTextChanged, text);
    centre.AddObserver(this, kSceneNumbersChanged, text);
    centre.AddObserver(this, kBuildSceneListAtIdle, this);
    centre.AddObserver(this, kCastListSortOrderChanged, this);
    centre.AddObserver(this, kRebuildSceneCastList, this);
    centre.AddObserver(this, kDocumentOpening, this);
    centre.AddObserver(this, kDocumentOpened, this);
    centre.AddObserver(this, kDocumentOpening, text);
    centre.AddObserver(this, kDocumentOpened, text);
    centre.AddObserver(this, kDocumentSaving, nullptr);

    if (const SVPeriodicActionFactory::Holder& factory = SVPeriodicActionFactory::GetInstance())
        mInvoker = factory->CreateRepeatingInvoker(static_cast<SVPeriodicAction*>(this), 2.0);

    // One board of every entered kind, in kind order (the Arcway at 0, the Plotwall at 1).
    for (const auto& [kind, entry] : SVScriptBoardKinds::GetAll()) {
        const SVUUID listID = CreateList(entry.listKind);
        if (std::shared_ptr<SVDisplayBoard> board = entry.make(*this, listID))
            AddBoard(kind, board);
        else
            RemoveList(listID);
    }
    mDefaultList = CreateList(SVListKind::Selection);
}

void SVScript::SetUpText()
{
    if (mText)
        mText->SetScript(this);
    else if (mWithoutDocument)
        // Nothing prints or stores the text of a script without document: its header and footer
        // are filled in only if something asks for them.
        mText = std::make_shared<SVSPText>(this, 0, SVHeaderMgr::Defaults::kOnDemand);
    else
        mText = std::make_shared<SVSPText>(this, 0);
    mText->SetSelf(mText);
    sv::notes::AttachScriptNotes(*mText);
    // The undo steps of alternates, tracked changes and omitted scenes (omitting a scene is undone
    // by its own step; restoring one puts its text back).
    mText->AddMissingUndoMakers(ScriptTextUndoMakers());
    mText->SetOmittedSceneActions({[this](int position) { GetScene(GetSceneIndexAt(position)).Unomit(); }, nullptr});
    mDeletionMgr->SetText(mText.get());
    mTagManager = std::make_unique<SVTagManager>(mText.get(), this);
    mTagManager->SetScript(this);
    // A text that already has its colours (one adopted from another script) is not given them twice.
    if (mText->GetNamedColors().empty())
        mText->GetNamedColors() = PaletteNamedColors();
}

SVScript::~SVScript()
{
    SVNotificationCenter& centre = SVNotificationCenter::GetInstance();
    try {
        centre.PostNotification(kScriptDestroyed, this);
    } catch (const std::exception& error) {
        std::cerr << "Script Destroyed: " << error.what() << '\n';
    } catch (...) {
        std::cerr << "Script Destroyed: unknown exception\n";
    }
    centre.RemoveIdleNotification(kBuildSceneListAtIdle, this);
    centre.RemoveObserver(this, "");
    RemoveTextUndoDelegate();
    centre.PushScope(true, {});
    try {
        DetachBoards();
        mBoards.clear();
        mListMgr.reset();
    } catch (...) {
        // The members below are destroyed whatever a board did.
    }
    centre.PopScope();
    mTagManager.reset();
    mDeletionMgr->SetText(nullptr);
    // Others may keep the text: it must not reach back into a script that is gone.
    if (mText && mText->GetScript() == this)
        mText->SetScript(nullptr);
}

void SVScript::DetachBoards()
{
    // Each board lets go of the script before its last holder here releases it.
    for (const auto& [kind, board] : mBoards) {
        const SVScriptBoardKind* entry = SVScriptBoardKinds::Find(kind);
        if (board && entry && entry->detach)
            entry->detach(*board);
    }
}

SVUndoMgr* SVScript::GetUndoMgr() const
{
    return mUndoOwner ? mUndoOwner->GetUndoMgr() : nullptr;
}

SVSubject* SVScript::GetScriptTextSubject()
{
    return mText.get();
}

std::shared_ptr<SVScriptNoteMgr> SVScript::GetScriptNoteMgr() const
{
    return mText ? mText->GetScriptNoteMgr() : nullptr;
}

bool SVScript::HasLockedPages() const
{
    return mText && mText->HasLockedPages();
}

void SVScript::PostDocModified()
{
    SVNotificationCenter::GetInstance().PostNotification(kDocModified, mText.get());
}

// ---- notifications and idle work ----

void SVScript::Notify(const SVNotification& notification)
{
    const std::string name = notification.GetName();
    const SVSubject* sender = notification.GetSender();
    SVNotificationCenter& centre = SVNotificationCenter::GetInstance();
    if (sender && sender == static_cast<const SVSubject*>(mText.get())) {
        if (name == kTextChanged || name == kSceneNumbersChanged) {
            mSceneListStale = true;
            centre.AddIdleNotification(kBuildSceneListAtIdle, this);
            if (mFirstChangePending) {
                // The caret may already stand after the edit: the range starts at the edit, and
                // a range not yet refreshed is widened, not replaced.
                int start = std::min(mText->GetRange(sv::textinterface::range::SELECTION).start, mFirstEditOffset);
                if (mPendingRange.start >= 0)
                    start = std::min(start, mPendingRange.start);
                mPendingRange.start = start;
                mFirstEditOffset = INT_MAX;
                mFirstChangePending = false;
            }
        }
    } else if (sender == static_cast<const SVSubject*>(this)) {
        if (name == kBuildSceneListAtIdle) {
            BuildSceneListImp();
            const int end = mText->GetRange(sv::textinterface::range::SELECTION).end;
            mPendingRange.end = end;
            centre.PostNotificationWithInfo(kTextUpdatedRange, std::to_string(end), mText.get());
            mFirstChangePending = true;
        } else if (name == kCastListSortOrderChanged) {
            RebuildSceneCastLists({-1, -1, false});
        } else if (name == kRebuildSceneCastList) {
            // The scenes at the offset build their cast lists again; an info that is no offset in
            // range names none. The scene list itself stays as it is.
            if (const std::optional<int> offset = ScriptParseOffset(notification.GetInfo()); offset && *offset >= 0)
                RebuildSceneCastLists({*offset, *offset, false});
        }
    }

    if (name == kDocumentSaving && sender == static_cast<const SVSubject*>(this)) {
        // What is saved carries the current scenes and the cast list of every scene.
        BuildSceneListImp();
        RebuildSceneCastLists({-1, -1, false});
        mNavigatorRefreshPending = true;
    } else if (name == kDocumentOpening) {
        mLoading = true;
    } else if (name == kDocumentOpened) {
        mLoading = false;
        if (!mLoaded) {
            mLoaded = true;
            centre.PostNotification(kScriptIsLoaded, this);
        }
        // Once before and once after the CONT'D passes over the whole script: the CONT'Ds the
        // writer typed come out of the text, then every cue is marked, so that a script printed
        // without ever being shown still carries them.
        BuildSceneListImp();
        if (mContinuedsPasses) {
            mContinuedsPasses->ProcessOpenedScript();
        } else if (mAutoContinueds) {
            mAutoContinueds->ProcessWholeText();
        }
        BuildSceneListImp();
        RunPostLoadActions();
        centre.PostNotification(kDidRebuildSceneList, this);
        InstallTextUndoDelegate();
    } else {
        mNavigatorRefreshPending = true;
    }
}

void SVScript::DoPeriodicAction()
{
    if (!(mPendingRange.start == -2 && mPendingRange.end == -2))
        RefreshPendingCastLists();
    if (mNavigatorRefreshPending) {
        mNavigatorRefreshPending = false;
        SVNotificationCenter::GetInstance().PostNotification(kGeneralRefreshNavigator, this);
    }
    if (mLoaded) {
        // The notes renumber when a change marked them (a shared hold keeps the manager alive
        // through the call).
        if (const std::shared_ptr<SVScriptNoteMgr> notes = GetScriptNoteMgr())
            notes->Reset();
        // Each action leaves the queue before it runs, so one that throws or queues more leaves
        // the queue sound; actions queued while running run in the same pass.
        while (!mDeferredActions.empty()) {
            DeferredAction action = std::move(mDeferredActions.front());
            mDeferredActions.pop_front();
            ScriptRunLogged("Deferred action failed", [&action] { action(); });
        }
    }
}

bool SVScript::IsActionPending() const
{
    if (!mDeferredActions.empty())
        return true;
    if (mPendingRange.start < 0 && mPendingRange.end > mPendingRange.start)
        return false;
    return !(mPendingRange.start == -2 && mPendingRange.end == -2) || mNavigatorRefreshPending;
}

void SVScript::TextWillShift(int offset, int amount)
{
    if (offset < 0)
        return;
    MergeCastListsOnDelete(offset, amount, amount < 0 ? -amount : 0);
    if (mPendingRange.start >= 0)
        mPendingRange.start = std::min(mPendingRange.start, offset);
    if (mFirstChangePending)
        mFirstEditOffset = std::min(mFirstEditOffset, offset);
    if (mPendingRange.end >= 0) {
        // The recorded end moves with the text behind it and takes in what was inserted.
        if (offset < mPendingRange.end)
            mPendingRange.end = std::max(offset, mPendingRange.end + amount);
        mPendingRange.end = std::max(mPendingRange.end, offset + std::max(amount, 0));
    }
}

void SVScript::RefreshPendingCastLists()
{
    if (mPendingRange.start < 0 || mPendingRange.end < 0) {
        if (mPendingRange.start != -1 && mPendingRange.end != -1)
            return;
    } else if (mPendingRange.end < mPendingRange.start) {
        // The start is recorded at the first change and the end at the rebuild: a change that
        // moved the caret backwards gives them in the wrong order.
        std::swap(mPendingRange.start, mPendingRange.end);
    }
    const SVGenericRange<int> taken =
        mPendingRange.start < 0 || mPendingRange.end < 0 ? SVGenericRange<int>(-1, -1) : mPendingRange;
    mPendingRange = {-2, -2, false};
    RebuildSceneCastLists(taken);
}

SVScript::SceneCastListBuilder& SVScript::CastListBuilderEntry()
{
    static SceneCastListBuilder builder;
    return builder;
}

void SVScript::SetSceneCastListBuilder(SceneCastListBuilder builder)
{
    CastListBuilderEntry() = std::move(builder);
}

SVScript::ProcessorMaker& SVScript::ProcessorMakerEntry(ProcessorKind kind)
{
    static ProcessorMaker continueds;
    static ProcessorMaker castLists;
    return kind == ProcessorKind::AutoContinueds ? continueds : castLists;
}

void SVScript::PrepareForPrinting()
{
    BuildSceneListImp();
    if (mContinuedsPasses)
        mContinuedsPasses->ProcessWholeScript();
}

void SVScript::SetProcessorMaker(ProcessorKind kind, ProcessorMaker maker)
{
    ProcessorMakerEntry(kind) = std::move(maker);
}

void SVScript::RebuildSceneCastLists(const SVGenericRange<int>& range)
{
    if (const SceneCastListBuilder& builder = CastListBuilderEntry()) {
        builder(*this, range);
        return;
    }
    if (range.start < 0 || range.end < 0) {
        RefreshAllCastLists();
        return;
    }
    for (const SVScene& scene : GetScenesFromRange(SVRangeSpec(range.start, range.end)))
        scene.RebuildCastList();
}

bool SVScript::AddPostLoadAction(const std::string& name, PostLoadAction action)
{
    if (!action)
        return false;
    return mPostLoadActions.emplace(name, std::move(action)).second;
}

void SVScript::RunPostLoadActions()
{
    while (!mPostLoadActions.empty()) {
        auto first = mPostLoadActions.begin();
        const std::string name = first->first;
        PostLoadAction action = std::move(first->second);
        mPostLoadActions.erase(first);
        ScriptRunLogged("Post-load action \"" + name + "\" failed", [&action, this] { action(*this); });
    }
}

bool SVScript::PostDeferredAction(DeferredAction action)
{
    if (!action)
        return false;
    mDeferredActions.push_back(std::move(action));
    return true;
}

// ---- boards ----

std::shared_ptr<SVDisplayBoard> SVScript::AddBoard(std::uint8_t kind, const std::shared_ptr<SVDisplayBoard>& board,
                                                   const std::optional<SVUUID>& subscriberID)
{
    if (!board)
        return board;
    const auto [first, last] = mBoards.equal_range(kind);
    for (auto entry = first; entry != last; ++entry) {
        if (entry->second == board)
            return board;
    }
    const SVScriptBoardKind* entry = SVScriptBoardKinds::Find(kind);
    const SVListKind listKind = entry ? entry->listKind : SVListKind::Unknown;
    // The board is known by its list's id: the id given, a fresh one for a board without one,
    // else its own.
    if (subscriberID)
        board->SetSubscriberID(CreateListWithID(listKind, *subscriberID));
    else if (board->GetSubscriberID().is_nil())
        board->SetSubscriberID(CreateList(listKind));
    else if (!GetList(board->GetSubscriberID()))
        CreateListWithID(listKind, board->GetSubscriberID());
    mBoards.emplace_hint(last, kind, board);
    board->SetScript(this);
    if (entry && entry->attach)
        entry->attach(*board, *this);
    return board;
}

std::shared_ptr<SVDisplayBoard> SVScript::GetBoard(std::uint8_t kind, unsigned index) const
{
    const auto [first, last] = mBoards.equal_range(kind);
    const auto count = static_cast<std::size_t>(std::distance(first, last));
    if (count == 0)
        return nullptr;
    if (index >= count)
        throw std::runtime_error("Board for specified index does not exist!");
    return std::next(first, index)->second;
}

std::shared_ptr<SVDisplayBoard> SVScript::GetBoardBySubscriberID(std::uint8_t kind, const SVUUID& id) const
{
    const auto [first, last] = mBoards.equal_range(kind);
    for (auto entry = first; entry != last; ++entry) {
        if (entry->second->GetSubscriberID() == id)
            return entry->second;
    }
    throw std::runtime_error("Board with specified Subscriber ID does not exist!");
}

std::shared_ptr<SVDisplayBoard> SVScript::FindBoard(const SVUUID& id) const
{
    for (const auto& [kind, board] : mBoards) {
        if (board->GetSubscriberID() == id)
            return board;
    }
    return nullptr;
}

void SVScript::ForEachBoard(std::uint8_t kind,
                            const std::function<bool(const std::shared_ptr<SVDisplayBoard>&)>& callback) const
{
    const auto [first, last] = mBoards.equal_range(kind);
    for (auto entry = first; entry != last; ++entry) {
        if (callback(entry->second))
            return;
    }
}

bool SVScript::RemoveBoard(const SVUUID& id)
{
    for (auto entry = mBoards.begin(); entry != mBoards.end(); ++entry) {
        if (entry->second->GetSubscriberID() == id) {
            mBoards.erase(entry);
            return true;
        }
    }
    return false;
}

bool SVScript::RemoveBoard(std::uint8_t kind, const SVUUID& id)
{
    const auto [first, last] = mBoards.equal_range(kind);
    for (auto entry = first; entry != last; ++entry) {
        if (entry->second->GetSubscriberID() == id) {
            mBoards.erase(entry);
            return true;
        }
    }
    return false;
}

SVGenericPoint<int> SVScript::GetBoardScrollOrigin(const SVUUID& id) const
{
    const std::shared_ptr<SVDisplayBoard> board = FindBoard(id);
    return board ? board->GetScrollOrigin() : SVGenericPoint<int>();
}

void SVScript::SetBoardScrollOrigin(const SVUUID& id, const SVGenericPoint<int>& origin)
{
    if (const std::shared_ptr<SVDisplayBoard> board = FindBoard(id))
        board->SetScrollOrigin(origin, false);
}

// ---- lists and list items ----

SVListMgr& SVScript::Lists() const
{
    if (!mListMgr) {
        mListMgr = std::make_unique<SVListMgr>();
        // The script owns its lists: making them changes nothing else the script answers.
        mDefaultList = const_cast<SVScript*>(this)->CreateList(SVListKind::Selection);
    }
    return *mListMgr;
}

const SVUUID& SVScript::GetDefaultListID() const
{
    Lists();
    return mDefaultList;
}

SVUUID SVScript::CreateList(SVListKind kind)
{
    return CreateListWithID(kind, SVUUID::Generate());
}

SVUUID SVScript::CreateListWithID(SVListKind kind, const SVUUID& id)
{
    // A list registered again is a new, empty list with one owner entry, not a second one.
    SVListMgr& lists = Lists();
    if (lists.GetList(id))
        lists.ForgetList(id);
    return lists.CreateList(this, kind, &id);
}

bool SVScript::RemoveList(const SVUUID& id)
{
    const bool known = Lists().GetListKind(id) != SVListKind::Unknown;
    Lists().ForgetList(id);
    return known;
}

SVUUID SVScript::ReplaceListID(SVListKind kind, const SVUUID& oldID, const SVUUID& newID)
{
    // The same ID would make the list over as a new, empty one and lose its items.
    if (oldID == newID)
        return newID;
    Lists().RenameList(this, kind, oldID, newID);
    return newID;
}

std::shared_ptr<SVSubscriberList> SVScript::GetList(const SVUUID& id) const
{
    return Lists().GetList(id);
}

std::shared_ptr<SVListItem> SVScript::CreateListItem(SVListItemType type, SVListStatus& status)
{
    return Lists().CreateListItem(type, nullptr, status);
}

std::shared_ptr<SVListItem> SVScript::CreateListItemWithID(SVListItemType type, const SVUUID& id)
{
    return CreateListItemWithID(type, id, nullptr);
}

std::shared_ptr<SVListItem> SVScript::CreateListItemWithID(SVListItemType type, const SVUUID& id,
                                                           std::shared_ptr<SVSPScrapText> content)
{
    SVListStatus status = SVListStatus::Created;
    std::shared_ptr<SVListItem> item = Lists().CreateListItem(type, &id, std::move(content), status);
    if (status != SVListStatus::Created || !item)
        return nullptr;
    Lists().AddToStore(item);
    return item;
}

std::shared_ptr<SVListItem> SVScript::GetListItem(const SVUUID& id, SVListItemType& type) const
{
    return Lists().GetListItem(id, type);
}

std::shared_ptr<SVListItem> SVScript::GetListItemInList(const SVUUID& itemID, const SVUUID& listID) const
{
    SVListStatus status = SVListStatus::Created;
    return Lists().GetListItemInList(listID, itemID, status);
}

std::shared_ptr<SVListItem> SVScript::FindListItem(const SVUUID& itemID) const
{
    for (const auto& [kind, board] : mBoards) {
        if (std::shared_ptr<SVListItem> item = GetListItemInList(itemID, board->GetSubscriberID()))
            return item;
    }
    return nullptr;
}

std::shared_ptr<SVItem> SVScript::GetBoardItem(const SVUUID& itemID, const SVUUID& listID) const
{
    const std::shared_ptr<SVListItem> item = GetListItemInList(itemID, listID);
    return item ? item->FindLinkedItem(listID) : nullptr;
}

// ---- state the boards read ----

int SVScript::SetTargetScriptLength(int length)
{
    if (length > 0 && length != mTargetScriptLength) {
        mTargetScriptLength = length;
        SVNotificationCenter::GetInstance().PostNotification(kTargetScriptLengthChanged, this);
    }
    return mTargetScriptLength;
}

void SVScript::EndDocumentRefresh()
{
    mRefreshing = false;
    SVNotificationCenter::GetInstance().PostNotification(kDocumentRefreshed, this);
}
