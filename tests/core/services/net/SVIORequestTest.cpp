#include "core/services/net/SVIORequest.h"

#include "core/kernel/SVException.h"
#include "core/services/loop/SVMainThread.h"
#include "core/services/net/SCHttpRequest.h"
#include "core/services/net/SCHttpRequestFactory.h"
#include "core/services/net/SVCURLRequest.h"
#include "core/services/net/SVIORequestFactory.h"
#include "support/fakes/FakeOfflineModeSetting.h"
#include "support/runtime/LoopbackHttpServer.h"
#include "support/runtime/OffMainThread.h"

#include <gtest/gtest.h>

#include <string>

using sv::IORequest::dictionary;
using sv::IORequest::Response;

namespace {

HttpReply Answer(const HttpExchange& exchange) {
    HttpReply reply;
    reply.body = "answered " + exchange.method;
    return reply;
}

} // namespace

TEST(SVIORequest, OfflineModeAnswersBeforeAnythingElseAndConnectsNowhere) {
    LoopbackHttpServer server(Answer);
    ScopedOfflineMode offline;
    offline->Set(true);
    const SVIORequest request(0);
    for (const Response& answer : {request.Get({}), request.Put({{"url", std::string()}}),
                                   request.Post({{"url", server.GetURL()}, {"data", std::string("x")}})}) {
        EXPECT_EQ(answer.status, sv::IORequest::kStatusOffline);
        EXPECT_EQ(answer.value, "");
    }
    EXPECT_EQ(SVIORequest(7).Get({}).status, sv::IORequest::kStatusOffline);
    EXPECT_EQ(server.GetConnectionCount(), 0);

    offline->Set(false);
    const Response online = OffMainThread([&] { return request.Post({{"url", server.GetURL()}, {"data", std::string("x")}}); });
    EXPECT_EQ(online.status, sv::IORequest::kStatusDone);
    EXPECT_EQ(online.value, "answered POST");
}

TEST(SVIORequest, AKindWithoutImplementationAnswersSo) {
    const SVIORequest request(7);
    EXPECT_EQ(request.GetImp(), nullptr);
    for (const Response& answer : {request.Get({}), request.Put({}), request.Post({})}) {
        EXPECT_EQ(answer.status, sv::IORequest::kStatusNoImplementation);
        EXPECT_EQ(answer.value, "No Implementation");
    }
}

TEST(SVIORequest, TheFactoryMakesBothKinds) {
    SCHttpRequestFactory factory;
    EXPECT_NE(dynamic_cast<SVCURLRequest*>(factory.Create(0).get()), nullptr);
    EXPECT_NE(dynamic_cast<SCHttpRequest*>(factory.Create(1).get()), nullptr);
    EXPECT_EQ(factory.Create(2), nullptr);
    EXPECT_EQ(factory.Create(-1), nullptr);
    EXPECT_NE(dynamic_cast<SCHttpRequestFactory*>(SVIORequestFactory::GetInstance().get()), nullptr);
    EXPECT_NE(dynamic_cast<SVCURLRequest*>(SVIORequest(0).GetImp()), nullptr);
    EXPECT_NE(dynamic_cast<SCHttpRequest*>(SVIORequest(1).GetImp()), nullptr);
    EXPECT_NE(SVIORequest(0).GetImp()->weak_from_this().lock(), nullptr);
}

TEST(SVIORequest, ARequestOnTheMainThreadIsRefused) {
    LoopbackHttpServer server(Answer);
    sv::SetMainThread();
    ASSERT_TRUE(sv::IsMainThread());
    const SVIORequest request(0);
    EXPECT_THROW(request.Get({{"url", server.GetURL()}}), SVException);
    EXPECT_THROW(SVIORequest(1).Post({{"url", server.GetURL()}, {"data", std::string("x")}}), SVException);
    // Answers that need no connection still come back.
    EXPECT_EQ(request.Get({}).status, sv::IORequest::kStatusMissingEntry);
    EXPECT_EQ(server.GetConnectionCount(), 0);
}
