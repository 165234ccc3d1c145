/*
 * Tests the TLS transport on its own against the live router: the handshake reply, the cutting of
 * frames into messages, broken frames and the send limit. Connect builds a new transport, attaches
 * the recording handler and runs the I/O context on the test's thread until the connect callback
 * has come. After that nothing arrives unless the test runs the context again, so the checks go
 * through RunUntil. Since callbacks run on that same thread, the handler needs no lock.
 */
#include "collab/support/CollabRouter.h"

#include "model/collab/wamp/SVWAMPTLSTransport.h"
#include "model/collab/wamp/SVWampErrors.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

using sv::wamp::SVWAMPTLSTransport;

// Records what a transport hands on.
class RecordingHandler : public sv::wamp::SVWampTransportHandler {
public:
    void on_attach(const std::shared_ptr<SVWAMPTLSTransport>&) override {}
    void on_detach(bool, const std::string&) override {}
    void on_message(msgpack::object_handle&& message) override {
        std::ostringstream text;
        // Printed as text, so the bytes 91 01 can be compared as "[1]".
        text << message.get();
        messages.push_back(text.str());
    }
    void on_failure(const std::exception& error) override {
        failure = error.what();
        // Keeps the error's kind as well as its text, because the exception itself is gone after
        // the call.
        protocolFailure = dynamic_cast<const sv::wamp::protocol_error*>(&error) != nullptr;
    }

    std::vector<std::string> messages;
    std::string failure;
    bool protocolFailure = false;
};

// One transport to the router, its I/O context run on the test's thread.
class TransportTest : public CollabRouterTest {
protected:

    // Connects and answers the connect's failure text, empty on success.
    std::string Connect() {
        CollabRouter& router = CollabRouter::Get();
        tls.add_certificate_authority(boost::asio::buffer(CollabFileText(router.GetCertificates().GetAuthorityFile())));
        // An asio context verifies nothing by default, so without this the authority added above
        // would not be consulted.
        tls.set_verify_mode(boost::asio::ssl::verify_peer);
        SVWAMPTLSTransport::Endpoints endpoints{
            {boost::asio::ip::make_address("127.0.0.1"), static_cast<unsigned short>(router.GetPort())}};
        SVCollabTimings timings;
        timings.connectDeadline = std::chrono::seconds(5);
        transport = std::make_shared<SVWAMPTLSTransport>(io, tls, endpoints, "127.0.0.1", timings, false);
        transport->attach(handler);
        bool done = false;
        std::string failure;
        transport->connect([&](std::exception_ptr error) {
            done = true;
            // An exception_ptr can only be read by throwing it again. A null one means success and
            // leaves the text empty.
            try {
                if (error)
                    std::rethrow_exception(error);
            } catch (const std::exception& e) {
                failure = e.what();
            }
        });
        RunUntil([&] { return done; });
        EXPECT_TRUE(done);
        return failure;
    }

    // Runs the I/O context until the predicate holds, at most 5 s.
    bool RunUntil(const std::function<bool()>& predicate) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (!predicate() && std::chrono::steady_clock::now() < end) {
            // A context that ran out of work stays stopped, and run_for would return at once
            // without this.
            io.restart();
            io.run_for(std::chrono::milliseconds(10));
        }
        // Asked once more, so that a result from the last slice still counts.
        return predicate();
    }

    // Declared before the transport, so it is destroyed after it.
    boost::asio::io_context io;
    boost::asio::ssl::context tls{boost::asio::ssl::context::tls_client};
    std::shared_ptr<RecordingHandler> handler = std::make_shared<RecordingHandler>();
    std::shared_ptr<SVWAMPTLSTransport> transport;
};

} // namespace

