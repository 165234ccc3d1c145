#include "model/collab/controller/CollabControllerFixture.h"

#include "model/documents/SVSPDocument.h"

#include <gtest/gtest.h>

CollabControllerFixture::CollabControllerFixture() = default;

CollabControllerFixture::~CollabControllerFixture() { Settle(); }

void CollabControllerFixture::Settle() {
    // Packets cross between the writers' workers and the main thread: run until a round brings
    // nothing new.
    int quiet = 0;
    Pump([&] {
        quiet = mainThread->GetPendingCount() == 0 ? quiet + 1 : 0;
        return quiet >= 20;
    });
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
