/*
 * Keeps one writer's picture of a session, meaning who takes part, which document each lock covers
 * and who holds it, and answers from it what this writer may do. This writer's own id is not
 * stored but asked of the client on each call, so the answers about role change as soon as the
 * client reports another session id. Installing a lock makes the controller the delegate of its
 * document, and the document's later callbacks then consult the control lock before a rename is
 * sent or a change reported. The lock lookups take mTablesMutex and the client pointer has
 * mClientMutex, while dialogs, document calls and sends run after those mutexes are released.
 */
#include "model/collab/controller/SVCollabController.h"

#include "model/collab/client/SVCollabClientBase.h"
#include "model/collab/controller/SVCollabChatControllerBase.h"
#include "model/collab/controller/SVCollabContext.h"
#include "model/collab/controller/SVCollabControllerDelegate.h"
#include "model/collab/controller/SVCollabPacketQueue.h"
#include "model/collab/controller/SVCollabPayload.h"
#include "model/collab/controller/SVCollabStrings.h"
#include "model/collab/controller/SVCollabTimer.h"
#include "model/collab/controller/SVCollabWorkers.h"

#include "core/resources/SVStringResource.h"
#include "core/services/app/SVCollabFactory.h"
#include "core/services/dialogs/SVDialogFactory.h"
#include "core/services/dialogs/SVDialogTypeImp.h"
#include "core/services/documents/SVDocument.h"

#include <cstdio>
#include <vector>

// The two strings must be identical: "2.1" and "2.1.0" do not match.
// SVCollabController::IsCompatibleVersion makes the same test itself when no delegate is
// installed.
bool SVCollabControllerDelegate::IsCompatibleVersion(SVCollabController& controller, const std::string& version) {
    return version == controller.GetVersionString();
}

// The context is kept by reference, so it must outlive the controller, and its makeClient must be
// set before this runs.
SVCollabController::SVCollabController(SVCollabContext& context)
    : mContext(context),
      mServerAddress(SVCollabFactory::GetServerHost(), SVCollabFactory::kDefaultServerPort),
      mIncomingPackets(std::make_unique<SVCollabPacketQueue>()),
      mSendHoldQueue(this),
      mWorkers(std::make_unique<SVCollabWorkers>()) {
    // The client gets this object as its packet handler while the constructor is still running. No
    // shared pointer owns the controller yet, so shared_from_this would throw if it were called
    // from inside the maker.
    mClient = mContext.makeClient(this);
}

// Both kinds of thread end before any member is destroyed, because they work on this object and a
// std::thread destroyed while joinable terminates the program.
SVCollabController::~SVCollabController() {
    StopWorkers();
    StopPacketProcessing();
    // Locks refer to their documents weakly, so one that is already gone is skipped. A document
    // that has since been given another delegate keeps it.
    for (auto& [id, lock] : mLocks)
        if (const std::shared_ptr<SVDocument> document = lock.document.lock(); document && document->GetDelegate() == this)
            document->SetDelegate(nullptr);
}

// --- Participants ---

std::uint64_t SVCollabController::GetMyUserId() const {
    const std::shared_ptr<SVCollabClientBase> client = GetClient();
    return client ? client->GetSessionId() : 0;
}

namespace {

// The record of this writer: under its id, else under 0, skipping records that fail the test.
template <class Test>
const SVSessionUser* FindMine(const SVCollabController::Users& users, std::uint64_t id, Test test) {
    // With id 7 the records under 7 and then 0 are tried.
    for (std::uint64_t key : {id, std::uint64_t{0}}) {
        const auto found = users.find(key);
        if (found != users.end() && test(*found->second))
            return found->second.get();
        // With id 0 both keys are the same, and leaving here saves a second look at the same
        // record.
        if (key == 0)
            break;
    }
    return nullptr;
}

} // namespace

std::string SVCollabController::GetMyUserName() const {
    const SVSessionUser* user = FindMine(mUsers, GetMyUserId(), [](const SVSessionUser&) { return true; });
    return user ? user->name : std::string();
}

SVColor SVCollabController::GetMyUserColor() const {
    // A record without a colour is passed over, so the colour can come from the record under 0
    // while the name comes from the one under the session id.
    const SVSessionUser* user = FindMine(mUsers, GetMyUserId(), [](const SVSessionUser& u) { return u.colour != nullptr; });
    return user ? *user->colour : SVWriter::DefaultColor();
}

