/*
 * Checks how a controller is set up to host or join, and on which thread a session ends. The
 * fixture installs a scripted factory, so questions meant for the user are answered at once from
 * fields the test sets. A test sets those fields first, then calls the controller and reads back
 * its room, name, address and host flag.
 */
#include "model/collab/controller/CollabControllerFixture.h"

#include "model/collab/controller/SVCollabSessionSettings.h"

#include "core/services/app/SVCollabFactory.h"

#include <gtest/gtest.h>

#include <thread>

namespace {

// A factory whose session questions answer as the test says.
class AnsweringFactory : public SVCollabFactory {
public:
    bool IsSessionDocument(const SVDocument*) const override { return false; }
    // The fields are filled whatever the action is, so a cancelled question differs from an
    // accepted one only in settings.action.
    SVCollabSessionSettings& AskSessionType(SVCollabSessionSettings& settings) override {
        settings.action = action;
        settings.userName = "Anna";
        settings.roomId = "room-7";
        settings.address = SVNetworkIPAddress("127.0.0.1", 9000);
        return settings;
    }
    // Both names are written even when confirm is false; the count shows whether the question was
    // put at all.
    bool AskStartClient(SVNetworkIPAddress&, std::string& userName, std::string& roomId) override {
        ++asked;
        userName = "Bea";
        roomId = "room-9";
        return confirm;
    }
    int action = SVCollabSessionSettings::kCancelled;
    bool confirm = true;
    int asked = 0;
};

class SVCollabSessionSetUpTest : public CollabControllerFixture {
protected:
    SVCollabSessionSetUpTest() {
        auto made = std::make_unique<AnsweringFactory>();
        // Taken before the move, which leaves made empty; the tests change the answers through
        // this pointer.
        factory = made.get();
        SVCollabFactory::GetInstance(std::move(made));
    }
    ~SVCollabSessionSetUpTest() override { SVCollabFactory::Reset(); }
    AnsweringFactory* factory;
};

TEST_F(SVCollabSessionSetUpTest, TheSessionQuestionSetsUpHostingJoiningOrNothing) {
    TestWriter writer(bus, "");
    std::string hosted;
    factory->action = SVCollabSessionSettings::kHost;
    EXPECT_TRUE(writer->AskSessionSettings([&](const SVFileSpec&) { hosted = "asked"; }));
    EXPECT_EQ(hosted, "asked");
    EXPECT_TRUE(writer.context->hostFlag.load());
    EXPECT_TRUE(writer->IsHosting());
    EXPECT_EQ(writer->GetMyUserName(), "Anna");
    EXPECT_EQ(writer->GetServerAddress().GetPort(), 9000);

    // The same writer goes on, so this also shows that joining clears the host flag set above.
    // FAIL() trips if the hosting callback runs.
    factory->action = SVCollabSessionSettings::kJoin;
    EXPECT_TRUE(writer->AskSessionSettings([](const SVFileSpec&) { FAIL(); }));
    EXPECT_FALSE(writer.context->hostFlag.load());
    EXPECT_EQ(writer->GetRoomID(), "room-7");

    factory->action = SVCollabSessionSettings::kCancelled;
    EXPECT_FALSE(writer->AskSessionSettings([](const SVFileSpec&) { FAIL(); }));
    EXPECT_EQ(writer->GetChatController(), nullptr);
}

TEST_F(SVCollabSessionSetUpTest, PrepareJoinAsksOnlyForWhatIsMissing) {
    TestWriter writer(bus, "");
    EXPECT_TRUE(writer->PrepareJoin("room-1", "Cleo"));
    EXPECT_EQ(factory->asked, 0);
    EXPECT_EQ(writer->GetRoomID(), "room-1");
    // One missing value is enough to ask, and the answer replaces both: the given "Cleo" becomes
    // "Bea".
    EXPECT_TRUE(writer->PrepareJoin("", "Cleo"));
    EXPECT_EQ(factory->asked, 1);
    EXPECT_EQ(writer->GetRoomID(), "room-9");
    EXPECT_EQ(writer->GetMyUserName(), "Bea");
    factory->confirm = false;
    EXPECT_FALSE(writer->PrepareJoin("", ""));
    // A host is never asked.
    writer.context->hostFlag = true;
    EXPECT_TRUE(writer->PrepareJoin("", ""));
    EXPECT_EQ(factory->asked, 2);
}

// Ended from another thread, the session ends on the main thread.
TEST_F(SVCollabSessionSetUpTest, AnEndFromAnotherThreadRunsOnTheMainThread) {
    TestWriter host(bus, "Hana");
    Host(host);
    // The thread is joined before the main loop is pumped, so the next checks see the state in
    // between: already kLost, with lock 0 still there until Settle().
    std::thread([&] { host->EndSession(false, true); }).join();
    EXPECT_EQ(host->GetSessionState(), SVCollabController::kLost);
    EXPECT_TRUE(host->FindLock(0));
    Settle();
    EXPECT_EQ(host->GetSessionState(), SVCollabController::kIdle);
    EXPECT_FALSE(host->FindLock(0));
}

} // namespace
