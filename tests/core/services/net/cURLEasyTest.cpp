/*
 * Runs cURLEasy against a small HTTP server on this machine and compares result codes, response
 * text and what the server received. Transfers that are meant to proceed go through OffMainThread,
 * because Get and Post throw on the main thread; the lambdas capture by reference and their
 * results are read once the call has returned. The server's connection count shows that a refused
 * request never reached it, which a result code alone can't prove.
 */
#include "core/services/net/cURLEasy.h"

#include "core/kernel/SVException.h"
#include "core/services/loop/SVMainThread.h"
#include "support/runtime/LoopbackHttpServer.h"
#include "support/runtime/OffMainThread.h"
#include "support/scoped/SVTempFolder.h"

#include <curl/curl.h>

#include <gtest/gtest.h>

#include <fstream>
#include <string>

namespace {

// Answers with the method, a space and the received body, so a PUT of "abc" comes back as "PUT
// abc" and the client's response shows what was sent.
HttpReply EasyEcho(const HttpExchange& exchange) {
    HttpReply reply;
    reply.body = exchange.method + " " + exchange.body;
    return reply;
}

// A file in a temporary folder of its own, removed with the object.
// A file with the given content in a fresh temporary folder.
class TemporaryFile {
public:
    explicit TemporaryFile(const std::string& content) : mPath(mFolder.File("upload.txt")) {
        // The stream is a temporary, so it is flushed and closed at the end of this statement,
        // before a test can read the file. Binary mode keeps newlines and NUL bytes as given.
        std::ofstream(mPath, std::ios::binary) << content;
    }
    const std::string& GetPath() const { return mPath; }
    const std::string& GetFolder() const { return mFolder.GetPath(); }

private:
    // Must stay declared before mPath: members are initialised in declaration order, and mPath is
    // built from this folder.
    SVTempFolder mFolder;
    std::string mPath;
};

} // namespace

TEST(cURLEasy, AFreshHandleReportsCode200UntilATransferReadsTheRealOne) {
    LoopbackHttpServer server([](const HttpExchange&) { return HttpReply{204, "No Content", {}, "", {}}; });
    cURLEasy easy;
    EXPECT_EQ(easy.GetResponseCode(), 200);
    EXPECT_EQ(easy.GetErrorText(), "");
    easy.SetURL(server.GetURL());
    std::string body = "untouched";
    EXPECT_EQ(OffMainThread([&] { return easy.Get(body); }), CURLE_OK);
    EXPECT_EQ(easy.GetResponseCode(), 204);
    // A successful reply with no body still overwrites the caller's string, unlike a timeout,
    // which leaves it alone.
    EXPECT_EQ(body, "");
}

TEST(cURLEasy, PutSendsItsDataEvenWhenTheDataNamesAFile) {
    LoopbackHttpServer server(EasyEcho);
    const TemporaryFile secret("private file content");
    cURLEasy easy;
    easy.SetURL(server.GetURL("/put"));
    EXPECT_EQ(OffMainThread([&] { return easy.Put(secret.GetPath()); }), CURLE_OK);
    EXPECT_EQ(easy.GetResponse(), "PUT " + secret.GetPath());
    ASSERT_EQ(server.GetExchanges().size(), 1u);
    EXPECT_EQ(server.GetExchanges()[0].body, secret.GetPath());
}

TEST(cURLEasy, PutFileUploadsOnlyTheFileItIsGiven) {
    LoopbackHttpServer server(EasyEcho);
    // The 24 bytes are 17 up to the NUL, the NUL itself and the 6 of "binary". Without the
    // explicit length the string would stop at the NUL, and an upload cut short there would go
    // unnoticed.
    const TemporaryFile file(std::string("line one\nline two\0binary", 24));
    cURLEasy easy;
    easy.SetURL(server.GetURL("/upload"));
    EXPECT_EQ(OffMainThread([&] { return easy.PutFile(file.GetPath()); }), CURLE_OK);
    ASSERT_EQ(server.GetExchanges().size(), 1u);
    EXPECT_EQ(server.GetExchanges()[0].method, "PUT");
    EXPECT_EQ(server.GetExchanges()[0].body, std::string("line one\nline two\0binary", 24));

    cURLEasy missing;
    missing.SetURL(server.GetURL("/upload"));
    EXPECT_EQ(OffMainThread([&] { return missing.PutFile(file.GetFolder() + "/absent"); }), CURLE_READ_ERROR);
    cURLEasy folder;
    folder.SetURL(server.GetURL("/upload"));
    EXPECT_EQ(OffMainThread([&] { return folder.PutFile(file.GetFolder()); }), CURLE_UPLOAD_FAILED);
    EXPECT_FALSE(folder.GetErrorText().empty());
    // Still 1 from the first upload: neither the absent file nor the folder led to a connection.
    EXPECT_EQ(server.GetConnectionCount(), 1);
}