std::string SVCollabController::GetMyWriterId() const {
    const SVSessionUser* user = FindMine(mUsers, GetMyUserId(), [](const SVSessionUser&) { return true; });
    return user ? user->writerId : std::string();
}

void SVCollabController::SetMyUser(const std::string& name) {
    // Colour and writer id are read before SetUser stores the record, so that only the name
    // changes. Without a record they are the default colour and an empty id.
    const SVColor colour = GetMyUserColor();
    const std::string writerId = GetMyWriterId();
    SetUser(name, colour, writerId);
}

std::string SVCollabController::FindUserNameByWriterId(const std::string& writerId) const {
    for (const auto& [id, user] : mUsers)
        if (user->writerId == writerId)
            return user->name;
    return {};
}

SVColor SVCollabController::FindUserColorByWriterId(const std::string& writerId) const {
    // A matching record without a colour does not end the search; another record of the same
    // writer may still have one.
    for (const auto& [id, user] : mUsers)
        if (user->writerId == writerId && user->colour)
            return *user->colour;
    return SVWriter::DefaultColor();
}

void SVCollabController::SetUserSelection(std::uint32_t lockId, std::uint64_t userId, const SVCollabSelection& selection) {
    const auto found = mUsers.find(userId);
    if (found != mUsers.end())
        found->second->selections[lockId] = selection;
}

// An unknown user and a user with no selection in this lock give the same default selection, so a
// caller cannot tell them apart.
SVCollabSelection SVCollabController::GetUserSelection(std::uint32_t lockId, std::uint64_t userId) const {
    const auto found = mUsers.find(userId);
    if (found == mUsers.end())
        return {};
    const auto selection = found->second->selections.find(lockId);
    return selection == found->second->selections.end() ? SVCollabSelection() : selection->second;
}

void SVCollabController::SetControllingUser(const std::string& name) {
    // Matching is by name, not id: two records named "Anna" are both marked, and a name nobody has
    // clears every mark.
    for (auto& [id, user] : mUsers)
        user->hasControl = user->name == name;
}

bool SVCollabController::IsLive(std::uint64_t id) const {
    std::lock_guard lock(mTablesMutex);
    const auto heard = mHeard.find(id);
    // An id never heard from is not live; one heard exactly broadcastExpiry ago still is.
    return heard != mHeard.end() && mContext.Now() - heard->second <= mContext.timings.broadcastExpiry;
}

void SVCollabController::RemoveUsersNamed(const std::string& name, std::uint64_t spare) {
    const std::uint64_t me = GetMyUserId();
    for (auto it = mUsers.begin(); it != mUsers.end();) {
        const SVSessionUser& user = *it->second;
        // Say five records are named "Anna": 0, 5 (this writer), 9 (spare), 12 (heard just now)
        // and 14 (silent past the expiry). Only 14 is removed.
        const bool keep = user.name != name || it->first == me || it->first == 0 || it->first == spare ||
                          IsLive(it->first);
        it = keep ? std::next(it) : mUsers.erase(it);
    }
}

// --- Locks ---

const SVCollabLock* SVCollabController::FindLock(int lockId) const {
    // The mutex covers the lookup, not the use of the result. The pointer stays valid until its
    // entry is erased, since std::map does not move its nodes, but SetLock overwrites the entry in
    // place.
    std::lock_guard lock(mTablesMutex);
    const auto found = mLocks.find(static_cast<std::uint32_t>(lockId));
    return found == mLocks.end() ? nullptr : &found->second;
}

SVCollabLock* SVCollabController::FindLock(int lockId) {
    std::lock_guard lock(mTablesMutex);
    const auto found = mLocks.find(static_cast<std::uint32_t>(lockId));
    return found == mLocks.end() ? nullptr : &found->second;
}

SVDocument* SVCollabController::GetLockedObject(std::uint32_t lockId) const {
    const SVCollabLock* lock = FindLock(static_cast<int>(lockId));
    // The temporary shared pointer ends here, so the caller gets no share in the document's
    // ownership and must not keep the pointer. It is null when the lock is missing or its document
    // is gone.
    return lock ? lock->document.lock().get() : nullptr;
}

