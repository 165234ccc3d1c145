#include "AnalyticsFixture.h"
#include "AnalyticsMessages.h"

#include "core/services/app/SVUsageEvents.h"
#include "model/analytics/SVAnalyticsSteps.h"
#include "model/app/SVTestScrivoraApp.h"
#include "model/onboarding/SVPersona.h"
#include "support/SVDatabaseTestSupport.h"

namespace sv::analytics::test {
namespace {

class SVConsentTest : public AnalyticsTest {
protected:
    SVConsentTest() : api(&Accepting), collector(&Accepting) {
        UseApi(api);
        UseCollector(collector);
        SVTelemetryProvider::SetExportInterval(std::chrono::milliseconds(20));
    }

    // A day of writing: every ten minutes a writing session's pages, a feature use and the
    // timer's tick; an onboarding answer in the morning.
    void WriteForADay() {
        for (int tick = 0; tick < 24 * 6; ++tick) {
            PostWritingActivity("", "6F9619FF-8B86-D011-B42D-00C04FC964FF", "Pages", "0.5");
            CountFeatureUse("Revisions On", {{"category", "Revision"}, {"trigger.source", "Toolbar"}});
            if (tick == 6)
                PostOnboardingAnswer(SVPersona::kWritingFormatKey, "Screenplay");
            now += 600 * 1000;
            Tick();
            mainThread->RunPending();
        }
    }

    std::string StoredCount() { return SVRawDatabase(EventsPath()).QueryText("SELECT COUNT(*) FROM events"); }

    LoopbackHttpServer api;
    LoopbackHttpServer collector;
};

TEST_F(SVConsentTest, WithoutConsentADayReachesNoServerAndWithdrawnConsentDeletesWhatWaited) {
    // "OptIn" off (its default): launch, a day of writing, quit.
    {
        SVTestScrivoraApp app;
        AddAnalyticsSteps(app);
        app.StartSession();
        EXPECT_FALSE(Service().IsEnabled());
        WriteForADay();
        app.EndSession();
        TerminateAnalytics();
    }
    EXPECT_EQ(api.GetConnectionCount(), 0);
    EXPECT_EQ(collector.GetConnectionCount(), 0);
    EXPECT_TRUE(Service().GetQueue().empty());
    EXPECT_EQ(StoredCount(), "0");
    EXPECT_EQ(GetAnalyticsId(), "");

    // The writer agrees, as the consent dialog records it: events and counts arrive.
    SVAppPrefs::GetInstance()->SetOptIn(true);
    Service().Enable();
    PostWritingActivity("", "doc", "Pages", "1");
    CountFeatureUse("PlotwallView", {{"category", "Plotwall"}, {"trigger.source", "Menu"}});
    Tick();
    ASSERT_TRUE(AwaitUpload());
    // A connection is counted when it is accepted, its exchange once the request has been read.
    ASSERT_TRUE(
        PumpMainUntil(*mainThread, [&] { return !collector.GetExchanges().empty(); }, std::chrono::seconds(20)));
    ASSERT_EQ(api.GetExchanges().size(), 1u);
    EXPECT_EQ(PostedTypes(api.GetExchanges()[0].body), (std::vector<std::string>{"Writing Activity"}));
    EXPECT_NE(collector.GetExchanges()[0].body.find("PlotwallView"), std::string::npos);
    const std::string id = GetAnalyticsId();
    EXPECT_NE(collector.GetExchanges()[0].body.find(id), std::string::npos);

    // Withdrawn: the queue, its rows and the id go, and nothing more is sent.
    PostWritingActivity("", "doc", "Pages", "2");
    EXPECT_NE(StoredCount(), "0");
    SVAppPrefs::GetInstance()->SetOptIn(false);
    Service().Disable();
    EXPECT_TRUE(Service().GetQueue().empty());
    EXPECT_EQ(StoredCount(), "0");
    EXPECT_EQ(GetAnalyticsId(), "");
    ASSERT_TRUE(PumpMainUntil(*mainThread, [] { return !Service().GetTelemetryProvider()->IsExporting(); }));
    const int apiPosts = api.GetConnectionCount();
    const int exports = collector.GetConnectionCount();
    WriteForADay();
    TerminateAnalytics();
    EXPECT_EQ(api.GetConnectionCount(), apiPosts);
    EXPECT_EQ(collector.GetConnectionCount(), exports);
    EXPECT_TRUE(Service().GetQueue().empty());
    EXPECT_EQ(StoredCount(), "0");
    // No text of the writer's and no document identity went out.
    for (const HttpExchange& exchange : api.GetExchanges())
        EXPECT_EQ(exchange.body.find("6F9619FF"), std::string::npos);
}

} // namespace
} // namespace sv::analytics::test