TEST(cURLEasy, OnlyHttpsAndPlainHttpToThisMachineAreReached) {
    LoopbackHttpServer server(EasyEcho);
    const std::string port = std::to_string(server.GetPort());
    struct Case {
        std::string url;
        int expected;
    };
    const Case cases[] = {
        {"https://example.invalid/", CURLE_OK},
        {"HTTPS://example.invalid/", CURLE_OK},
        {"http://127.0.0.1:" + port + "/", CURLE_OK},
        {"http://127.8.9.1/", CURLE_OK},
        {"http://localhost:" + port + "/", CURLE_OK},
        {"http://[::1]/", CURLE_OK},
        {"http://example.invalid/", CURLE_UNSUPPORTED_PROTOCOL},
        {"http://10.0.0.1/", CURLE_UNSUPPORTED_PROTOCOL},
        {"http://127.0.0.1.example.invalid:" + port + "/", CURLE_UNSUPPORTED_PROTOCOL},
        {"ftp://127.0.0.1:" + port + "/", CURLE_UNSUPPORTED_PROTOCOL},
        {"file:///etc/passwd", CURLE_UNSUPPORTED_PROTOCOL},
        {"127.0.0.1:" + port + "/", CURLE_URL_MALFORMAT}, // no scheme: never guessed
        {"", CURLE_URL_MALFORMAT},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        cURLEasy easy;
        EXPECT_EQ(easy.SetURL(c.url), c.expected);
        if (c.expected != CURLE_OK) {
            // The refusal outlasts SetURL: a later transfer on the same handle fails with the same
            // code.
            EXPECT_EQ(OffMainThread([&] { return easy.Post("key=secret"); }), c.expected);
            EXPECT_FALSE(easy.GetErrorText().empty());
        }
    }
    cURLEasy unset;
    std::string body;
    EXPECT_EQ(OffMainThread([&] { return unset.Get(body); }), CURLE_URL_MALFORMAT);
    // The accepted URLs are only set, never requested, so even they leave the count at 0.
    EXPECT_EQ(server.GetConnectionCount(), 0);
}

TEST(cURLEasy, GetTimesOutAtItsLimitAndSaysSo) {
    LoopbackHttpServer server([](const HttpExchange&) {
        HttpReply reply;
        reply.delay = std::chrono::seconds(10);
        return reply;
    });
    // The 200 ms limit is far below the server's 10 s delay, so the transfer can't finish first on
    // a slow machine.
    cURLEasy easy(cURLEasy::Settings{std::chrono::milliseconds(200), std::string()});
    easy.SetURL(server.GetURL("/slow"));
    std::string body = "untouched";
    testing::internal::CaptureStderr();
    const int result = OffMainThread([&] { return easy.Get(body); });
    const std::string written = testing::internal::GetCapturedStderr();
    EXPECT_EQ(result, CURLE_OPERATION_TIMEDOUT);
    EXPECT_EQ(written, "Request timed out\n");
    EXPECT_EQ(body, "untouched");
}

TEST(cURLEasy, ATransferOnTheMainThreadIsRefusedBeforeConnecting) {
    LoopbackHttpServer server(EasyEcho);
    sv::SetMainThread();
    ASSERT_TRUE(sv::IsMainThread());
    cURLEasy easy;
    easy.SetURL(server.GetURL());
    std::string body;
    EXPECT_THROW(easy.Get(body), SVException);
    EXPECT_THROW(easy.Post("data"), SVException);
    // Has to be checked before the last Get, which does connect.
    EXPECT_EQ(server.GetConnectionCount(), 0);
    EXPECT_EQ(OffMainThread([&] { return easy.Get(body); }), CURLE_OK);
}