bool SVCollabController::IsLockedByMe(std::uint32_t lockId) const {
    if (!GetClient())
        return true;
    std::lock_guard lock(mTablesMutex);
    const auto found = mLocks.find(lockId);
    // A missing lock counts as held, whereas IsLockOwner answers false for it. GetMyUserId takes
    // mClientMutex while mTablesMutex is held, so code holding mClientMutex must never wait for
    // mTablesMutex.
    return found == mLocks.end() || found->second.holder == GetMyUserId();
}

bool SVCollabController::IsLockOwner(std::uint32_t lockId) const {
    std::lock_guard lock(mTablesMutex);
    const auto found = mLocks.find(lockId);
    return found != mLocks.end() && found->second.owner == GetMyUserId();
}

bool SVCollabController::IsSessionDocument(const SVDocument* document) const {
    // The null test matters: without a session document GetLockedObject is null too, and a null
    // argument would otherwise match it.
    return document && document == GetLockedObject(kDocumentControlLock);
}

void SVCollabController::SetLock(std::uint32_t lockId, const SVCollabLock& entry) {
    const std::shared_ptr<SVDocument> newDocument = entry.document.lock();
    if (newDocument)
        newDocument->SetDelegate(this);
    // The old document and owner are read before the entry is overwritten. The strong reference
    // keeps the document alive for the steps after the mutex is released.
    std::shared_ptr<SVDocument> oldDocument;
    std::uint64_t oldOwner = 0;
    {
        std::lock_guard lock(mTablesMutex);
        const auto found = mLocks.find(lockId);
        if (found != mLocks.end()) {
            oldDocument = found->second.document.lock();
            oldOwner = found->second.owner;
        }
        mLocks[lockId] = entry;
    }
    // A lock set again on the same document changes only the entry, such as its holder; nothing is
    // renamed, detached or closed.
    if (!oldDocument || oldDocument == newDocument)
        return;
    // When this writer owned the replaced lock, the new document carries on under the old one's
    // name.
    if (oldOwner == GetMyUserId() && newDocument)
        newDocument->SetName(oldDocument->GetName());
    // Detaching comes before CloseWindow, so this controller is no longer the document's delegate
    // when the window closes.
    if (oldDocument->GetDelegate() == this)
        oldDocument->SetDelegate(nullptr);
    // Only a copy received from the session and never changed here closes without a question:
    // a writer's own script, or one with edits of its own, stays open.
    if (oldOwner != GetMyUserId() && !oldDocument->IsModified())
        oldDocument->CloseWindow();
}

void SVCollabController::SetHasControl(std::uint32_t lockId, std::uint64_t userId) {
    {
        std::lock_guard lock(mTablesMutex);
        const auto found = mLocks.find(lockId);
        if (found == mLocks.end())
            return;
        // The holder may be an id without a user record; the hasControl marks then stay as they
        // were.
        found->second.holder = userId;
    }
    const auto user = mUsers.find(userId);
    // A nameless record would mark every nameless record; none is marked then.
    if (user != mUsers.end() && !user->second->name.empty())
        SetControllingUser(user->second->name);
}

// --- Flags ---

bool SVCollabController::IsInSession() const {
    // One load serves both comparisons, so a change from another thread cannot fall between them.
    // The range takes in kStarting, kInSession and kEnding; kIdle, kCancellingJoin and the
    // negative outcomes lie outside.
    const int state = mSessionState.load();
    return state >= kStarting && state <= kEnding;
}

void SVCollabController::SetCanRequestControl(bool value) {
    mCanRequestControl.store(value);
    // Being allowed to ask again also settles the earlier request; a false value leaves it
    // outstanding.
    if (value)
        mControlRequestOutstanding = false;
}

void SVCollabController::SetDelegate(std::unique_ptr<SVCollabControllerDelegate> delegate) {
    mDelegate = std::move(delegate);
}

// --- Client ---

std::shared_ptr<SVCollabClientBase> SVCollabController::GetClient() const {
    std::lock_guard lock(mClientMutex);
    return mClient;
}

void SVCollabController::SetClient(std::shared_ptr<SVCollabClientBase> client) {
    // Declared outside the locked block so that the old client, if this was its last reference, is
    // destroyed after the mutex is released. Its destructor could otherwise deadlock by calling
    // GetClient, as std::mutex is not recursive.
    std::shared_ptr<SVCollabClientBase> old;
    {
        std::lock_guard lock(mClientMutex);
        old = std::exchange(mClient, std::move(client));
    }
}