TEST_F(TransportTest, TheRoutersHandshakeReplyIsCheckedByTheSerializerAndErrorCode) {
    // In the second byte the low half names the serializer, 2 being the accepted one, and a low
    // half of 0 makes the high half an error code. So 7f500000 carries code 5, reported as the
    // whole byte 0x50, which is 80. The last two bytes don't matter, as 7f32ffff shows, but the
    // first must be 7f.
    const std::vector<std::pair<const char*, const char*>> cases = {
        {"7ff20000", ""},
        {"7f020000", ""},
        {"7f32ffff", ""},
        {"7f010000", "json currently not supported"},
        {"7f000000", "illegal error code (0)"},
        {"7f100000", "serializer unsupported"},
        {"7f200000", "maximum message length unacceptable"},
        {"7f300000", "use of reserved bits (unsupported feature)"},
        {"7f400000", "maximum connection count reached"},
        {"7f500000", "unknown/reserved error code (80)"},
        {"7ff00000", "unknown/reserved error code (240)"},
        {"7f130000", "rawsocket handshake error: invalid serializer type (3)"},
        {"00f20000", "invalid handshake frame"},
    };
    for (const auto& [reply, text] : cases) {
        SCOPED_TRACE(reply);
        CollabRouter::Get().Command("reset");
        ASSERT_EQ(CollabRouter::Get().Command(std::string("handshake ") + reply), "OK");
        io.restart();
        EXPECT_EQ(Connect(), text);
        EXPECT_TRUE(transport->is_connected()); // a refused reply leaves the socket open
        transport->disconnect();
        // The first call closed the connection, so a second has nothing to close and throws.
        EXPECT_THROW(transport->disconnect(), sv::wamp::network_error);
        transport->detach();
    }
}

TEST_F(TransportTest, FramesCarryWholeMessagesWhateverTheirCut) {
    ASSERT_EQ(Connect(), "");
    CollabRouter& router = CollabRouter::Get();
    // Two arrays in one frame, then one array cut across two frames.
    router.Command("inject last 0000000491019102");
    ASSERT_TRUE(RunUntil([&] { return handler->messages.size() == 2; }));
    EXPECT_EQ(handler->messages, (std::vector<std::string>{"[1]", "[2]"}));
    // 92 opens an array of two, but only the 3 is there. The parser must keep these bytes until
    // the next frame brings the 4.
    router.Command("inject last 000000029203");
    // Gives a message handed on too early the time to show up before the count is checked.
    io.run_for(std::chrono::milliseconds(50));
    EXPECT_EQ(handler->messages.size(), 2u);
    router.Command("inject last 0000000104");
    ASSERT_TRUE(RunUntil([&] { return handler->messages.size() == 3; }));
    EXPECT_EQ(handler->messages.back(), "[3,4]");
    // A PING is answered with a PONG of the same bytes.
    router.Command("ping last c0ffee");
    ASSERT_TRUE(RunUntil([&] { return router.Command("pong") == "PONG c0ffee"; }));
    EXPECT_TRUE(handler->failure.empty());
}

TEST_F(TransportTest, AFrameThatBreaksTheRulesEndsTheConnection) {
    // The huge array has a header and no elements, so it must be refused from its count alone;
    // waiting for the rest would never end.
    std::vector<std::pair<const char*, const char*>> cases = {
        {"reserved bits", "ff000000"},
        {"unknown frame type", "03000000"},
        {"a value that is no message", "0000000105"},
        {"an array header asking for 2^32 elements", "00000005ddffffffff"},
    };
    // The length 0x29 is 41: forty bytes of 91 and the innermost 01.
    std::string deep = "00000029"; // arrays nested 40 deep
    for (int i = 0; i < 40; ++i)
        deep += "91";
    deep += "01";
    // The table keeps a pointer into this string, which must not change from here on.
    cases.emplace_back("arrays nested deeper than 32", deep.c_str());
    for (const auto& [name, bytes] : cases) {
        SCOPED_TRACE(name);
        // A new handler each turn, or the failure text of the turn before would end the wait at
        // once.
        handler = std::make_shared<RecordingHandler>();
        io.restart();
        ASSERT_EQ(Connect(), "");
        CollabRouter::Get().Command(std::string("inject last ") + bytes);
        ASSERT_TRUE(RunUntil([&] { return !handler->failure.empty(); }));
        EXPECT_TRUE(handler->protocolFailure) << handler->failure;
        EXPECT_FALSE(transport->is_connected());
    }
}

TEST_F(TransportTest, AMessageLongerThanTheRouterTakesIsRefusedBeforeSending) {
    CollabRouter::Get().Command("maxlen 1"); // 2^10 bytes
    ASSERT_EQ(Connect(), "");
    EXPECT_EQ(transport->GetRouterLimit(), 1024u);
    msgpack::sbuffer small;
    msgpack::pack(small, std::vector<int>{1});
    EXPECT_NO_THROW(transport->send_message(small));
    msgpack::sbuffer large;
    // 2000 characters with a 3-byte string header and a 1-byte array header make 2004 bytes, over
    // the limit of 1024.
    msgpack::pack(large, std::vector<std::string>{std::string(2000, 'x')});
    try {
        transport->send_message(large);
        FAIL() << "sent";
    } catch (const sv::wamp::protocol_error& error) {
        EXPECT_STREQ(error.what(), "message too long");
    }
}
