#pragma once

#include "model/collab/client/SVNetworkIPAddress.h"
#include "model/collab/wamp/SVPubSubStatus.h"
#include "model/collab/controller/SVSessionUser.h"
#include "model/collab/wire/SVCollabPacket.h"
#include "model/collab/wire/SVCollabPacketHandler.h"

#include "core/services/app/SVCollabControllerBase.h"
#include "core/services/app/SVCollabOutgoingPacket.h"
#include "core/services/app/SVCollabOutgoingQueue.h"
#include "core/services/documents/SVDocumentDelegate.h"
#include "core/services/documents/SVWriter.h"
#include "core/kernel/SVMonotonicClock.h"

#include <atomic>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

class SVBaseProgressDialog;
class SVCollabReconnect;
class SVCollabTimer;
class SVCollabWorkers;
class SVCollabChatControllerBase;
class SVCollabClient;
class SVCollabClientBase;
class SVCollabContext;
class SVCollabControllerDelegate;
class SVCollabPacketQueue;
class SVDocument;
class SVFileSpec;
class SVTextDisplay;

// A collaboration packet waiting in the outgoing queue while an edit's send hold is open.
class SVCollabHeldPacket : public SVCollabOutgoingPacket {
public:
    explicit SVCollabHeldPacket(SVCollabPacket packet) : mPacket(std::move(packet)) {}
    const SVCollabPacket& GetPacket() const { return mPacket; }

private:
    SVCollabPacket mPacket;
};

