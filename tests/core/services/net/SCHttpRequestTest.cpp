#include "core/services/net/SCHttpRequest.h"

#include "support/runtime/LoopbackHttpServer.h"
#include "support/runtime/OffMainThread.h"
#include "support/runtime/TestCertificates.h"

#include <gtest/gtest.h>

#include <boost/variant/get.hpp>

#include <chrono>
#include <string>
#include <vector>

using sv::IORequest::dictionary;
using sv::IORequest::Response;

namespace {

using Lines = std::vector<std::string>;

// The two-second limit of the request is meant for live services; a loaded test machine gets
// more time where the limit is not what is tested.
const cURLEasy::Settings kPatient{std::chrono::seconds(30), std::string()};

HttpReply Echo(const HttpExchange& exchange) {
    HttpReply reply;
    reply.body = exchange.method + " " + exchange.target + " " + exchange.body;
    return reply;
}

} // namespace

TEST(SCHttpRequest, SendsEachMethodWithTheDataAsTheBodyAndNoHeaderLines) {
    LoopbackHttpServer server(Echo);
    SCHttpRequest request(kPatient);
    const dictionary entries{{"url", server.GetURL("/x")},
                             {"data", std::string("a=1\0ignored", 11)},
                             {"headers", Lines{"X-Api-Key: k"}}};
    const Response got = OffMainThread([&] { return request.Get(entries); });
    const Response put = OffMainThread([&] { return request.Put(entries); });
    const Response posted = OffMainThread([&] { return request.Post(entries); });
    EXPECT_EQ(got.status, sv::IORequest::kStatusDone);
    EXPECT_EQ(got.value, "GET /x a=1");
    EXPECT_EQ(put.value, "PUT /x a=1");
    EXPECT_EQ(posted.value, "POST /x a=1");
    for (const HttpExchange& exchange : server.GetExchanges())
        EXPECT_FALSE(exchange.HasHeader("X-Api-Key"));
}

TEST(SCHttpRequest, EveryMethodNeedsUrlAndData) {
    LoopbackHttpServer server(Echo);
    SCHttpRequest request;
    const std::string url = server.GetURL();
    EXPECT_EQ(request.Get({{"url", url}}).status, sv::IORequest::kStatusMissingEntry);
    EXPECT_EQ(request.Get({{"url", url}, {"data", std::string()}}).status, sv::IORequest::kStatusFailed);
    EXPECT_EQ(request.Post({{"data", std::string("x")}}).status, sv::IORequest::kStatusMissingEntry);
    EXPECT_EQ(request.Put({{"url", std::string()}, {"data", std::string("x")}}).status, sv::IORequest::kStatusFailed);
    EXPECT_THROW(request.Get({{"url", url}, {"data", std::string("x")}, {"headers", std::string("X: 1")}}),
                 boost::bad_get);
    EXPECT_EQ(server.GetConnectionCount(), 0);
}

TEST(SCHttpRequest, AnAddressWithoutItsSchemeIsSentOverHttps) {
    const struct {
        const char* given;
        const char* sent;
    } cases[] = {
        {"example.com/path", "https://example.com/path"},
        {"https://example.com/", "https://example.com/"},
        {"HTTPS://example.com/", "HTTPS://example.com/"},
        {"http://127.0.0.1:8/", "http://127.0.0.1:8/"},
        // "https://" further in does not make a URL secure.
        {"example.com/?next=https://other.example/", "https://example.com/?next=https://other.example/"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SCHttpRequest::CompleteURL(c.given), c.sent);

    const TestCertificates certificates("127.0.0.1");
    LoopbackHttpServer server(Echo, certificates.GetServerTls());
    SCHttpRequest request(cURLEasy::Settings{kPatient.timeout, certificates.GetAuthorityFile()});
    const std::string bare = "127.0.0.1:" + std::to_string(server.GetPort()) + "/bare";
    const Response answer = OffMainThread([&] { return request.Post({{"url", bare}, {"data", std::string("d")}}); });
    EXPECT_EQ(answer.status, sv::IORequest::kStatusDone) << answer.value;
    EXPECT_EQ(answer.value, "POST /bare d");

    // Without the test authority the certificate is not trusted.
    const Response untrusted = OffMainThread([&] { return SCHttpRequest().Post({{"url", bare}, {"data", std::string("d")}}); });
    EXPECT_EQ(untrusted.status, sv::IORequest::kStatusFailed);
    EXPECT_EQ(server.GetExchanges().size(), 1u);
}

TEST(SCHttpRequest, FailuresAndTheirDescriptions) {
    LoopbackHttpServer server([](const HttpExchange& exchange) {
        if (exchange.target == "/slow") {
            HttpReply reply;
            reply.delay = std::chrono::seconds(10);
            return reply;
        }
        return HttpReply{503, "Service Unavailable", {}, "busy", {}};
    });
    SCHttpRequest patient(kPatient);
    SCHttpRequest hasty(cURLEasy::Settings{std::chrono::milliseconds(200), std::string()});
    auto send = [&](SCHttpRequest& request, const std::string& url) {
        return OffMainThread([&] { return request.Get({{"url", url}, {"data", std::string("x")}}); });
    };
    const Response busy = send(patient, server.GetURL("/"));
    EXPECT_EQ(busy.status, sv::IORequest::kStatusHTTPError);
    EXPECT_EQ(busy.code, 503);
    EXPECT_EQ(busy.value, "busy");
    const Response slow = send(hasty, server.GetURL("/slow"));
    EXPECT_EQ(slow.status, sv::IORequest::kStatusFailed);
    EXPECT_NE(slow.value.find("timed out"), std::string::npos) << slow.value;
    const Response refused = send(patient, "http://127.0.0.1:" + std::to_string(LoopbackHttpServer::GetClosedPort()) + "/");
    EXPECT_EQ(refused.status, sv::IORequest::kStatusFailed);
    EXPECT_FALSE(refused.value.empty());
}

TEST(SCHttpRequest, TheAnswerIsReadAsUTF8Text) {
    LoopbackHttpServer server([](const HttpExchange& exchange) {
        HttpReply reply;
        reply.body = exchange.target == "/bad" ? std::string("ok\xff\xfe") : std::string("caf\xc3\xa9 ok");
        return reply;
    });
    SCHttpRequest request(kPatient);
    auto send = [&](const std::string& path) {
        return OffMainThread([&] { return request.Get({{"url", server.GetURL(path)}, {"data", std::string("x")}}); });
    };
    EXPECT_EQ(send("/good").value, "caf\xc3\xa9 ok");
    const Response bad = send("/bad");
    EXPECT_EQ(bad.status, sv::IORequest::kStatusDone);
    EXPECT_EQ(bad.value, "");
}
