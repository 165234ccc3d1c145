#include "model/collab/controller/CollabControllerFixture.h"

#include "model/documents/SVSPDocument.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

CollabControllerFixture::CollabControllerFixture() = default;

CollabControllerFixture::~CollabControllerFixture() { Settle(); }

void CollabControllerFixture::Settle() {
    // Packets cross between the writers' workers and the main thread: run until twenty rounds in a
    // row, a millisecond apart, bring nothing new. A round that ran something counts as work, or
    // the tasks it ran would go unseen and the wait end while their answers are still on the way.
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    for (int quiet = 0; quiet < 20 && std::chrono::steady_clock::now() < end;) {
        if (mainThread->RunPending() > 0 || mainThread->GetPendingCount() > 0) {
            quiet = 0;
        } else {
            ++quiet;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
}

std::shared_ptr<SVSPDocument> CollabControllerFixture::Host(TestWriter& host) {
    auto document = std::make_shared<SVSPDocument>();
    scripts.push_back(document);
    host.context->hostFlag = true;
    host->StartSession(true, nullptr, document, false, nullptr);
    EXPECT_TRUE(Pump([&] { return host->IsJoined(); }));
    Settle();
    return document;
}

void CollabControllerFixture::Join(TestWriter& guest, bool rejoin) {
    guest->StartSession(false, nullptr, nullptr, rejoin, nullptr);
    Settle();
}

SVCollabPacket CollabControllerFixture::From(const TestWriter& sender, const std::string& type, std::string payload,
                                             int destination) {
    SVCollabPacket packet(type, std::move(payload), destination);
    packet.SetSender(sender.Id());
    return packet;
}