// The one object through which a writer takes part in a live collaboration session: the
// participants, the locks (lock 0 is the session document's control lock), the send path with
// its rule per packet type, the received packets' worker, their dispatch through three handler
// tables behind the sender policy, and the start and the end of a session. Always held by a
// shared pointer, made by its context (SVCollabContext). Everything but the receive entry and the
// liveness stamps runs on the main thread.
class SVCollabController : public SVCollabPacketHandler,
                           public SVDocumentDelegate,
                           public SVCollabControllerBase,
                           public SVCollabOutgoingSender,
                           public std::enable_shared_from_this<SVCollabController> {
public:
    using PacketHandler = std::function<bool(const SVCollabPacket&)>;
    using LockPacketHandler = std::function<bool(const SVCollabPacket&, const std::uint32_t&)>;
    using SessionHandlerTable = std::map<std::string, PacketHandler>;
    using LockHandlerTable = std::map<std::string, LockPacketHandler>;
    using Users = std::unordered_map<std::uint64_t, std::shared_ptr<SVSessionUser>>;
    using Locks = std::map<std::uint32_t, SVCollabLock>;

    // Session states.
    static constexpr int kStarting = 0;
    static constexpr int kInSession = 1;
    static constexpr int kEnding = 2;
    static constexpr int kIdle = 3;
    static constexpr int kCancellingJoin = 4;
    static constexpr int kLost = -1;
    static constexpr int kDenied = -2;
    static constexpr int kVersionRefused = -3;

    explicit SVCollabController(SVCollabContext& context);
    ~SVCollabController() override;

    SVCollabContext& GetContext() const { return mContext; }

    // --- Participants ---
    std::uint64_t GetMyUserId() const override;
    std::string GetMyUserName() const;
    SVColor GetMyUserColor() const;
    std::string GetMyWriterId() const;
    // Stores this writer's own record, its name cleaned (leading white space and trailing line
    // breaks dropped) and cut to 256 bytes first.
    void SetUser(const std::string& name, const SVColor& colour, const std::string& writerId);
    void SetMyUser(const std::string& name);
    // Numbers a name that others already use ("Anna" → "Anna 1"); the same string is returned.
    std::string& MakeUniqueUserName(std::string& name) const;
    std::string FindUserNameByWriterId(const std::string& writerId) const;
    SVColor FindUserColorByWriterId(const std::string& writerId) const;
    std::string GetUserNameForWriterID(const std::string& writerId) const override
    {
        return FindUserNameByWriterId(writerId);
    }
    void SetUserSelection(std::uint32_t lockId, std::uint64_t userId, const SVCollabSelection& selection);
    SVCollabSelection GetUserSelection(std::uint32_t lockId, std::uint64_t userId) const;
    const Users& GetUsers() const { return mUsers; }
    const std::vector<SVWriter>& GetWriters() const { return mWriters; }
    // Marks exactly the records with the name as holding control.
    void SetControllingUser(const std::string& name);

    // --- Locks ---
    const SVCollabLock* FindLock(int lockId) const override;
    SVCollabLock* FindLock(int lockId);
    SVDocument* GetLockedObject(std::uint32_t lockId) const;
    // True without a client, without the lock, or while this writer holds it.
    bool IsLockedByMe(std::uint32_t lockId) const;
    bool IsInControl() const { return IsLockedByMe(kDocumentControlLock); }
    bool IsLockOwner(std::uint32_t lockId) const;
    // This writer orders the session's edits: it owns lock 0 (it hosts).
    bool IsSequencer() const { return IsLockOwner(kDocumentControlLock); }
    // This writer has the editing role: it holds lock 0, or no session limits it.
    bool HasEditingRole() const { return IsInControl(); }
    // Installs or replaces a lock and makes this controller the delegate of its document.
    void SetLock(std::uint32_t lockId, const SVCollabLock& lock);
    void SetHasControl(std::uint32_t lockId, std::uint64_t userId);
    bool IsSessionDocument(const SVDocument* document) const;

    // --- Flags ---
    int GetSessionState() const { return mSessionState.load(); }
    void SetSessionState(int state) { mSessionState.store(state); }
    bool IsInSession() const;
    bool IsJoined() const { return mJoined.load(); }
    bool IsHosting() const { return mHosting; }
    void ClearHosting() { mHosting = false; }
    bool IsDocumentReady() const { return mDocumentReady; }
    bool IsDocumentLoading() const { return mDocumentLoading; }
    bool CanRequestControl() const { return mCanRequestControl.load(); }
    // Whether a request for the editing role would go out now.
    bool MayRequestControl() const;
    void SetCanRequestControl(bool value);
    SVCollabControllerDelegate* GetDelegate() const { return mDelegate.get(); }
    void SetDelegate(std::unique_ptr<SVCollabControllerDelegate> delegate);
    const std::shared_ptr<SVCollabChatControllerBase>& GetChatController() const { return mChatController; }
    void ResetChatController() { mChatController.reset(); }
    const std::string& GetIncompatibleVersion() const { return mIncompatibleVersion; }
    SVNetworkIPAddress& GetServerAddress() { return mServerAddress; }

    // --- Client ---
    std::shared_ptr<SVCollabClientBase> GetClient() const;
    void SetClient(std::shared_ptr<SVCollabClientBase> client);
    bool IsConnected() const;
    std::string GetRoomID() const;
    void SetRoomID(const std::string& roomId);
    // Stops the packet worker, then disconnects the client.
    void Disconnect();

    // --- Versions and sharing ---
    std::string GetVersionString() const;
    bool IsCompatibleVersion(const std::string& version);
    void ShowIncompatibleVersionAlert(const std::string& first, const std::string& second);
    bool CanCollaborateOn(SVDocument* document);

    // --- Packets ---
    // The send path of every packet this program makes.
    bool HandlePacket(const SVCollabPacket& packet) override;
    // The receive entry of the client: the immediate types are dispatched at once (false), the
    // others queued for the worker (true).
    bool ReceivePacket(const SVCollabPacket& packet) override;
    bool IsImmediatePacket(const SVCollabPacket& packet) const;
    // Routes one received packet to its handler behind the sender policy.
    bool DispatchPacket(const SVCollabPacket& packet);
    // The send hold: packets offered while an edit's hold is open leave when it closes.
    SVCollabOutgoingQueue& GetOutgoingQueue() { return mSendHoldQueue; }
    void SendOutgoing(const std::shared_ptr<SVCollabOutgoingPacket>& packet) override;
    // Offers the packet to the send hold; sends it when no hold is open.
    void SendOrHold(const SVCollabPacket& packet);

    // --- Packet worker ---
    void StartPacketProcessing();
    // Stops the worker, waits for it to end and drops the waiting packets.
    void StopPacketProcessing();
    void PausePacketProcessing();
    // The deferred packets run at once, in order, before any later one.
    void ResumePacketProcessing();
    bool IsProcessingRunning() const { return mProcessingRunning.load(); }
    SVCollabPacketQueue& GetIncomingPackets() const { return *mIncomingPackets; }

    // --- Session ---
    // Starts hosting or joining on the document; throws std::runtime_error "Session already in
    // progress." unless idle. False when the writer cancelled the details question.
    bool StartSession(bool hosting, SVTextDisplay* display, std::shared_ptr<SVDocument> document, bool rejoin,
                      std::function<void()> onDone);
    // The session question; the callback gets the file to host.
    bool AskSessionSettings(const std::function<void(const SVFileSpec&)>& onHostDocument);
    // A room and a name from elsewhere, asking for what is missing.
    bool PrepareJoin(const std::string& roomId, const std::string& userName);
    void ResetSession();
    // Decides a pending join, once per attempt: the host's "welcome" (true), its "denied" or a
    // refused version (false with the session state saying which), or the end of the wait (false).
    void DidWelcome(bool accepted);
    // Ends this writer's part in the session (see the leaving packets by role); a forced end
    // sends nothing.
    void EndSession(bool keepOffer, bool forced);
    // Whether a join waits for the host's answer.
    bool IsAwaitingWelcome() const;

    // What a session start asked for, for its connection statuses.
    struct StartRequest {
        bool hosting = false;
        SVTextDisplay* display = nullptr;
        std::shared_ptr<SVDocument> document;
        bool rejoin = false;
        std::function<void()> onDone;
    };
    // A status of the connection a session start made, on the transport's thread: it closes the
    // connecting dialog, records the status and hands the rest to the main thread and to a
    // worker of this controller; only the lost-connection decision answers the transport.
    void HandleStartSessionStatus(sv::io_service::SVPubSubStatus& status, const StartRequest& request);
    // What one status means for the session (the reconnect answer may be null only for statuses
    // other than a lost connection while welcomed). Never waits on the main thread.
    void ConnectionHandler(sv::io_service::SVPubSubStatus& status, const std::shared_ptr<SVCollabReconnect>& reconnect);
    // The withdrawal of a join request: the Cancel button of the waiting dialog.
    void CancelJoinRequest();
    // Ends the workers this controller started (status hand-offs, the welcome wait) and waits
    // for them; an open question's answer is then empty.
    void StopWorkers();
    // The progress dialog shown while a session starts; null when none is.
    SVBaseProgressDialog* GetProgressDialog() const { return mProgressDialog.get(); }

    // --- Document delegate ---
    void DocumentRenamed(SVDocument& document, const std::string& newName) override;
    bool CanClose(SVDocument& document) override;
    bool MayApplyWindowState(SVDocument& document, const SVWindowState& state) override;
    bool MayReportModified(const SVDocument& document) override;
    void SetApplyWindowSettings(bool apply) { mApplyWindowSettings = apply; }
    bool ShouldApplyWindowSettings() const { return mApplyWindowSettings; }

    // The host's colour, and the palette an admitted writer's colour comes from.
    static SVColor GetHostColor();
    static const std::vector<SVColor>& GetUserColors();

private:
    friend class SVCollabHandlers;

    struct HandOff;

    void InitializePacketHandlers();
    bool PassesSenderPolicy(const SVCollabPacket& packet) const;
    void NoteHeard(const SVCollabPacket& packet);
    void Send(const SVCollabPacket& packet) const;
    void SendDocument(const SVCollabPacket& request);
    void RunWorker();
    void HandOver(const SVCollabPacket& packet);
    void RunDeferred();
    void ReportOverflow();
    void FinishJoinWait(bool accepted);
    void EndSessionOnMain(bool keepOffer, bool forced);
    // Heard from within the broadcast expiry.
    bool IsLive(std::uint64_t id) const;
    // Dispatches a packet this controller made, past the sender policy.
    bool DispatchLocal(const SVCollabPacket& packet);
    // The host as this writer knows it: itself when it owns lock 0, else the sender of the
    // "welcome" that admitted it, else lock 0's owner.
    std::uint64_t GetHostId() const;
    // Removes the records with the name, sparing this writer's own, the given id and live ones.
    void RemoveUsersNamed(const std::string& name, std::uint64_t spare);
    void CloseProgress();
    std::shared_ptr<SVCollabClient> GetCollabClient() const;
    // The role branches of a subscribed room, on the main thread.
    void EnterAsHost(const StartRequest& request);
    void EnterAsGuest(const StartRequest& request);
    void ShowHostChat(const std::weak_ptr<SVCollabChatControllerBase>& chat);
    // The lost-connection decision on the transport's thread; false when the handler returns at once.
    bool DecideConnectionLost(sv::io_service::SVPubSubStatus& status);
    void HandOffStatus(sv::io_service::SVPubSubStatus status, const StartRequest& request);
    void RejoinSession(const StartRequest& request, const std::string& roomId, const std::string& userName);
    void AwaitWelcome(const std::shared_ptr<SVCollabTimer>& timer);
    void ShowWaitingForApproval();
    // The continuations of the connection statuses, on the main thread.
    void AskToReconnect(const std::shared_ptr<SVCollabReconnect>& reconnect, bool failedFirst);
    int AskStillWorking();
    void RehandleAsConnectionLost(const std::shared_ptr<SVCollabReconnect>& reconnect,
                                  const std::shared_ptr<sv::io_service::SVPubSubStatus>& status);
    void ReportConnectFailure();
    void EndSessionForLostHost();
    void LeaveThroughChat();
    std::shared_ptr<SVCollabTimer> GetJoinTimer() const;

    SVCollabContext& mContext;
    mutable std::mutex mClientMutex;
    std::shared_ptr<SVCollabClientBase> mClient;
    std::shared_ptr<SVCollabChatControllerBase> mChatController;
    SVNetworkIPAddress mServerAddress;
    bool mHosting = false;
    std::atomic<int> mSessionState{kIdle};
    std::string mIncompatibleVersion;
    bool mDocumentReady = false;
    bool mDocumentLoading = false;
    std::unique_ptr<SVCollabControllerDelegate> mDelegate;
    std::once_flag mPacketHandlersOnce;
    SessionHandlerTable mSessionPacketHandlers;
    LockHandlerTable mParticipantPacketHandlers;
    LockHandlerTable mDocumentPacketHandlers;
    Users mUsers;
    std::vector<SVWriter> mWriters;
    Locks mLocks;
    // Guards the users and locks the connection thread reads for the immediate packets.
    mutable std::recursive_mutex mTablesMutex;
    std::unique_ptr<SVCollabPacketQueue> mIncomingPackets;
    std::atomic<bool> mProcessingRunning{false};
    std::unique_ptr<std::thread> mProcessingThread;
    std::deque<SVCollabPacket> mDeferred; // main thread only
    std::atomic<bool> mOverflowReported{false};
    std::atomic<bool> mJoined{false};
    std::atomic<bool> mWelcomeHandled{false};
    // The wait for the host's answer, present from a guest's subscribed room to the session's end.
    mutable std::mutex mJoinTimerMutex;
    std::shared_ptr<SVCollabTimer> mJoinTimer;
    std::shared_ptr<SVBaseProgressDialog> mProgressDialog;
    std::atomic<bool> mCanRequestControl{false};
    SVMonotonicClock::TimePoint mControlRequestedAt{};
    bool mControlRequestOutstanding = false;
    std::atomic<std::uint64_t> mHostId{0}; // the sender of the "welcome" that admitted this writer
    std::unordered_map<std::uint64_t, SVMonotonicClock::TimePoint> mHeard; // under mTablesMutex
    int mLocalDispatch = 0; // main thread only
    int mFileFailures = 0;  // received documents that could not be opened in a row
    // The join requests this host is asking about, and each sender's recent denials.
    std::unordered_map<std::uint64_t, int> mOpenPrompts;
    std::unordered_map<std::uint64_t, std::vector<SVMonotonicClock::TimePoint>> mDenials;
    bool mApplyWindowSettings = true;
    SVCollabOutgoingQueue mSendHoldQueue;
    std::unique_ptr<SVCollabWorkers> mWorkers;
};
