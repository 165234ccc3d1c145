/*
 * Drives the analytics service against loopback HTTP servers to pin down what an upload holds,
 * which answers take events off the queue and when no request goes out. The fixture starts and
 * enables the service; a test then sets the endpoint and key in the environment, queues events,
 * ticks and waits for the upload to end. Time is the fixture's `now`, moved by hand. The queue
 * left after the wait tells whether a batch was accepted, and the server's own record tells what
 * was sent. The last test calls the body builder and the answer check directly, without the
 * fixture.
 */
#include "AnalyticsFixture.h"
#include "AnalyticsMessages.h"

#include "model/analytics/SVAnalyticsUpload.h"
#include "support/fakes/FakeOfflineModeSetting.h"

#include <functional>
#include <optional>

namespace sv::analytics::test {
namespace {

class SVAnalyticsUploadTest : public AnalyticsTest {
protected:
    // No endpoint is set here. The tests set it once the service is already enabled, so they rely
    // on it being read no earlier than the tick.
    SVAnalyticsUploadTest() {
        Service().Start();
        Service().Enable();
    }

    // Queues two events, ticks and waits for the answer; whether the batch was accepted (the
    // queue then holds only the daily pair the tick added).
    bool SendTwo() {
        // The empty identifier keeps the second post from replacing the first, so two events
        // really wait.
        PostWritingActivity("", "doc", "Pages", "1");
        PostWritingActivity("", "doc", "Pages", "2");
        Tick();
        EXPECT_TRUE(AwaitUpload());
        // The comparison is exact: a refused batch leaves two "Writing Activity" entries ahead of
        // the pair and gives false. So does anything queued earlier, which is why a caller
        // expecting true must start with an empty queue.
        return QueuedNames() == std::vector<std::string>{"OnboardingExperience", "$identify"};
    }
};

TEST_F(SVAnalyticsUploadTest, TheBodyCarriesTheKeyAndTheBatchsEventObjectsAsJson) {
    LoopbackHttpServer server(&Accepting);
    UseApi(server);
    PostWritingActivity("", "doc", "Pages", "1.5");
    // An event with nothing but a name, to show beside the full one which members are left out.
    Service().QueueEvent({{kName, "Bare"}});
    Tick();
    ASSERT_TRUE(AwaitUpload());
    ASSERT_EQ(server.GetExchanges().size(), 1u);
    const HttpExchange post = server.GetExchanges()[0];
    EXPECT_EQ(post.method, "POST");
    EXPECT_EQ(post.target, "/2/httpapi");
    EXPECT_EQ(post.Header("Content-Type"), "application/json");
    EXPECT_EQ(post.Header("Accept"), "*/*");
    // `rfind` with position 0 can match only at the start, so this is a "starts with" check. It
    // fixes the exact text, including the one space after `"api_key":`.
    EXPECT_EQ(post.body.rfind(std::string(R"({"api_key": ")") + kFakeKey + R"(","events":[{"user_id":"",)", 0), 0u);
    EXPECT_EQ(post.body.substr(post.body.size() - 2), "]}");
    const SVJson body(post.body);
    ASSERT_FALSE(body.HasParseError());
    EXPECT_EQ(body.GetMemberNames(), (std::vector<std::string>{"api_key", "events"}));
    std::vector<std::vector<std::string>> members;
    body.ForEach("events.*", [&](const SVJson::Member& member) {
        members.push_back(SVJson(member.Get<std::string>()).GetMemberNames());
        return true;
    });
    ASSERT_EQ(members.size(), 2u);
    EXPECT_EQ(members[0], (std::vector<std::string>{"user_id", "device_id", "event_type", "version_name", "time",
                                                    "event_properties", "session_id"}));
    // Empty properties and traits are left out; the time is the integer of "Now".
    EXPECT_EQ(members[1], (std::vector<std::string>{"user_id", "device_id", "event_type", "version_name", "time",
                                                    "session_id"}));
    // The closing comma makes the whole number match: a fraction, a longer number or a quoted
    // value would fail.
    EXPECT_NE(post.body.find(R"("time":)" + std::to_string(kStartMs) + ","), std::string::npos);
    EXPECT_NE(post.body.find(R"("device_id":")" + GetAnalyticsId() + "\""), std::string::npos);
}

// Only a 2xx answer whose body is there and says no "error" removes the events; every other
// answer keeps them for a later tick. A redirect is not followed, so the key goes nowhere else.
TEST_F(SVAnalyticsUploadTest, OnlyASuccessfulAnswerWithoutAnErrorRemovesTheSentEvents) {
    // Outlives every case, so a redirect followed in the 307 case would still show as a connection
    // at the end.
    LoopbackHttpServer elsewhere(&Accepting);
    const struct Case {
        const char* what;
        HttpReply reply;
        bool accepted;
    } cases[] = {
        {"200 with JSON", {200, "OK", {}, R"({"code":200,"events_ingested":2})"}, true},
        {"200 with an error", {200, "OK", {}, R"({"error":"invalid api key"})"}, false},
        {"500 without the word", {500, "Internal Server Error", {}, "Service unavailable"}, false},
        {"307 to another port",
         {307, "Temporary Redirect", {{"Location", elsewhere.GetURL("/2/httpapi")}}, "moved"},
         false},
        {"200 with an empty body", {200, "OK", {}, ""}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Disabling deletes what the previous case left waiting, and `SendTwo` can only report
        // acceptance from an empty queue.
        Service().Disable();
        Service().Enable();
        // A fresh server for each case makes the count of one exchange below cover this case
        // alone, so an immediate second try would show.
        LoopbackHttpServer server([&c](const HttpExchange&) { return c.reply; });
        UseApi(server);
        EXPECT_EQ(SendTwo(), c.accepted);
        EXPECT_EQ(server.GetExchanges().size(), 1u);
        if (!c.accepted) {
            // A refused batch waits longer than the next tick before it is tried again.
            now += 600 * 1000;
            Tick();
            EXPECT_FALSE(Service().IsUploading());
        }
        // 100 days are 8,640,000,000 ms, too much for a 32-bit int; the LL makes the last
        // multiplication 64-bit.
        now += 100 * 86400 * 1000LL;
    }
    EXPECT_EQ(elsewhere.GetConnectionCount(), 0);
}

TEST_F(SVAnalyticsUploadTest, AClosedPortOrAStalledServerKeepsTheEventsWithoutHoldingTheMainThread) {
    const int closed = LoopbackHttpServer::GetClosedPort();
    environment.Set(kEndpointVariable, "http://127.0.0.1:" + std::to_string(closed) + "/2/httpapi");
    environment.Set(kApiKeyVariable, kFakeKey);
    EXPECT_FALSE(SendTwo());

    // Clears the events the closed port left behind, so the queue compared at the end holds only
    // the stalled half's events.
    Service().Disable();
    Service().Enable();
    // The reply would be accepted if it came in time: status 200 and a body without "error". Only
    // the ten-second delay against the 500 ms limits below keeps the event queued.
    LoopbackHttpServer stalled([](const HttpExchange&) {
        return HttpReply{200, "OK", {}, "{}", std::chrono::seconds(10)};
    });
    UseApi(stalled);
    Service().SetUploadLimits(std::chrono::milliseconds(500), std::chrono::milliseconds(500));
    PostWritingActivity("", "doc", "Pages", "1");
    Tick();
    // The tick has returned while the request waits on the worker.
    EXPECT_TRUE(Service().IsUploading());
    ASSERT_TRUE(AwaitUpload());
    EXPECT_EQ(QueuedNames(), (std::vector<std::string>{"Writing Activity", "OnboardingExperience", "$identify"}));
}

TEST_F(SVAnalyticsUploadTest, WithoutAValidKeyAnEndpointOrWhileOfflineNothingIsSent) {
    LoopbackHttpServer server(&Accepting);
    // Each setup begins with `UseApi`, so just one thing is wrong at a time: upper-case digits, 31
    // digits instead of 32, text after a good key, no key, no endpoint.
    const std::function<void()> setups[] = {
        [&] { UseApi(server); environment.Set(kApiKeyVariable, "0123456789ABCDEF0123456789ABCDEF"); },
        [&] { UseApi(server); environment.Set(kApiKeyVariable, "0123456789abcdef0123456789abcde"); },
        [&] { UseApi(server); environment.Set(kApiKeyVariable, std::string(kFakeKey) + "\",\"x\":\""); },
        [&] { UseApi(server); environment.Unset(kApiKeyVariable); },
        [&] { UseApi(server); environment.Unset(kEndpointVariable); },
    };
    for (const auto& setup : setups) {
        setup();
        PostWritingActivity("", "doc", "Pages", "1");
        Tick();
        EXPECT_FALSE(Service().IsUploading());
    }
    ScopedOfflineMode offline;
    offline->Set(true);
    // Brings back the key and endpoint the last setup removed, leaving offline mode as the only
    // obstacle. `SendTwo` also expects `AwaitUpload` to succeed when no upload was started.
    UseApi(server);
    EXPECT_FALSE(SendTwo());
    EXPECT_EQ(server.GetConnectionCount(), 0);
}

TEST(SVAnalyticsUploadRules, TheBodyNeedsAnArrayAndAKeyOfThirtyTwoLowerCaseHexDigits) {
    EXPECT_EQ(MakeRequestBody(kFakeKey, R"({"events":[{"a":1},{"b":2}]})"),
              std::string(R"({"api_key": ")") + kFakeKey + R"(","events":[{"a":1},{"b":2}]})");
    EXPECT_EQ(MakeRequestBody(kFakeKey, "{}"), "");
    EXPECT_EQ(MakeRequestBody(kFakeKey, "]["), "");
    // This key has the right length of 32; only the "g" is not a hex digit.
    EXPECT_EQ(MakeRequestBody("g123456789abcdef0123456789abcdef", R"({"events":[]})"), "");
    EXPECT_TRUE(IsUploadAccepted(true, R"({"code":200})"));
    EXPECT_FALSE(IsUploadAccepted(true, R"({"code":400,"error":"x"})"));
    // A harmless body does not help when the first argument is false, and an empty one is refused
    // even when it is true.
    EXPECT_FALSE(IsUploadAccepted(false, "fine"));
    EXPECT_FALSE(IsUploadAccepted(true, ""));
}

} // namespace
} // namespace sv::analytics::test
