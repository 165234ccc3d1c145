#pragma once

#include "model/collab/client/SVCollabClientBase.h"
#include "model/collab/client/SVNetworkIPAddress.h"
#include "model/collab/controller/SVCollabChatControllerBase.h"
#include "model/collab/controller/SVCollabContext.h"
#include "model/collab/controller/SVCollabController.h"
#include "model/collab/controller/SVCollabControllerDelegate.h"
#include "model/collab/wire/SVCollabPacket.h"

#include "support/recording/SVRecordingDialogFactory.h"
#include "support/runtime/ManualMainThreadQueue.h"

#include <atomic>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class CollabTestBus;
class SVDocument;

// A client that joins the test's bus instead of a router: packets go to the other clients by
// their destination, each stamped with its sender's id, straight into their controllers'
// receive entries. Connecting reports the room subscribed at once.
class RecordingClient : public SVCollabClientBase {
public:
    RecordingClient(CollabTestBus& bus, SVCollabPacketHandler* handler);

    void Send(const SVCollabPacket& packet) override;
    bool Connect(const SVNetworkIPAddress& address, StatusCallback callback) override;
    bool IsConnected() const override { return mConnected; }
    void Disconnect() override;
    std::uint64_t GetSessionId() const override { return mId; }
    void SetRoomID(const std::string& roomId) override { mRoom = roomId; }
    std::string GetRoomID() const override { return mRoom; }
    void ListenForHostBroadcast() override { ++hostWatches; }
    void ListenForControlBroadcast() override { ++controlWatches; }
    void TouchHostBroadcast() override { ++hostStamps; }
    void TouchControlBroadcast() override { ++controlStamps; }
    void TouchPeer(const SVCollabPacket& packet) override { peers.push_back(packet.GetSender()); }
    bool HostBroadcastExpired() const override { return hostExpired; }
    bool ControlBroadcastExpired() const override { return controlExpired; }

    // Joins the bus under the id without a status (for tests that set a controller up by hand).
    void Attach(std::uint64_t id);
    void Receive(const SVCollabPacket& packet);

    std::vector<SVCollabPacket> sent;
    int hostWatches = 0;
    int controlWatches = 0;
    int hostStamps = 0;
    int controlStamps = 0;
    std::vector<std::uint64_t> peers;
    std::atomic<bool> hostExpired{false};
    std::atomic<bool> controlExpired{false};

private:
    CollabTestBus& mBus;
    std::uint64_t mId = 0;
    bool mConnected = false;
    std::string mRoom;
};

// The clients of one test's session.
class CollabTestBus {
public:
    std::uint64_t Join(RecordingClient* client);
    void Leave(RecordingClient* client);
    void Route(const RecordingClient& from, std::uint64_t sender, const SVCollabPacket& packet);

private:
    std::vector<std::pair<std::uint64_t, RecordingClient*>> mMembers;
    std::uint64_t mNextId = 100;
};

// What the chat window was asked to show.
class FakeChat : public SVCollabChatControllerBase {
public:
    void ShowChat(const std::string& name, bool verified, const std::string& text) override {
        lines.push_back("chat " + name + (verified ? "" : "?") + ": " + text);
    }
    void ShowBroadcast(const std::string& text) override { lines.push_back("broadcast " + text); }
    void ShowStatus(const std::string& name, bool verified, const std::string& word, const std::string& meeting,
                    const std::string& passcode) override {
        lines.push_back("status " + name + (verified ? "" : "?") + " " + word + (meeting.empty() ? "" : " " + meeting) +
                        (passcode.empty() ? "" : " " + passcode));
    }
    void ShowRoomName(const std::string& roomId) override { lines.push_back("room " + roomId); }
    void SetDocumentTitle(const std::string& title) override { this->title = title; }
    void UpdateParticipants() override { ++participantUpdates; }
    void UpdateUser(const SVSessionUser&) override {}
    void NoteDocumentSent() override { ++documentsSent; }
    bool ConfirmClose() override { return true; }
    void SetUpDialog(bool, const std::string&) override {}
    void ShowDialog() override { ++shown; }

    std::vector<std::string> lines;
    std::string title;
    int participantUpdates = 0;
    int documentsSent = 0;
    int shown = 0;
};

// The document side: opens a received document into a new script document (or the session's
// one), which becomes lock 0's; records the commands it is handed.
class FakeDocumentDelegate : public SVCollabControllerDelegate {
public:
    bool OpenReceivedDocument(SVCollabController& controller, std::uint32_t lockId, SVXMLDocument* document) override;
    void HandlePacket(SVCollabController&, const SVCollabPacket& packet) override { commands.push_back(packet.GetPayload()); }
    void DidRemoveUser(const std::uint64_t& id) override { removed.push_back(id); }
    void ControlChanged(SVCollabController&) override { ++controlChanges; }
    void WillEndSession(SVCollabController&, bool, bool failed) override { endings.push_back(failed); }

    std::vector<std::string> commands;
    std::vector<std::uint64_t> removed;
    std::vector<bool> endings;
    std::vector<std::shared_ptr<SVDocument>> opened;
    int controlChanges = 0;
    int refusals = 0;
};

// A dialog factory whose alerts answer from a script (then the default), optionally running a
// step while the alert is up, as a modal alert runs the main loop.
class ScriptedDialogs : public SVRecordingDialogFactory {
public:
    int ShowAlert(const std::string& message, const std::string& informative, int buttonSet,
                  const std::shared_ptr<SVDialogTypeImp>& dialogType, SVWindow* parent, const std::string& firstTitle,
                  const std::string& secondTitle, const std::string& key) override;
    std::unique_ptr<SVBaseProgressDialog> StartProgressDialog(const std::string& title, const std::string&,
                                                              std::function<void()> onCancel) override;

    void DismissAlert() override { ++dismissals; }

    std::deque<int> answers;
    std::function<void()> whileShown;
    std::atomic<int> dismissals{0};
    std::vector<std::string> progress;
    std::function<void()> cancelWaiting;
};

// One writer of a test: its context, controller, chat and document delegate on the test's bus.
class TestWriter {
public:
    TestWriter(CollabTestBus& bus, const std::string& name);
    // A writer with a real client, connecting to the address with the timings.
    TestWriter(const std::string& name, const SVCollabTimings& timings, SVNetworkIPAddress address);
    ~TestWriter();

    SVCollabController& operator*() const { return *controller; }
    SVCollabController* operator->() const { return controller.get(); }
    RecordingClient& Client() const;
    std::uint64_t Id() const { return controller->GetMyUserId(); }
    // The types of the packets this writer's clients sent, in order, from the mark on.
    std::vector<std::string> SentTypes() const;
    std::vector<SVCollabPacket> Sent() const;
    void MarkSent();

    std::unique_ptr<SVCollabContext> context;
    std::shared_ptr<SVCollabController> controller;
    FakeChat* chat = nullptr;
    FakeDocumentDelegate* delegate = nullptr;
    std::vector<std::shared_ptr<RecordingClient>> clients;

private:
    void SetUp(const std::string& name);

    std::size_t mMarkClient = 0;
    std::size_t mMarkPacket = 0;
};
