#include "core/services/net/SVCURLRequest.h"

#include "support/runtime/LoopbackHttpServer.h"
#include "support/runtime/OffMainThread.h"
#include "support/scoped/SVTempFolder.h"
#include "support/runtime/TestCertificates.h"

#include <gtest/gtest.h>

#include <boost/variant/get.hpp>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

using sv::IORequest::dictionary;
using sv::IORequest::Response;

namespace {

using Lines = std::vector<std::string>;

HttpReply RequestEcho(const HttpExchange& exchange) {
    HttpReply reply;
    reply.body = exchange.method + " " + exchange.target + " " + exchange.body;
    return reply;
}

Response Get(SVCURLRequest& request, const dictionary& entries) {
    return OffMainThread([&] { return request.Get(entries); });
}
Response Put(SVCURLRequest& request, const dictionary& entries) {
    return OffMainThread([&] { return request.Put(entries); });
}
Response Post(SVCURLRequest& request, const dictionary& entries) {
    return OffMainThread([&] { return request.Post(entries); });
}

// The header lines the server received, without the ones libcurl adds itself.
Lines OwnHeaders(const HttpExchange& exchange) {
    Lines lines;
    for (const auto& [name, value] : exchange.headers)
        if (name.rfind("X-", 0) == 0 || name == "Content-Type")
            lines.push_back(name + ": " + value);
    return lines;
}

} // namespace

TEST(SVCURLRequest, GetSendsTheHeaderLinesInOrder) {
    LoopbackHttpServer server(RequestEcho);
    SVCURLRequest request;
    const Response answer = Get(request, {{"url", server.GetURL("/voices?page=2")},
                                          {"headers", Lines{"X-Key: k1", "X-Second: two", "X-Key: again"}}});
    EXPECT_EQ(answer.status, sv::IORequest::kStatusDone);
    EXPECT_EQ(answer.code, 200);
    EXPECT_EQ(answer.value, "GET /voices?page=2 ");
    ASSERT_EQ(server.GetExchanges().size(), 1u);
    EXPECT_EQ(OwnHeaders(server.GetExchanges()[0]), (Lines{"X-Key: k1", "X-Second: two", "X-Key: again"}));

    // An empty list sends no extra line and does not change the answer.
    EXPECT_EQ(Get(request, {{"url", server.GetURL("/")}, {"headers", Lines{}}}).status, sv::IORequest::kStatusDone);
    EXPECT_TRUE(OwnHeaders(server.GetExchanges()[1]).empty());
}

TEST(SVCURLRequest, PostAndPutSendTheirDataAsTheBody) {
    LoopbackHttpServer server(RequestEcho);
    SVCURLRequest request;
    const std::string json = R"({"events":[{"n":1}]})";
    const Response posted =
        Post(request, {{"url", server.GetURL("/batch")}, {"data", json}, {"headers", Lines{"Content-Type: application/json"}}});
    EXPECT_EQ(posted.status, sv::IORequest::kStatusDone);
    EXPECT_EQ(posted.value, "POST /batch " + json);
    const Response put = Put(request, {{"url", server.GetURL("/item")}, {"data", std::string("text\0more", 9)}});
    EXPECT_EQ(put.status, sv::IORequest::kStatusDone);
    const auto exchanges = server.GetExchanges();
    ASSERT_EQ(exchanges.size(), 2u);
    EXPECT_EQ(exchanges[0].method, "POST");
    EXPECT_EQ(exchanges[0].body, json);
    EXPECT_EQ(OwnHeaders(exchanges[0]), Lines{"Content-Type: application/json"});
    EXPECT_EQ(exchanges[1].method, "PUT");
    EXPECT_EQ(exchanges[1].body, std::string("text\0more", 9));
}

