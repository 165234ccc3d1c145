#pragma once

#include "model/collab/client/SVCollabClient.h"
#include "model/collab/wire/SVCollabPacket.h"
#include "model/collab/wire/SVCollabPacketHandler.h"

#include <chrono>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

class SVNetworkIPAddress;

// Waits until the predicate holds, at most the time limit, looking every few milliseconds.
bool WaitFor(const std::function<bool()>& predicate, std::chrono::milliseconds limit = std::chrono::seconds(5));

// The timings of the liveness tests: ping 50 ms, its limit 100 ms, idle 200 ms, broadcast expiry
// 300 ms, and one second for the leave, the connect, a write and the room id.
SVCollabTimings ShortTimings();
// Long pings and no idle question within a test, for tests of everything else.
SVCollabTimings QuietTimings();

// One participant: a collaboration client whose packet handler records what reaches it and whose
// status callback records every status, answering with a status of the test's choice.
class CollabPeer : public SVCollabPacketHandler {
public:
    explicit CollabPeer(const SVCollabTimings& timings = QuietTimings());
    ~CollabPeer() override;

    SVCollabClient& Client() { return *mClient; }
    // Connects and waits until the room is subscribed; false when it is not within 5 s.
    bool Join(const SVNetworkIPAddress& address, const std::string& roomId = "");
    void Connect(const SVNetworkIPAddress& address, const std::string& roomId = "");

    bool HandlePacket(const SVCollabPacket& packet) override;
    bool ReceivePacket(const SVCollabPacket& packet) override;

    std::vector<SVCollabPacket> Received() const;
    std::vector<SVCollabPacket> Handled() const;
    std::vector<int> Statuses() const;
    int CountStatus(int status) const;
    bool HasReceived(const std::string& type, const std::string& payload) const;
    // The answer written into a status of this value.
    void AnswerStatus(int status, int answer);
    // Runs on every packet handed to HandlePacket (on whatever thread hands it).
    void OnHandle(std::function<void(const SVCollabPacket&)> action);

private:
    mutable std::mutex mMutex;
    std::vector<SVCollabPacket> mReceived;
    std::vector<SVCollabPacket> mHandled;
    std::vector<int> mStatuses;
    std::vector<std::pair<int, int>> mAnswers;
    std::function<void(const SVCollabPacket&)> mOnHandle;
    std::shared_ptr<SVCollabClient> mClient;
};