bool SVCollabController::IsConnected() const {
    const std::shared_ptr<SVCollabClientBase> client = GetClient();
    return client && client->IsConnected();
}

std::string SVCollabController::GetRoomID() const {
    const std::shared_ptr<SVCollabClientBase> client = GetClient();
    return client ? client->GetRoomID() : std::string();
}

void SVCollabController::SetRoomID(const std::string& roomId) {
    // Without a client the room id is dropped, not kept for a later one.
    if (const std::shared_ptr<SVCollabClientBase> client = GetClient())
        client->SetRoomID(roomId);
}

void SVCollabController::Disconnect() {
    StopPacketProcessing();
    // The client stays installed after disconnecting, so GetClient still returns it.
    if (const std::shared_ptr<SVCollabClientBase> client = GetClient())
        client->Disconnect();
}

// --- Versions and sharing ---

std::string SVCollabController::GetVersionString() const { return mContext.versionText(); }

bool SVCollabController::IsCompatibleVersion(const std::string& version) {
    return mDelegate ? mDelegate->IsCompatibleVersion(*this, version) : version == GetVersionString();
}

void SVCollabController::ShowIncompatibleVersionAlert(const std::string& first, const std::string& second) {
    namespace strings = sv::collab::strings;
    const std::string format = strings::Text(strings::kVersionMismatch);
    const std::string update = strings::Text(strings::kCheckForUpdates);
    const std::string notNow = strings::Text(strings::kNotNow);
    const int answer = ShowAlert(strings::Fill(format, {first, second, update}), std::string(), kAlertOKCancel, kCriticalDialogType, nullptr, update, notNow);
    // Answer 0 leads to the update check. Without a delegate the alert is still shown, but either
    // answer just closes it.
    if (answer == 0 && mDelegate)
        mDelegate->CheckForUpdates(*this);
}

bool SVCollabController::CanCollaborateOn(SVDocument* document) {
    // Without a delegate no document can be shared, unlike the version check, which has a
    // fallback.
    return mDelegate && mDelegate->CanCollaborateOn(*this, document);
}

// --- Document delegate ---

void SVCollabController::DocumentRenamed(SVDocument&, const std::string& newName) {
    if (!IsLockedByMe(kDocumentControlLock))
        return;
    // Only the last extension goes: "Pilot.v2.txt" becomes "Pilot.v2". Without a dot rfind returns
    // npos and the whole name is kept.
    const std::string title = newName.substr(0, newName.rfind('.'));
    Send(SVCollabPacket("docTitle", SVCollabPayloadWriter().String(title).String(GetMyUserName()).GetPayload(), 2));
    if (mChatController)
        mChatController->SetDocumentTitle(title);
}

bool SVCollabController::CanClose(SVDocument&) {
    // Without a control lock or a delegate the controller has no say in closing.
    if (!FindLock(kDocumentControlLock) || !mDelegate)
        return true;
    if (!mDelegate->IsSessionActive(*this))
        return false;
    return !mChatController || mChatController->ConfirmClose();
}

bool SVCollabController::MayApplyWindowState(SVDocument&, const SVWindowState&) { return mApplyWindowSettings; }

// True without a client or a control lock; false while another writer holds that lock.
bool SVCollabController::MayReportModified(const SVDocument&) { return IsLockedByMe(kDocumentControlLock); }

// --- Colours ---

SVColor SVCollabController::GetHostColor() { return SVColor(SVColor(60395, 25186, 31611), 1.0F); }

const std::vector<SVColor>& SVCollabController::GetUserColors() {
    // Built on the first call, which C++ makes safe between threads, and never changed, so the
    // returned reference stays good while the program runs.
    static const std::vector<SVColor> colours = [] {
        // A further colour needs the row count raised with it; a count above the rows given would
        // add all-zero entries to the palette.
        const int channels[11][3] = {{25443, 42919, 61423}, {36751, 50115, 27242}, {44975, 37779, 59624},
                                     {61423, 42148, 25186}, {58082, 39064, 56797}, {39578, 44718, 56283},
                                     {45746, 31868, 29555}, {37522, 37008, 0},     {58853, 52171, 27756},
                                     {34952, 51914, 47288}, {49344, 49344, 49344}};
        std::vector<SVColor> list;
        for (const auto& rgb : channels)
            list.emplace_back(SVColor(rgb[0], rgb[1], rgb[2]), 1.0F);
        return list;
    }();
    return colours;
}