TEST(SVCURLRequest, OnlyTheFileEntryUploadsAFile) {
    LoopbackHttpServer server(RequestEcho);
    const SVTempFolder temp;
    const std::string& folder = temp.GetPath();
    const std::string path = folder + "/key.pem";
    std::ofstream(path) << "PRIVATE";
    SVCURLRequest request;

    // Data that happens to name a readable file is still only the text.
    EXPECT_EQ(Put(request, {{"url", server.GetURL()}, {"data", path}}).status, sv::IORequest::kStatusDone);
    // The explicit entry uploads the file and needs no data.
    EXPECT_EQ(Put(request, {{"url", server.GetURL()}, {"file", path}}).status, sv::IORequest::kStatusDone);
    EXPECT_EQ(Put(request, {{"url", server.GetURL()}, {"file", std::string()}}).status, sv::IORequest::kStatusFailed);
    const Response missing = Put(request, {{"url", server.GetURL()}, {"file", folder + "/absent"}});
    EXPECT_EQ(missing.status, sv::IORequest::kStatusFailed);
    EXPECT_FALSE(missing.value.empty());

    const auto exchanges = server.GetExchanges();
    ASSERT_EQ(exchanges.size(), 2u);
    EXPECT_EQ(exchanges[0].body, path);
    EXPECT_EQ(exchanges[1].body, "PRIVATE");
}

TEST(SVCURLRequest, MissingAndEmptyEntriesAnswerBeforeAnyConnection) {
    LoopbackHttpServer server(RequestEcho);
    const std::string url = server.GetURL();
    SVCURLRequest request;
    struct Case {
        const char* name;
        Response (*send)(SVCURLRequest&, const dictionary&);
        dictionary entries;
        int status;
    };
    const Case cases[] = {
        {"get without url", Get, {}, sv::IORequest::kStatusMissingEntry},
        {"get with empty url", Get, {{"url", std::string()}}, sv::IORequest::kStatusFailed},
        {"post without data", Post, {{"url", url}}, sv::IORequest::kStatusMissingEntry},
        {"post with empty data", Post, {{"url", url}, {"data", std::string()}}, sv::IORequest::kStatusFailed},
        {"put without data", Put, {{"url", url}}, sv::IORequest::kStatusMissingEntry},
        {"put without url", Put, {{"data", std::string("x")}}, sv::IORequest::kStatusMissingEntry},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Response answer = c.send(request, c.entries);
        EXPECT_EQ(answer.status, c.status);
        EXPECT_EQ(answer.value, "");
    }
    EXPECT_THROW(Get(request, {{"url", Lines{url}}}), boost::bad_get);
    EXPECT_THROW(Get(request, {{"url", url}, {"headers", std::string("X-A: 1")}}), boost::bad_get);
    EXPECT_EQ(server.GetConnectionCount(), 0);
}

TEST(SVCURLRequest, ARedirectToAnotherHostIsNotFollowed) {
    LoopbackHttpServer elsewhere(RequestEcho);
    LoopbackHttpServer server([&](const HttpExchange&) {
        return HttpReply{302, "Found", {{"Location", elsewhere.GetURL("/collect")}}, "moved", {}};
    });
    SVCURLRequest request;
    const dictionary entries{{"url", server.GetURL("/api")}, {"data", std::string("body")},
                             {"headers", Lines{"X-Api-Key: secret"}}};
    for (const Response& answer : {Post(request, entries), Get(request, entries), Put(request, entries)}) {
        EXPECT_EQ(answer.status, sv::IORequest::kStatusHTTPError);
        EXPECT_EQ(answer.code, 302);
        EXPECT_EQ(answer.value, "moved");
    }
    EXPECT_EQ(server.GetExchanges().size(), 3u);
    EXPECT_EQ(elsewhere.GetConnectionCount(), 0);
}

