#include "AnalyticsFixture.h"
#include "AnalyticsMessages.h"

#include "model/onboarding/SVPersona.h"
#include "support/SVDatabaseTestSupport.h"

#include <set>

namespace sv::analytics::test {
namespace {

using Rows = std::vector<std::vector<std::string>>;

class SVAnalyticsTest : public AnalyticsTest {
protected:
    SVAnalyticsTest() : server(&Accepting) {
        UseApi(server);
        Service().Start();
    }

    std::vector<std::string> StoredNames() {
        std::vector<std::string> names;
        for (const auto& row : SVRawDatabase(EventsPath()).Query("SELECT Name FROM events ORDER BY Now"))
            names.push_back(row[0]);
        return names;
    }

    LoopbackHttpServer server;
};

TEST_F(SVAnalyticsTest, WritingActivityIsKeptByItsEventIdAndNamesTheDocumentOnlyByAKeyedHash) {
    Service().Enable();
    const NamedSubject sender("Script");
    const std::string document = "6F9619FF-8B86-D011-B42D-00C04FC964FF";
    PostWritingActivity("sprint-1", document, "Pages", "1.5", const_cast<NamedSubject*>(&sender));
    PostWritingActivity("sprint-1", document, "Pages", "2.5");
    PostWritingActivity("", document, "Pages", "3");
    PostWritingActivity("", document, "Pages", "4"); // an empty identifier never matches
    PostWritingActivity("", document, SVAnalytics::kNewDocumentCreated, "Screenplay");
    const SVAnalyticsQueue& queue = Service().GetQueue();
    ASSERT_EQ(queue.size(), 4u);
    const SVAnalyticsEvent& first = queue.front().event;
    EXPECT_EQ(FieldOf(first, kCategory), "Script");
    const SVJson properties(FieldOf(first, kProperties));
    EXPECT_EQ(properties.GetMemberNames(), (std::vector<std::string>{"DocumentId", "Pages"}));
    EXPECT_EQ(properties.GetMember("Pages").Get<std::string>(), "2.5");
    const std::string hashed = properties.GetMember("DocumentId").Get<std::string>();
    EXPECT_EQ(hashed, HashIdentifier(document));
    EXPECT_EQ(hashed.size(), 64u);
    EXPECT_EQ(FieldOf(first, kProperties).find(document), std::string::npos);
    EXPECT_EQ(FieldOf(queue.back().event, kTraits), R"({"$add":{"Documents Created":1}})");
    // The device is the analytics id; there is no user without an account.
    EXPECT_EQ(FieldOf(first, kHardware), GetAnalyticsId());
    EXPECT_FALSE(GetAnalyticsId().empty());
    EXPECT_EQ(FieldOf(first, kUser), "");
    EXPECT_EQ(FieldOf(first, kSessionId), SVAnalytics::GetSessionId());
    // The stored row follows the replaced properties.
    EXPECT_EQ(SVRawDatabase(EventsPath()).QueryText("SELECT Properties FROM events ORDER BY Now LIMIT 1"),
              FieldOf(first, kProperties));
}

TEST_F(SVAnalyticsTest, OnboardingAnswersQueueOneIdentifyEventWhoseTraitsTheLaterAnswersChange) {
    Service().Enable();
    PostOnboardingAnswer(SVPersona::kWritingExperienceKey, "Beginner");
    PostOnboardingAnswer(SVPersona::kWritingFormatKey, "Stage");
    PostOnboardingAnswer(SVPersona::kWritingExperienceKey, "Experienced");
    EXPECT_EQ(QueuedNames(), (std::vector<std::string>{"Onboarding Preference Changed", "$identify"}));
    const std::string traits = FieldOf(Service().GetQueue().back().event, kTraits);
    EXPECT_EQ(traits, R"({"onboard.experience.writing":"Experienced","onboard.format":"Stage"})");
    // The pair was queued in one millisecond: each has its own row, and the change of the
    // second's traits reached its row only.
    EXPECT_EQ(StoredNames(), (std::vector<std::string>{"Onboarding Preference Changed", "$identify"}));
    EXPECT_EQ(SVRawDatabase(EventsPath()).Query("SELECT Name, Traits FROM events ORDER BY Now"),
              (Rows{{"Onboarding Preference Changed", ""}, {"$identify", traits}}));
}

TEST_F(SVAnalyticsTest, TicksSendReadyEventsInBatchesOfAHundredAndHoldTheDailyEventForADay) {
    Service().Enable();
    for (int i = 0; i < 150; ++i)
        PostWritingActivity("", "doc", "Pages", std::to_string(i));
    Tick();
    ASSERT_TRUE(AwaitUpload());
    // The daily pair joins the queue at the first tick: "OnboardingExperience" waits a day.
    Tick();
    ASSERT_TRUE(AwaitUpload());
    Tick(); // only the daily event is left, and it is not due
    EXPECT_FALSE(Service().IsUploading());
    now += (SVAnalytics::kExperienceDelaySeconds + 1) * 1000;
    Tick();
    ASSERT_TRUE(AwaitUpload());

    const std::vector<HttpExchange> posts = server.GetExchanges();
    ASSERT_EQ(posts.size(), 3u);
    EXPECT_EQ(PostedTypes(posts[0].body).size(), 100u);
    EXPECT_EQ(PostedTypes(posts[1].body).size(), 51u);
    EXPECT_EQ(PostedTypes(posts[1].body).back(), "$identify");
    // A day later the daily event goes; the next day's pair is queued once it has gone.
    EXPECT_EQ(PostedTypes(posts[2].body), (std::vector<std::string>{"OnboardingExperience"}));
    // The first batch is the first hundred in the order they were queued.
    std::vector<std::string> pages;
    SVJson(posts[0].body).ForEach("events.*.event_properties", [&](const SVJson::Member& member) {
        pages.push_back(SVJson(member.Get<std::string>()).GetMember("Pages").Get<std::string>());
        return true;
    });
    ASSERT_EQ(pages.size(), 100u);
    EXPECT_EQ(pages.front(), "0");
    EXPECT_EQ(pages.back(), "99");
    EXPECT_TRUE(QueuedNames().empty());
    EXPECT_TRUE(StoredNames().empty());
}

TEST_F(SVAnalyticsTest, ATickOnAnEmptyQueueQueuesNothingAndSendsNothing) {
    Service().Enable();
    Tick();
    EXPECT_TRUE(Service().GetQueue().empty());
    EXPECT_EQ(server.GetConnectionCount(), 0);
}

TEST_F(SVAnalyticsTest, SavedEventsAreLoadedAtStartAndSentWhileThoseOlderThanThirtyDaysAreDropped) {
    Service().Enable();
    PostWritingActivity("", "doc", "Pages", "1");
    now += 10 * 86400 * 1000LL;
    PostWritingActivity("", "doc", "Pages", "2");
    const std::string id = GetAnalyticsId();
    // The next run, 25 days after the second event.
    now += 25 * 86400 * 1000LL;
    SVAnalytics::GetInstance(std::make_unique<SVAnalytics>());
    Service().SetClock([this] { return now; });
    Service().Start();
    ASSERT_EQ(Service().GetQueue().size(), 1u);
    EXPECT_EQ(FieldOf(Service().GetQueue().front().event, kHardware), id);
    Service().Enable();
    Tick();
    ASSERT_TRUE(AwaitUpload());
    ASSERT_EQ(server.GetExchanges().size(), 1u);
    EXPECT_EQ(PostedTypes(server.GetExchanges()[0].body), (std::vector<std::string>{"Writing Activity"}));
}

// Withdrawing consent: nothing more is sent, the queue and its rows are gone, and so is the id.
// Consent given again starts with a new id. The timer stays one.
TEST_F(SVAnalyticsTest, EnableDisableCyclesSendOnlyWhileEnabledAndDisablingDeletesWhatWaited) {
    std::set<std::string> ids;
    for (int cycle = 0; cycle < 3; ++cycle) {
        SCOPED_TRACE(cycle);
        Service().Enable();
        ids.insert(GetAnalyticsId());
        PostWritingActivity("", "doc", "Pages", "1");
        EXPECT_EQ(StoredNames().size(), 1u);
        Service().Disable();
        EXPECT_TRUE(Service().GetQueue().empty());
        EXPECT_TRUE(StoredNames().empty());
        EXPECT_EQ(GetAnalyticsId(), "");
        PostWritingActivity("", "doc", "Pages", "2");
        PostOnboardingAnswer(SVPersona::kWritingFormatKey, "Stage");
        timers->FireAction(&Service());
        EXPECT_TRUE(Service().GetQueue().empty());
        EXPECT_FALSE(Service().IsUploading());
    }
    EXPECT_EQ(ids.size(), 3u);
    EXPECT_EQ(timers->GetInvokersOf(&Service()).size(), 1u);
    EXPECT_EQ(timers->FindInvoker(&Service())->GetInterval(), 600000);
    EXPECT_EQ(server.GetConnectionCount(), 0);
}

TEST_F(SVAnalyticsTest, TheQueueKeepsTheNewestTenThousandEvents) {
    Service().Enable();
    for (std::size_t i = 0; i < SVAnalytics::kMaxQueuedEvents + 5; ++i)
        Service().QueueEvent({{kName, "E" + std::to_string(i)}});
    ASSERT_EQ(Service().GetQueue().size(), SVAnalytics::kMaxQueuedEvents);
    EXPECT_EQ(FieldOf(Service().GetQueue().front().event, kName), "E5");
    EXPECT_EQ(SVRawDatabase(EventsPath()).QueryText("SELECT COUNT(*) FROM events"),
              std::to_string(SVAnalytics::kMaxQueuedEvents));
}

} // namespace
} // namespace sv::analytics::test
