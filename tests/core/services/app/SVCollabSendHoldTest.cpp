#include "core/services/app/SVCollabFactory.h"
#include "core/services/app/SVCollabOutgoingQueue.h"
#include "core/services/app/SVCollabSendHold.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

struct NamedPacket : SVCollabOutgoingPacket {
    explicit NamedPacket(std::string n) : name(std::move(n)) {}
    std::string name;
};

struct Sender : SVCollabOutgoingSender {
    void SendOutgoing(const std::shared_ptr<SVCollabOutgoingPacket>& packet) override
    {
        sent.push_back(static_cast<const NamedPacket&>(*packet).name);
    }
    std::vector<std::string> sent;
};

// The collaboration factory of a session whose controller has the queue.
struct Session : SVCollabFactory {
    bool IsSessionDocument(const SVDocument*) const override { return true; }
    SVCollabOutgoingQueue* GetOutgoingQueue() const override { return queue; }
    SVCollabOutgoingQueue* queue = nullptr;
};

// Nested holds keep every packet back until the outer one closes, then send them in order.
TEST(SVCollabSendHold, NestedHoldsSendEverythingInOrderAtTheOuterRelease)
{
    Sender sender;
    SVCollabOutgoingQueue queue(&sender);
    auto session = std::make_unique<Session>();
    session->queue = &queue;
    SVCollabFactory::GetInstance(std::move(session));
    {
        const SVCollabSendHold outer;
        {
            const SVCollabSendHold inner;
            EXPECT_EQ(queue.GetHoldCount(), 2);
            for (const char* name : {"SelectItem", "SetItemRect", "UnSelectItem"})
                EXPECT_TRUE(queue.Offer(std::make_shared<NamedPacket>(name)));
        }
        EXPECT_TRUE(sender.sent.empty());
    }
    EXPECT_EQ(sender.sent, (std::vector<std::string>{"SelectItem", "SetItemRect", "UnSelectItem"}));
    EXPECT_EQ(queue.GetHoldCount(), 0);
    EXPECT_FALSE(queue.Offer(std::make_shared<NamedPacket>("late")));
    SVCollabFactory::Reset();
}

// A release with no hold open answers false; a flush without owner keeps the packets; a hold
// without a queue (no collaboration) holds nothing; an early release is not repeated.
TEST(SVCollabSendHold, ReleasesWithoutAHoldAndHoldsWithoutAQueueDoNothing)
{
    SVCollabOutgoingQueue ownerless;
    EXPECT_FALSE(ownerless.Release());
    EXPECT_TRUE(ownerless.Hold());
    ownerless.Offer(std::make_shared<NamedPacket>("kept"));
    EXPECT_FALSE(ownerless.Release());
    EXPECT_EQ(ownerless.GetPackets().size(), 1u);

    SVCollabFactory::Reset();
    const SVCollabSendHold nothing;
    EXPECT_FALSE(nothing.IsHeld());

    Sender sender;
    SVCollabOutgoingQueue queue(&sender);
    {
        SVCollabSendHold hold(&queue);
        hold.Release();
        hold.Release();
        EXPECT_EQ(queue.GetHoldCount(), 0);
        hold.Hold();
        hold.Hold();
        EXPECT_EQ(queue.GetHoldCount(), 1);
    }
    EXPECT_EQ(queue.GetHoldCount(), 0);
}

} // namespace