TEST(SVCURLRequest, PostFollowsARedirectOnTheSameHost) {
    LoopbackHttpServer server([](const HttpExchange& exchange) {
        if (exchange.target == "/old")
            return HttpReply{307, "Temporary Redirect", {{"Location", "/new"}}, "", {}};
        return RequestEcho(exchange);
    });
    SVCURLRequest request;
    const Response answer =
        Post(request, {{"url", server.GetURL("/old")}, {"data", std::string("b=1")}, {"headers", Lines{"X-Api-Key: k"}}});
    EXPECT_EQ(answer.status, sv::IORequest::kStatusDone);
    EXPECT_EQ(answer.value, "POST /new b=1");
    const auto exchanges = server.GetExchanges();
    ASSERT_EQ(exchanges.size(), 2u);
    EXPECT_EQ(exchanges[1].Header("X-Api-Key"), "k");

    LoopbackHttpServer loop([](const HttpExchange&) { return HttpReply{302, "Found", {{"Location", "/again"}}, "", {}}; });
    const Response looping = Post(request, {{"url", loop.GetURL("/")}, {"data", std::string("x")}});
    EXPECT_EQ(looping.status, sv::IORequest::kStatusFailed);
    EXPECT_EQ(loop.GetExchanges().size(), static_cast<std::size_t>(cURLEasy::kMaxRedirects + 1));
}

TEST(SVCURLRequest, ErrorAnswersAndFailedTransfersAreFailures) {
    LoopbackHttpServer server([](const HttpExchange& exchange) {
        if (exchange.target == "/missing")
            return HttpReply{404, "Not Found", {}, "", {}};
        return HttpReply{500, "Internal Server Error", {}, R"({"error":"quota"})", {}};
    });
    SVCURLRequest request;
    const Response failed = Post(request, {{"url", server.GetURL("/tts")}, {"data", std::string("{}")}});
    EXPECT_EQ(failed.status, sv::IORequest::kStatusHTTPError);
    EXPECT_EQ(failed.code, 500);
    EXPECT_EQ(failed.value, R"({"error":"quota"})");
    EXPECT_EQ(Get(request, {{"url", server.GetURL("/missing")}}).code, 404);

    const Response refused =
        Get(request, {{"url", "http://127.0.0.1:" + std::to_string(LoopbackHttpServer::GetClosedPort()) + "/"}});
    EXPECT_EQ(refused.status, sv::IORequest::kStatusFailed);
    EXPECT_EQ(refused.code, 0);
    EXPECT_NE(refused.value.find("onnect"), std::string::npos) << refused.value;

    const Response plain = Get(request, {{"url", std::string("http://example.invalid/")}});
    EXPECT_EQ(plain.status, sv::IORequest::kStatusFailed);
    EXPECT_FALSE(plain.value.empty());
}

TEST(SVCURLRequest, ASlowAnswerTimesOutAtTheLimit) {
    LoopbackHttpServer server([](const HttpExchange&) {
        HttpReply reply;
        reply.delay = std::chrono::seconds(10);
        return reply;
    });
    SVCURLRequest request(cURLEasy::Settings{std::chrono::milliseconds(200), std::string()});
    const auto start = std::chrono::steady_clock::now();
    const Response answer = Post(request, {{"url", server.GetURL()}, {"data", std::string("x")}});
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
    EXPECT_EQ(answer.status, sv::IORequest::kStatusFailed);
    EXPECT_NE(answer.value.find("timed out"), std::string::npos) << answer.value;
}

TEST(SVCURLRequest, ARequestCarriesItsOwnTimeLimit) {
    LoopbackHttpServer server([](const HttpExchange&) {
        HttpReply reply;
        reply.delay = std::chrono::seconds(10);
        return reply;
    });
    SVCURLRequest request; // the object's limit is minutes
    const auto start = std::chrono::steady_clock::now();
    const Response answer = Post(request, {{"url", server.GetURL()}, {"data", std::string("x")},
                                           {"timeout", std::string("300")}, {"connectTimeout", std::string("200")}});
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
    EXPECT_EQ(answer.status, sv::IORequest::kStatusFailed);
    EXPECT_NE(answer.value.find("timed out"), std::string::npos) << answer.value;
}

TEST(SVCURLRequest, HttpsVerifiesTheCertificateAndTheHostName) {
    const TestCertificates certificates("127.0.0.1");
    LoopbackHttpServer server(RequestEcho, certificates.GetServerTls());
    SVCURLRequest trusting(cURLEasy::Settings{cURLEasy::kDefaultTimeout, certificates.GetAuthorityFile()});
    const Response answer = Get(trusting, {{"url", server.GetURL("/secure")}});
    EXPECT_EQ(answer.status, sv::IORequest::kStatusDone) << answer.value;
    EXPECT_EQ(answer.value, "GET /secure ");

    // The system's authorities do not know the test authority.
    SVCURLRequest system;
    const Response untrusted = Get(system, {{"url", server.GetURL("/secure")}, {"headers", Lines{"X-Api-Key: k"}}});
    EXPECT_EQ(untrusted.status, sv::IORequest::kStatusFailed);
    EXPECT_FALSE(untrusted.value.empty());

    // A trusted certificate for another name is refused as well.
    const TestCertificates otherName("other.example");
    LoopbackHttpServer impostor(RequestEcho, otherName.GetServerTls());
    SVCURLRequest trustingOther(cURLEasy::Settings{cURLEasy::kDefaultTimeout, otherName.GetAuthorityFile()});
    EXPECT_EQ(Get(trustingOther, {{"url", impostor.GetURL("/secure")}}).status, sv::IORequest::kStatusFailed);

    EXPECT_EQ(server.GetExchanges().size(), 1u);
    EXPECT_TRUE(impostor.GetExchanges().empty());
}

TEST(SVCURLRequest, WorkersRequestAtTheSameTime) {
    // libcurl's global state is made once and never torn down under a running transfer.
    LoopbackHttpServer server(RequestEcho);
    constexpr int kWorkers = 8;
    constexpr int kEach = 4;
    std::vector<int> done(kWorkers, 0);
    std::vector<std::thread> workers;
    for (int w = 0; w < kWorkers; ++w)
        workers.emplace_back([&, w] {
            SVCURLRequest request;
            for (int i = 0; i < kEach; ++i) {
                const std::string body = std::to_string(w) + "/" + std::to_string(i);
                const Response answer = request.Post({{"url", server.GetURL("/n")}, {"data", body}});
                done[w] += answer.status == sv::IORequest::kStatusDone && answer.value == "POST /n " + body;
            }
        });
    for (std::thread& worker : workers)
        worker.join();
    for (int w = 0; w < kWorkers; ++w)
        EXPECT_EQ(done[w], kEach) << "worker " << w;
}

TEST(SVCURLRequest, NothingOfARequestIsWrittenOut) {
    LoopbackHttpServer server([](const HttpExchange&) { return HttpReply{401, "Unauthorized", {}, "denied", {}}; });
    SVCURLRequest request;
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    const Response denied = Post(request, {{"url", server.GetURL("/?token=t0ken")},
                                           {"data", std::string("password=s3cret")},
                                           {"headers", Lines{"X-Api-Key: k3y"}}});
    const Response refused = Post(request, {{"url", std::string("http://127.0.0.1:") +
                                                        std::to_string(LoopbackHttpServer::GetClosedPort()) + "/?token=t0ken"},
                                            {"data", std::string("password=s3cret")},
                                            {"headers", Lines{"X-Api-Key: k3y"}}});
    const std::string written = testing::internal::GetCapturedStdout() + testing::internal::GetCapturedStderr();
    EXPECT_EQ(denied.status, sv::IORequest::kStatusHTTPError);
    EXPECT_EQ(denied.code, 401);
    EXPECT_EQ(refused.status, sv::IORequest::kStatusFailed);
    EXPECT_EQ(written, "");
}
